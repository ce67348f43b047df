/*
 * Checks a backup copy in order of cost, stopping at the first failure: the file must exist, its
 * manifest must be readable, then the size must match, then the SHA-256. Only with `complete` is
 * the copy also restored into a scratch database, with each table compared with the manifest by
 * restoreProblem. Every failure returns Damaged with a reason, except a missing manifest, which
 * returns WithoutManifest.
 */
#include "CopyCheck.h"

#include "FbError.h"
#include "Leftovers.h"
#include "RestoreCheck.h"
#include "RestoreProcess.h"
#include "ScratchDatabase.h"

#include <QFileInfo>
#include <QLockFile>

namespace {

// Takes the check by value so a manifest already read stays in the result beside the reason.
CopyCheck damaged(CopyCheck check, const QString &reason)
{
    check.outcome = CopyCheck::Outcome::Damaged;
    check.reason = reason;
    return check;
}

} // namespace

CopyCheck CopyCheck::run(const QString &copyFile, bool complete, const ConnectionSettings &engine,
                         const BackupProgress &progress)
{
    const auto report = [&](int percent, const QString &step) {
        if (progress)
            progress(percent, step);
    };
    CopyCheck check;
    const QFileInfo copy(copyFile);
    if (!copy.isFile())
        return damaged(check, QStringLiteral("a cópia %1 não foi encontrada").arg(copyFile));

    QString error;
    check.manifest = CopyManifest::read(CopyManifest::pathFor(copyFile), &error);
    if (!check.manifest) {
        // read() leaves error empty only when the manifest file does not exist; a present but
        // unreadable or malformed one makes the copy Damaged.
        if (!error.isEmpty())
            return damaged(check, error);
        check.outcome = Outcome::WithoutManifest;
        check.reason = QStringLiteral("a cópia não tem manifesto (%1): não foi feita por este programa, ou o "
                                      "manifesto foi apagado, e não pode ser conferida antes de ser restaurada")
                           .arg(QFileInfo(CopyManifest::pathFor(copyFile)).fileName());
        return check;
    }
    const CopyManifest &manifest = *check.manifest;
    // The name in the manifest is only for the person: a copy and its
    // manifest renamed together (carried to another disk) stay a pair.
    if (copy.size() != manifest.size)
        return damaged(check, QStringLiteral("a cópia tem %1 bytes e tinha %2 quando foi verificada")
                                  .arg(copy.size())
                                  .arg(manifest.size));
    report(0, QStringLiteral("Calculando o SHA-256 da cópia..."));
    const QByteArray sha256 = fileSha256(copyFile, &error);
    // fileSha256 answers empty only when the file can't be read, with the reason in error.
    if (sha256.isEmpty())
        return damaged(check, error);
    if (sha256 != manifest.sha256)
        return damaged(check, QStringLiteral("o conteúdo da cópia mudou depois de verificada (o SHA-256 não confere "
                                             "com o do manifesto)"));
    if (!complete) {
        check.outcome = Outcome::Good;
        return check;
    }

    // The folder's lock keeps a backup there from taking the scratch
    // database for a leftover.
    QLockFile lock(lockFileOf(copy.absolutePath()));
    // The lock is taken only for the embedded engine and is held by `lock` until the function
    // returns; another backup or restore holding it makes this check Damaged with that reason.
    if (engine.isEmbedded()) {
        if (const QString busy = takeFolderLock(lock, copy.absolutePath()); !busy.isEmpty())
            return damaged(check, QStringLiteral("a cópia não pôde ser restaurada para conferir: %1").arg(busy));
    }
    try {
        const ScratchDatabase scratch(engine, ScratchDatabase::besideCopy(copyFile));
        int tables = 0;
        const QStringList output
            = RestoreProcess::run(engine, copyFile, scratch.settings.database, [&](const QString &line) {
                  if (line.contains(QStringLiteral("restoring data for table")))
                      report(qMin(90, 10 + 4 * ++tables), QStringLiteral("Restaurando a cópia para conferir..."));
              });
        report(90, QStringLiteral("Conferindo o conteúdo de cada tabela..."));
        const QString problem = restoreProblem(output, scratch.settings, nullptr, &manifest.tables);
        if (!problem.isEmpty())
            return damaged(check, problem);
    } catch (const FbError &failure) {
        // An FbError from the scratch database or the restore becomes a Damaged result instead of
        // leaving the function.
        return damaged(check, failure.message());
    }
    report(100, QStringLiteral("Cópia conferida."));
    check.outcome = Outcome::Good;
    return check;
}
