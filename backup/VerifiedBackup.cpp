/*
 * Makes one backup copy and proves it before giving it its name. The engine writes a provisional
 * file; a helper process restores it into a scratch database beside it while another thread takes
 * its SHA-256. The restored tables are checked against the backup's own counts and digested, a
 * manifest is written, and only then is the file renamed and older copies pruned. A failure
 * removes the provisional file and any manifest this run wrote, and earlier copies stay.
 */
#include "VerifiedBackup.h"

#include "CopyManifest.h"
#include "FbError.h"
#include "FbServices.h"
#include "Leftovers.h"
#include "RestoreCheck.h"
#include "RestoreProcess.h"
#include "ScratchDatabase.h"
#include "StopPoint.h"
#include "TableCounts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <future>

VerifiedBackup::VerifiedBackup(ConnectionSettings settings, const QString &folder)
    : m_settings(std::move(settings)),
      m_folder(folder, BackupFolder::databaseName(m_settings)),
      m_clock(&QDateTime::currentDateTime)
{
}

void VerifiedBackup::report(int percent, const QString &step) const
{
    if (m_progress)
        m_progress(percent, step);
}

bool VerifiedBackup::isDue() const
{
    const std::optional<QDateTime> last = m_folder.lastCopy();
    // Due when there is no copy yet or the newest is more than a day old; with the last copy at
    // 10:00 yesterday, it is due only after 10:00 today.
    return !last || last->addDays(1) < m_clock();
}

QString VerifiedBackup::reasonOf(const FbError &error) const
{
    if (FbServices::isRefusedForRights(error))
        return QStringLiteral("o usuário %1 não tem permissão para copiar este banco de dados (só o SYSDBA ou o "
                              "dono do banco)")
            .arg(m_settings.userName);
    // The embedded engine lets one process at a time hold a database file.
    if (m_settings.isEmbedded() && error.message().contains(QStringLiteral("already opened with engine instance")))
        return QStringLiteral("o banco de dados %1 está aberto em outro programa (feche-o e tente de novo)")
            .arg(m_settings.database);
    return error.message();
}

VerifiedBackup::Result VerifiedBackup::run()
{
    Result result;
    // The file system's clock, not the one a test sets: leftovers are told
    // by their files' times.
    const QDateTime runStart = QDateTime::currentDateTime();
    const QDateTime now = m_clock();
    const QString target = m_folder.copyPath(now);
    const QString provisional = target + QStringLiteral(".parcial");
    const QString manifestPath = CopyManifest::pathFor(target);
    bool manifestWritten = false;
    // Every failure goes through here; the manifest is removed only when this run wrote it.
    const auto fail = [&](const QString &reason) {
        QFile::remove(provisional);
        if (manifestWritten)
            QFile::remove(manifestPath);
        result.message = QStringLiteral("A cópia de segurança não foi feita: %1. As cópias anteriores foram mantidas.")
                             .arg(reason);
        return result;
    };

    // A server's folder is the server's: the engine says when it can't write
    // there, and what a killed run left there is the server's to clean.
    QLockFile lock(lockFileOf(m_folder.path()));
    if (m_settings.isEmbedded()) {
        if (!QDir().mkpath(m_folder.path()))
            return fail(QStringLiteral("a pasta %1 não pôde ser criada").arg(m_folder.path()));
        if (const QString busy = takeFolderLock(lock, m_folder.path()); !busy.isEmpty())
            return fail(busy);
        // Removed only once the lock is held, so no other run is writing files this one would take
        // for leftovers.
        removeLeftovers(m_folder.path(), runStart);
    }
    if (QFileInfo::exists(target))
        return fail(QStringLiteral("já existe uma cópia com o nome %1").arg(target));

    TableDigests digests;
    // The copy's SHA-256 is taken while the helper restores it: the two
    // read different files on different cores.
    QString hashError;
    std::future<QByteArray> sha256;
    try {
        // Progress: the tables written, then those restored, then the check.
        report(0, QStringLiteral("Copiando o banco de dados..."));
        QStringList backupOutput;
        int tablesWritten = 0;
        const int tables = int(tableNames(m_settings).size());
        FbServices::backup(m_settings, provisional, [&](const QString &line) {
            backupOutput << line;
            if (line.contains(QStringLiteral("writing data for table")))
                report(tables > 0 ? 45 * ++tablesWritten / tables : 0, QStringLiteral("Copiando o banco de dados..."));
        });
        const TableCounts written = reportedCounts(backupOutput);
        StopPoint::reached("copia-gravada");
        // Started only after the backup ended, so the hash covers the whole provisional file; it
        // writes hashError by reference.
        sha256 = std::async(std::launch::async, [&] { return fileSha256(provisional, &hashError); });

        report(45, QStringLiteral("Verificando a cópia..."));
        const ScratchDatabase scratch(m_settings, ScratchDatabase::besideCopy(target));
        // The restore reports only tables with rows, so progress divides by those: with 8 such
        // tables, the 4th gives 45+22 = 67.
        qsizetype withRows = 0;
        for (qint64 rows : written)
            withRows += rows > 0 ? 1 : 0;
        int tablesRestored = 0;
        const QStringList restoreOutput
            = RestoreProcess::run(m_settings, provisional, scratch.settings.database, [&](const QString &line) {
                  if (line.contains(QStringLiteral("restoring data for table"))) {
                      StopPoint::reached("copia-verificando");
                      report(45 + (withRows > 0 ? 45 * ++tablesRestored / int(withRows) : 0),
                             QStringLiteral("Verificando a cópia..."));
                  }
              });
        report(90, QStringLiteral("Conferindo o conteúdo de cada tabela..."));
        // No manifest exists yet, so the backup's written counts are the reference; the digests
        // read go into the manifest.
        const QString problem = restoreProblem(restoreOutput, scratch.settings, &written, nullptr, &digests);
        if (!problem.isEmpty())
            return fail(problem);
        StopPoint::reached("copia-conferida");
    } catch (const FbError &error) {
        // fail removes the file the hashing thread may still be reading; waiting first lets that
        // thread end.
        if (sha256.valid())
            sha256.wait();
        return fail(reasonOf(error));
    }

    // The manifest before the name: a copy under its own name always has one.
    report(95, QStringLiteral("Gravando o manifesto da cópia..."));
    CopyManifest manifest;
    manifest.copyName = QFileInfo(target).fileName();
    manifest.size = QFileInfo(provisional).size();
    // Blocks until the hash is done; an empty hash means it failed, and hashError says why.
    manifest.sha256 = sha256.get();
    manifest.verifiedAt = now;
    manifest.tables = digests;
    if (manifest.sha256.isEmpty())
        return fail(hashError);
    const QString error = manifest.write(manifestPath);
    if (!error.isEmpty())
        return fail(error);
    manifestWritten = true;
    StopPoint::reached("copia-manifesto");

    // If the rename fails, fail removes both the provisional file and the manifest just written.
    if (!QFile::rename(provisional, target))
        return fail(QStringLiteral("o arquivo %1 não pôde ser renomeado").arg(provisional));
    StopPoint::reached("copia-nomeada");
    result.ok = true;
    result.file = target;
    // Pruning happens only after the new copy has its name, and a manifest goes only with its
    // copy.
    for (const QString &old : copiesToRemove(m_folder.copies(), now)) {
        if (QFile::remove(old)) {
            QFile::remove(CopyManifest::pathFor(old));
            result.removed << old;
        }
    }
    report(100, QStringLiteral("Cópia de segurança concluída."));
    return result;
}
