#pragma once

#include "ConnectionSettings.h"
#include "FbError.h"
#include "FbServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// A database restored only to be read, dropped when the scope ends, whatever
// happened. A run killed meanwhile leaves it: the next run in its folder
// removes it (Leftovers).
struct ScratchDatabase
{
    ConnectionSettings settings;

    ScratchDatabase(ConnectionSettings engine, const QString &path) : settings(std::move(engine))
    {
        settings.database = path;
        // One left by a run that was cut off would block the restore.
        if (settings.isEmbedded())
            QFile::remove(path);
    }
    ~ScratchDatabase()
    {
        try {
            FbServices::dropDatabase(settings);
        } catch (const FbError &) {
            if (settings.isEmbedded())
                QFile::remove(settings.database);
        }
    }
    ScratchDatabase(const ScratchDatabase &) = delete;
    ScratchDatabase &operator=(const ScratchDatabase &) = delete;

    // The name of the scratch database that verifies `copyFile`, beside it.
    static QString besideCopy(const QString &copyFile)
    {
        const QFileInfo copy(copyFile);
        QString base = copy.fileName();
        for (const char *suffix : {".parcial", ".fbk"}) {
            if (base.endsWith(QLatin1StringView(suffix)))
                base.chop(qsizetype(qstrlen(suffix)));
        }
        return copy.dir().filePath(base + QStringLiteral("-verificacao.fdb"));
    }
};
