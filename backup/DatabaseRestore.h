#pragma once

#include "BackupProgress.h"
#include "ConnectionSettings.h"

#include <QDateTime>

// Puts a backup copy in the place of the database in use, in two steps with
// the person's confirmation between them: prepare() checks the copy against
// its manifest (CopyCheck), restores it into a new file beside the current
// database and checks what was restored (see restoreProblem);
// replaceCurrent() then points the connection definition at the new file and
// keeps the old one, renamed with the date. Only on the embedded engine: on a
// server the administrator restores (README).
//
// Killed at any moment, it leaves a connection definition naming a database
// that exists: the restore goes into "NAME-restaurado-STAMP.fdb.parcial",
// which takes its name only once checked; the definition is pointed at the
// new file before the old one is renamed aside. What a killed restore leaves
// beside the database is removed by the next restore (Leftovers).
class DatabaseRestore
{
public:
    explicit DatabaseRestore(ConnectionSettings current);

    void setClock(BackupClock clock) { m_clock = std::move(clock); }
    void setProgress(BackupProgress progress) { m_progress = std::move(progress); }

    // When the copy was taken: the moment in its name, else the file's time.
    static QDateTime takenAt(const QString &backupFile);

    struct Prepared
    {
        QString file; // the restored database, beside the current one
        // The copy had a manifest and agreed with it before and after the
        // restore; false for a copy made elsewhere (by gbak), whose restore
        // could only be checked by itself.
        bool checkedAgainstManifest = false;
    };
    // Checks, restores and checks again. Throws FbError with the reason in
    // Portuguese, leaving nothing behind, for a copy that is damaged or
    // fails its manifest.
    Prepared prepare(const QString &backupFile);
    // Removes a prepared file the person did not want.
    void discard(const QString &prepared);
    // Points the definition `name` of `definitionsFile` at `prepared`, then
    // renames the current database file with the date; answers the old
    // file's new path. Throws FbError, undoing the first step, when either
    // fails.
    QString replaceCurrent(const QString &prepared, const QString &definitionsFile,
                           const QString &name = QStringLiteral("Ulmora"));

private:
    ConnectionSettings m_current;
    BackupClock m_clock;
    BackupProgress m_progress;
};
