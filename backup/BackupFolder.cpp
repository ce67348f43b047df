/*
 * Names, finds and dates a database's backup copies from their file names alone. copyPath() builds
 * "NAME-STAMP.fbk" in the folder. copies(), lastCopy() and newestOfAnyName() list the folder and
 * keep only files whose name parses back to a valid moment.
 */
#include "BackupFolder.h"

#include "ConnectionSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const auto stampFormat = QStringLiteral("yyyyMMdd-HHmmss");

const QRegularExpression &copyName()
{
    // Anchored at both ends with a greedy name, so the stamp is the last "-yyyyMMdd-HHmmss" before
    // ".fbk": "ulmora-20261211-134012.fbk" gives name "ulmora" and stamp "20261211-134012".
    static const QRegularExpression pattern(QStringLiteral("^(.+)-(\\d{8}-\\d{6})\\.fbk$"));
    return pattern;
}

} // namespace

BackupFolder::BackupFolder(QString folder, QString databaseName)
    : m_folder(std::move(folder)), m_databaseName(std::move(databaseName))
{
}

QString BackupFolder::besideDatabase(const ConnectionSettings &settings)
{
    return QFileInfo(settings.database).absolutePath();
}

QString BackupFolder::databaseName(const ConnectionSettings &settings)
{
    // Strips one or more trailing "-restaurado-STAMP" or "-substituido-STAMP" parts; if nothing
    // would remain, the whole base name is kept, so the answer is empty only when the file's base
    // name is.
    static const QRegularExpression added(QStringLiteral("(-(restaurado|substituido)-\\d{8}-\\d{6})+$"));
    QString name = QFileInfo(settings.database).completeBaseName();
    name.remove(added);
    return name.isEmpty() ? QFileInfo(settings.database).completeBaseName() : name;
}

QString BackupFolder::copyPath(const QDateTime &taken) const
{
    return QDir(m_folder).filePath(m_databaseName + u'-' + taken.toString(stampFormat) + QStringLiteral(".fbk"));
}

QDateTime BackupFolder::takenAt(const QString &fileName)
{
    const QRegularExpressionMatch match = copyName().match(QFileInfo(fileName).fileName());
    if (!match.hasMatch())
        return {};
    return QDateTime::fromString(match.captured(2), stampFormat);
}

namespace {

// The copies in `folder` of the database `databaseName`, or of any when empty.
QList<DatedCopy> copiesIn(const QString &folder, const QString &databaseName)
{
    QList<DatedCopy> found;
    const QDir dir(folder);
    // The glob only narrows the listing: "NAME*" also matches a longer name such as
    // "NAME-teste-…", so the regex's exact name check below decides. An empty name lists every
    // copy.
    const QStringList names = dir.entryList({databaseName + QStringLiteral("*-*.fbk")}, QDir::Files);
    for (const QString &name : names) {
        const QRegularExpressionMatch match = copyName().match(name);
        if (!match.hasMatch() || (!databaseName.isEmpty() && match.captured(1) != databaseName))
            continue;
        const QDateTime taken = QDateTime::fromString(match.captured(2), stampFormat);
        // A stamp that fits the pattern but is no real moment, such as month 13, makes the file
        // count as no copy.
        if (taken.isValid())
            found << DatedCopy{dir.filePath(name), taken};
    }
    return found;
}

} // namespace

QList<DatedCopy> BackupFolder::copies() const
{
    return copiesIn(m_folder, m_databaseName);
}

std::optional<DatedCopy> BackupFolder::newestOfAnyName() const
{
    std::optional<DatedCopy> newest;
    for (const DatedCopy &copy : copiesIn(m_folder, QString())) {
        // Strict comparison: of two copies with the same moment, the one listed first is kept.
        if (!newest || copy.taken > newest->taken)
            newest = copy;
    }
    return newest;
}

std::optional<QDateTime> BackupFolder::lastCopy() const
{
    std::optional<QDateTime> last;
    for (const DatedCopy &copy : copies()) {
        if (!last || copy.taken > *last)
            last = copy.taken;
    }
    return last;
}
