/*
 * Restores a backup in two phases. First, prepare() runs on a worker thread under a progress
 * dialog and leaves a restored file. That file is then either discarded (the person says no, or
 * the replacement fails) or put in place by replaceCurrent after confirmation. Each FbError is
 * shown and ends the function with false.
 */
#include "uRestaurarCopia.h"

#include "DatabaseRestore.h"
#include "FbError.h"
#include "MessageDialog.h"
#include "uProgressoCopia.h"

#include <QDir>
#include <QFileInfo>

bool restaurarCopia(const ConnectionSettings &settings, const QString &backupFile, const QString &definitionsFile,
                    QWidget *parent)
{
    DatabaseRestore restore(settings);
    DatabaseRestore::Prepared prepared;
    try {
        // The progress dialog lives only inside this try, so it is gone before any message box
        // opens. An FbError thrown by prepare() on the worker thread is rethrown here by run() and
        // caught below.
        TfrmProgressoCopia progress(QStringLiteral("Restaurar cópia de segurança"), parent);
        restore.setProgress(progress.progress());
        // Only FbError is caught here. Any other exception passes up to the caller, and the
        // progress dialog's guard still closes the dialog.
        prepared = progress.run([&] { return restore.prepare(backupFile); });
    } catch (const FbError &error) {
        MessageDialog::error(error.message());
        return false;
    }

    // The copy's date is read from the backup file and is used in both the verification sentence
    // and the confirmation question.
    const QString taken = DatabaseRestore::takenAt(backupFile).toString(QStringLiteral("dd/MM/yyyy 'às' HH:mm"));
    // The first text is used only when prepare() checked the copy against its manifest. Without a
    // manifest the person is told that the copy was restored but could not be checked beforehand.
    const QString checked = prepared.checkedAgainstManifest
                                ? QStringLiteral("A cópia de segurança de %1 foi conferida, restaurada e conferida "
                                                 "de novo.")
                                      .arg(taken)
                                : QStringLiteral("A cópia de segurança de %1 não pôde ser verificada antes: ela não "
                                                 "tem o manifesto que o programa grava ao lado de cada cópia (foi "
                                                 "feita fora do programa?). Ela foi restaurada e o banco restaurado "
                                                 "abre, mas não há como saber se algum dado mudou na cópia depois de "
                                                 "gravada.")
                                      .arg(taken);
    const QString question = checked
                             + QStringLiteral("\n\nUsar agora o banco restaurado? Tudo o que foi lançado depois de %1 "
                                              "será perdido. O banco de dados atual será mantido, renomeado com a "
                                              "data de hoje, e o programa será fechado.")
                                   .arg(taken);
    if (MessageDialog::show(question, MessageDialog::Kind::Confirmation, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes) {
        // Declining removes the prepared file, so the database in use and the definitions file
        // stay as they were.
        restore.discard(prepared.file);
        return false;
    }
    QString kept;
    try {
        kept = restore.replaceCurrent(prepared.file, definitionsFile);
    } catch (const FbError &error) {
        // If the replacement fails, the prepared file is removed too, and the error is shown.
        restore.discard(prepared.file);
        MessageDialog::error(error.message());
        return false;
    }
    MessageDialog::information(QStringLiteral("O programa passa a usar o banco restaurado %1; o banco anterior foi "
                                              "guardado como %2.\n\nO programa será fechado: abra-o novamente.")
                                   .arg(QDir::toNativeSeparators(prepared.file), QDir::toNativeSeparators(kept)));
    // True only after replaceCurrent returned, i.e. after the definitions point at the new file.
    return true;
}
