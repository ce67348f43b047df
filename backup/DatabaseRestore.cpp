/*
 * Restores a copy beside the embedded database and later swaps it in. prepare() takes the folder
 * lock, clears leftovers of earlier runs and checks the copy with CopyCheck. It restores into
 * "NAME-restaurado-STAMP.fdb.parcial", checks that with restoreProblem, and only then renames it
 * to its final name. replaceCurrent() rewrites the connection definition before renaming the old
 * file to "NAME-substituido-STAMP.fdb". Stamps come from the settable clock, names from
 * BackupFolder::databaseName.
 */
#include "DatabaseRestore.h"

#include "BackupFolder.h"
#include "CopyCheck.h"
#include "FbError.h"
#include "Leftovers.h"
#include "RestoreCheck.h"
#include "RestoreProcess.h"
#include "StopPoint.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace {

const auto stampFormat = QStringLiteral("yyyyMMdd-HHmmss");

// Named after the database, not after the file in use: a restored database
// restored again is "ulmora-restaurado-...", never "ulmora-restaurado-...-restaurado-...".
QString besideCurrent(const ConnectionSettings &current, const QString &what, const QDateTime &now)
{
    return QFileInfo(current.database)
        .dir()
        .filePath(
            QStringLiteral("%1-%2-%3.fdb").arg(BackupFolder::databaseName(current), what, now.toString(stampFormat)));
}

} // namespace

DatabaseRestore::DatabaseRestore(ConnectionSettings current)
    : m_current(std::move(current)), m_clock(&QDateTime::currentDateTime)
{
}

QDateTime DatabaseRestore::takenAt(const QString &backupFile)
{
    const QDateTime fromName = BackupFolder::takenAt(backupFile);
    // A name without a valid stamp falls back to the file's modification time.
    return fromName.isValid() ? fromName : QFileInfo(backupFile).lastModified();
}

DatabaseRestore::Prepared DatabaseRestore::prepare(const QString &backupFile)
{
    if (!m_current.isEmbedded())
        throw FbError(QStringLiteral("O programa está conectado a um servidor Firebird: a restauração de uma cópia é "
                                     "feita pelo administrador do servidor (veja o README)."));
    if (!QFileInfo(backupFile).isFile())
        throw FbError(QStringLiteral("A cópia %1 não foi encontrada.").arg(backupFile));
    const auto refuse = [&](const QString &reason) {
        return FbError(QStringLiteral("A cópia %1 não pôde ser restaurada: %2. Nada foi alterado.")
                           .arg(QFileInfo(backupFile).fileName(), reason));
    };

    // Taken before the lock and the restore, so removeLeftovers spares any file written from this
    // moment on.
    const QDateTime runStart = QDateTime::currentDateTime();
    const QString folder = QFileInfo(m_current.database).absolutePath();
    QLockFile lock(lockFileOf(folder));
    if (const QString busy = takeFolderLock(lock, folder); !busy.isEmpty())
        throw refuse(busy);
    // Cleared while holding the lock, with the database in use passed so it is never among the
    // removed files.
    removeLeftovers(folder, runStart, m_current.database);

    if (m_progress)
        m_progress(0, QStringLiteral("Conferindo a cópia com o seu manifesto..."));
    const CopyCheck check = CopyCheck::run(backupFile, false, m_current);
    // Only Damaged stops the restore: a copy WithoutManifest goes on, with checkedAgainstManifest
    // false and no table list for restoreProblem.
    if (check.outcome == CopyCheck::Outcome::Damaged)
        throw refuse(check.reason);

    Prepared result;
    result.file = besideCurrent(m_current, QStringLiteral("restaurado"), m_clock());
    result.checkedAgainstManifest = check.good();
    const QString partial = result.file + QStringLiteral(".parcial");
    // Refused before the try below, so a file already bearing either name is never removed by the
    // cleanup there.
    if (QFileInfo::exists(result.file) || QFileInfo::exists(partial))
        throw FbError(QStringLiteral("Já existe o arquivo %1.").arg(result.file));
    ConnectionSettings restored = m_current;
    restored.database = partial;
    try {
        if (m_progress)
            m_progress(5, QStringLiteral("Restaurando a cópia..."));
        int tables = 0;
        const QStringList output = RestoreProcess::run(m_current, backupFile, partial, [&](const QString &line) {
            // The system has about twenty tables; the bar only shows that it moves.
            if (line.contains(QStringLiteral("restoring data for table"))) {
                StopPoint::reached("restauracao-restaurando");
                // Progress is 5 plus 4 per table, capped at 90: the tenth table reports 45.
                if (m_progress)
                    m_progress(qMin(90, 5 + 4 * ++tables), QStringLiteral("Restaurando a cópia..."));
            }
        });
        if (m_progress)
            m_progress(90, QStringLiteral("Conferindo o conteúdo de cada tabela..."));
        const QString problem
            = restoreProblem(output, restored, nullptr, check.manifest ? &check.manifest->tables : nullptr);
        if (!problem.isEmpty())
            throw FbError(problem);
        // The rename is the last step of the try, so the final name exists only for a restore that
        // passed its check.
        if (!QFile::rename(partial, result.file))
            throw FbError(QStringLiteral("o arquivo %1 não pôde ser renomeado").arg(partial));
    } catch (const FbError &error) {
        // Any failure in the try removes the partial file before rethrowing with the "Nada foi
        // alterado" wording.
        QFile::remove(partial);
        throw refuse(error.message());
    }
    StopPoint::reached("restauracao-preparada");
    if (m_progress)
        m_progress(100, QStringLiteral("Cópia restaurada e conferida."));
    return result;
}

void DatabaseRestore::discard(const QString &prepared)
{
    QFile::remove(prepared);
}

QString DatabaseRestore::replaceCurrent(const QString &prepared, const QString &definitionsFile, const QString &name)
{
    const QString kept = besideCurrent(m_current, QStringLiteral("substituido"), m_clock());
    // Checked before the definition changes, so a name clash leaves both the definition and the
    // files as they were.
    if (QFileInfo::exists(kept))
        throw FbError(
            QStringLiteral("O banco de dados atual %1 não pôde ser renomeado para %2.").arg(m_current.database, kept));
    // The definition first: from here on it names the restored file, which
    // exists; the old file is renamed aside only afterwards.
    ConnectionSettings::writeDatabase(definitionsFile, name, prepared);
    StopPoint::reached("restauracao-apontada");
    if (!QFile::rename(m_current.database, kept)) {
        // The definition is pointed back at the original file, still under its name, before
        // throwing.
        ConnectionSettings::writeDatabase(definitionsFile, name, m_current.database);
        throw FbError(
            QStringLiteral("O banco de dados atual %1 não pôde ser renomeado para %2.").arg(m_current.database, kept));
    }
    return kept;
}
