/*
 * Removes files left by interrupted backups and restores, and guards a folder with a lock file.
 * removeLeftovers() lists partial copies, verification databases, manifests and restored
 * databases. It keeps any file written since runStart and the database in use, removes the rest,
 * and answers the removed paths.
 */
#include "Leftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>

namespace {

const QRegularExpression &restoredName()
{
    static const QRegularExpression pattern(QStringLiteral("^.+-restaurado-(\\d{8}-\\d{6})\\.fdb(\\.parcial)?$"));
    return pattern;
}

} // namespace

QStringList removeLeftovers(const QString &folder, const QDateTime &runStart, const QString &inUse)
{
    const QDir dir(folder);
    const QString current = inUse.isEmpty() ? QString() : QFileInfo(inUse).absoluteFilePath();
    // A whole restored file newer than the one in use was never taken; an
    // older one is the database a restore stopped halfway had already
    // replaced (the definition pointed away, the file not yet renamed
    // aside): that one holds what was entered in it and stays.
    const QRegularExpressionMatch inUseMatch = restoredName().match(QFileInfo(inUse).fileName());
    const QString inUseStamp = inUseMatch.hasMatch() ? inUseMatch.captured(1) : QString();
    QStringList removed;
    const QFileInfoList files = dir.entryInfoList(
        {QStringLiteral("*.fbk.parcial"), QStringLiteral("*-verificacao.fdb"), QStringLiteral("*.fbk.manifesto"),
         QStringLiteral("*-restaurado-*.fdb"), QStringLiteral("*-restaurado-*.fdb.parcial")},
        QDir::Files);
    for (const QFileInfo &file : files) {
        const QString name = file.fileName();
        // Files modified at or after runStart belong to the run in progress and stay.
        if (file.lastModified() >= runStart || file.absoluteFilePath() == current)
            continue;
        if (name.endsWith(QStringLiteral(".manifesto"))) {
            // A manifest stays while its copy exists: "X.fbk.manifesto" is kept when "X.fbk" is
            // there.
            if (QFileInfo::exists(file.absoluteFilePath().chopped(qsizetype(qstrlen(".manifesto")))))
                continue;
        } else if (name.contains(QStringLiteral("-restaurado-"))) {
            const QRegularExpressionMatch match = restoredName().match(name);
            if (!match.hasMatch())
                continue;
            const bool half = !match.captured(2).isEmpty();
            // Stamps compare as text, which follows time order for yyyyMMdd-HHmmss. When the
            // database in use is no restored file, inUseStamp is empty and every whole restored
            // file is removed; partial ones are always removed.
            if (!half && match.captured(1) <= inUseStamp)
                continue;
        }
        if (QFile::remove(file.absoluteFilePath()))
            removed << file.absoluteFilePath();
    }
    return removed;
}

QString lockFileOf(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral(".ulmora-copias.lock"));
}

QString takeFolderLock(QLockFile &lock, const QString &folder)
{
    // Zero timeout, so it never waits. LockFailedError means another process holds the lock; any
    // other error means the lock file can't be created.
    if (lock.tryLock(0))
        return {};
    if (lock.error() == QLockFile::LockFailedError)
        return QStringLiteral("outra cópia de segurança ou restauração está em andamento na pasta %1").arg(folder);
    return QStringLiteral("não é possível gravar na pasta %1").arg(folder);
}
