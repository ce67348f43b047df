#include "Leftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

QStringList removeLeftovers(const QString &folder, const QDateTime &runStart, const QString &inUse)
{
    static const QRegularExpression restored(QStringLiteral("^.+-restaurado-\\d{8}-\\d{6}\\.fdb(\\.parcial)?$"));
    const QDir dir(folder);
    const QString current = inUse.isEmpty() ? QString() : QFileInfo(inUse).absoluteFilePath();
    QStringList removed;
    const QFileInfoList files = dir.entryInfoList(
        {QStringLiteral("*.fbk.parcial"), QStringLiteral("*-verificacao.fdb"), QStringLiteral("*.fbk.manifesto"),
         QStringLiteral("*-restaurado-*.fdb"), QStringLiteral("*-restaurado-*.fdb.parcial")},
        QDir::Files);
    for (const QFileInfo &file : files) {
        const QString name = file.fileName();
        if (file.lastModified() >= runStart || file.absoluteFilePath() == current)
            continue;
        if (name.endsWith(QStringLiteral(".manifesto"))) {
            if (QFileInfo::exists(file.absoluteFilePath().chopped(qsizetype(qstrlen(".manifesto")))))
                continue;
        } else if (name.contains(QStringLiteral("-restaurado-")) && !restored.match(name).hasMatch()) {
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
