// The backup windows of the association's program: the backup dialog makes a
// copy into the folder it remembers, the backup at the end runs only when the
// last copy is more than a day old, the restore asks before it replaces the
// database and leaves everything as it was when refused or answered no, and
// only a master user reaches any of it.

#include "BackupFolder.h"
#include "BackupPlace.h"
#include "ConnectionSettings.h"
#include "CopyManifest.h"
#include "DataModules.h"
#include "FbConnection.h"
#include "MessageDialogHook.h"
#include "Session.h"
#include "TableCounts.h"
#include "VerifiedBackup.h"
#include "uCopiaAutomatica.h"
#include "uCopiaSeguranca.h"
#include "uDM.h"
#include "uPrincipal.h"
#include "uRestaurarCopia.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A fixed clock used both to name the fake copies and as the clock given to copiaAoSair, so the
// "more than a day old" checks never depend on the real time of the run.
const QDateTime now(QDate(2026, 12, 11), QTime(18, 0));

// Returns the whole file as UTF-8 text, or an empty string when it can't be opened; used to check
// that the definitions file is unchanged byte for byte.
QString readAll(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
}

} // namespace

class tst_BackupWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void dialogMakesACopyInTheRememberedFolder();
    void backupAtTheEndOnlyWhenDue_data();
    void backupAtTheEndOnlyWhenDue();
    void restoreAnsweredNoOrRefusedChangesNothing_data();
    void restoreAnsweredNoOrRefusedChangesNothing();
    void restoreAnsweredYesReplacesTheDatabase();
    void masterUsersOnly_data();
    void masterUsersOnly();

private:
    // One temporary folder for the whole run, holding each test's ini file and its copy folders;
    // it is removed when the test object goes.
    QTemporaryDir m_dir;
    // Set by init() before every test function and data row.
    QString m_ini;
};

void tst_BackupWindows::initTestCase()
{
    // A helper path already in the environment wins; only when none is set does the build's path
    // go in.
    if (!qEnvironmentVariableIsSet("ULMORA_RESTORE_HELPER"))
        qputenv("ULMORA_RESTORE_HELPER", ULMORA_RESTORE_HELPER);
    QVERIFY(m_dir.isValid());
}

void tst_BackupWindows::init()
{
    // Named after the current test function, so data rows of one function share the file; removing
    // it first makes each row start with no remembered folder.
    m_ini = m_dir.filePath(QStringLiteral("%1.ini").arg(QString::fromLatin1(QTest::currentTestFunction())));
    QFile::remove(m_ini);
}

void tst_BackupWindows::dialogMakesACopyInTheRememberedFolder()
{
    if (TestDatabase::onServer())
        QSKIP("the program's user may not back up on the server (tst_backup)");
    TestDatabase db(TestDatabase::WithDemo);
    QVERIFY2(db.isValid(), qPrintable(db.error()));
    const QString folder = m_dir.filePath(QStringLiteral("copias-do-dialogo"));

    {
        // Kept in a block so this dialog is gone before the check below, which expects the folder
        // chosen here to be in the ini by then.
        TfrmCopiaSeguranca dialog(db.settings(), m_ini);
        QCOMPARE(dialog.pasta(), QFileInfo(db.path()).absolutePath()); // beside the database at first
        QCOMPARE(dialog.ultimaCopia(), QStringLiteral("Última cópia: nenhuma nesta pasta"));
        // A copy under another name (the database's before a restore renamed
        // it, say) is the folder's last copy all the same.
        QDir().mkpath(folder);
        // An empty file named as a copy taken at the fixed clock under another base name, so the
        // dialog must find the folder's last copy by its name pattern, not by the database's name.
        QFile(BackupFolder(folder, QStringLiteral("antigo")).copyPath(now)).open(QIODevice::WriteOnly);
        dialog.setPasta(folder);
        QCOMPARE(dialog.ultimaCopia(), QStringLiteral("Última cópia: 11/12/2026 18:00"));
        // Removed so the later click leaves only the dialog's own copy in the folder.
        QVERIFY(QFile::remove(BackupFolder(folder, QStringLiteral("antigo")).copyPath(now)));
    }
    QCOMPARE(BackupPlace::folder(m_ini, db.settings()), folder);

    // A fresh dialog must read the folder back from the ini rather than default to the database's
    // folder.
    TfrmCopiaSeguranca dialog(db.settings(), m_ini);
    QCOMPARE(dialog.pasta(), folder);
    dialog.show();
    // Records the messages the code shows, read below through texts() and shown, instead of
    // leaving them on screen.
    MessageDialogHook messages;
    QTest::mouseClick(dialog.btnCopiar(), Qt::LeftButton);
    const QList<DatedCopy> copies = BackupFolder(folder, QFileInfo(db.path()).completeBaseName()).copies();
    QCOMPARE(copies.size(), 1);
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral("Cópia de segurança gravada e conferida em %1.").arg(copies.first().path)});
    QCOMPARE(messages.shown.first().kind, MessageDialog::Kind::Information);
    // The copy runs to the end inside the click: once it returns, the bar is full and the button
    // is enabled again.
    QCOMPARE(dialog.pbCopia()->value(), 100);
    QCOMPARE(dialog.ultimaCopia(),
             QStringLiteral("Última cópia: %1").arg(copies.first().taken.toString(QStringLiteral("dd/MM/yyyy HH:mm"))));
    QVERIFY(dialog.btnCopiar()->isEnabled());

    // A folder that can't be made: said in plain Portuguese.
    messages.clear();
    // A plain file as the parent makes the folder impossible to create, since no path can go
    // beneath a file.
    const QString blocker = m_dir.filePath(QStringLiteral("um-arquivo"));
    QFile(blocker).open(QIODevice::WriteOnly);
    dialog.setPasta(blocker + QStringLiteral("/copias"));
    QTest::mouseClick(dialog.btnCopiar(), Qt::LeftButton);
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown.first().kind, MessageDialog::Kind::Error);
    QVERIFY2(messages.shown.first().text.startsWith(QStringLiteral("A cópia de segurança não foi feita: a pasta ")),
             qPrintable(messages.shown.first().text));
}

void tst_BackupWindows::backupAtTheEndOnlyWhenDue_data()
{
    QTest::addColumn<int>("hoursSinceLastCopy");
    QTest::addColumn<bool>("made");
    // -1 creates no copy at all; 10 hours is under a day, so nothing is made; 25 hours is over 24,
    // so one copy is.
    QTest::newRow("never") << -1 << true;
    QTest::newRow("this morning") << 10 << false;
    QTest::newRow("a day and an hour ago") << 25 << true;
}

void tst_BackupWindows::backupAtTheEndOnlyWhenDue()
{
    QFETCH(int, hoursSinceLastCopy);
    QFETCH(bool, made);
    TestDatabase db(TestDatabase::WithDemo);
    QVERIFY2(db.isValid(), qPrintable(db.error()));
    const QString folder = m_dir.filePath(QStringLiteral("fim-%1").arg(hoursSinceLastCopy));
    QDir().mkpath(folder);
    BackupPlace::remember(m_ini, folder);
    const BackupFolder copies(folder, QFileInfo(db.path()).completeBaseName());
    if (hoursSinceLastCopy >= 0)
        QFile(copies.copyPath(now.addSecs(-3600 * hoursSinceLastCopy))).open(QIODevice::WriteOnly);
    const qsizetype before = copies.copies().size();

    MessageDialogHook messages;
    // The lambda hands the fixed clock to the due check and to the new copy's name.
    const bool attempted = copiaAoSair(db.settings(), m_ini, [] { return now; });
    if (TestDatabase::onServer()) {
        // On a server the copies are the administrator's.
        QVERIFY(!attempted);
        QCOMPARE(copies.copies().size(), before);
        return;
    }
    QCOMPARE(attempted, made);
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(copies.copies().size(), before + (made ? 1 : 0));
    // The last listed copy carries the fixed clock's time, so the new copy was named from the
    // lambda, not the real clock.
    if (made)
        QCOMPARE(copies.copies().constLast().taken, now);
}

void tst_BackupWindows::restoreAnsweredNoOrRefusedChangesNothing_data()
{
    QTest::addColumn<bool>("cut");
    QTest::addColumn<bool>("withManifest");
    QTest::newRow("answered no") << false << true;
    QTest::newRow("made elsewhere, answered no") << false << false;
    QTest::newRow("cut copy") << true << true;
}

void tst_BackupWindows::restoreAnsweredNoOrRefusedChangesNothing()
{
    if (TestDatabase::onServer())
        QSKIP("the program restores only on the embedded engine");
    QFETCH(bool, cut);
    QFETCH(bool, withManifest);
    TestDatabase db(TestDatabase::WithDemo);
    QVERIFY2(db.isValid(), qPrintable(db.error()));
    const QString folder = m_dir.filePath(QStringLiteral("restaurar-%1-%2").arg(cut).arg(withManifest));
    const VerifiedBackup::Result copy = VerifiedBackup(db.settings(), folder).run();
    QVERIFY2(copy.ok, qPrintable(copy.message));
    // Halving the file cuts the copy, so it fails before any question: the one message is an
    // error.
    if (cut)
        QVERIFY(QFile(copy.file).resize(QFileInfo(copy.file).size() / 2));
    if (!withManifest)
        QVERIFY(QFile::remove(CopyManifest::pathFor(copy.file)));
    const QString definitions = db.writeDefinitions();
    // The definitions text and the file list beside the database are taken now, so the end can
    // prove neither was touched.
    const QString written = readAll(definitions);
    const QStringList beside = QDir(QFileInfo(db.path()).absolutePath()).entryList(QDir::Files);

    MessageDialogHook messages;
    // The queued No answers the confirmation; a cut copy asks nothing, and still exactly one
    // message is shown.
    messages.queueAnswer(QMessageBox::No);
    QVERIFY(!restaurarCopia(db.settings(), copy.file, definitions));
    QCOMPARE(messages.shown.size(), 1);
    if (cut) {
        QCOMPARE(messages.shown.first().kind, MessageDialog::Kind::Error);
        QVERIFY2(messages.shown.first().text.endsWith(QStringLiteral("Nada foi alterado.")),
                 qPrintable(messages.shown.first().text));
    } else {
        QCOMPARE(messages.shown.first().kind, MessageDialog::Kind::Confirmation);
        // The date in the question comes from the copy's file name, in the same form the question
        // uses.
        const QString taken = BackupFolder::takenAt(copy.file).toString(QStringLiteral("dd/MM/yyyy 'às' HH:mm"));
        const QString &question = messages.shown.first().text;
        QVERIFY2(question.startsWith(QStringLiteral("A cópia de segurança de %1 ").arg(taken)), qPrintable(question));
        QVERIFY2(question.contains(QStringLiteral("Tudo o que foi lançado depois de %1 será perdido.").arg(taken)),
                 qPrintable(question));
        QCOMPARE(question.contains(QStringLiteral("não pôde ser verificada antes")), !withManifest);
    }
    QCOMPARE(readAll(definitions), written);
    QCOMPARE(QDir(QFileInfo(db.path()).absolutePath()).entryList(QDir::Files), beside);
}

void tst_BackupWindows::restoreAnsweredYesReplacesTheDatabase()
{
    if (TestDatabase::onServer())
        QSKIP("the program restores only on the embedded engine");
    TestDatabase db(TestDatabase::WithDemo);
    QVERIFY2(db.isValid(), qPrintable(db.error()));
    const QString definitions = db.writeDefinitions();
    // Points the code under test at this definitions file; unset again once the window is gone.
    qputenv("ULMORA_CONNECTION_DEFS", definitions.toUtf8());
    const QString folder = m_dir.filePath(QStringLiteral("restaurar-sim"));
    const VerifiedBackup::Result copy = VerifiedBackup(db.settings(), folder).run();
    QVERIFY2(copy.ok, qPrintable(copy.message));

    // The main window, as a master user, with the database open.
    TDM dm(db.settings());
    // Global state the main window reads: the data module and a master user ("S"); both are reset
    // after the block so no later test sees the destroyed module.
    DM = &dm;
    UsuarioLogado = TUsuarioLogado();
    UsuarioLogado.nome = QStringLiteral("ADMINISTRADOR");
    UsuarioLogado.mst = QStringLiteral("S");
    {
        TfrmPrincipal principal;
        principal.show();
        MessageDialogHook messages;
        messages.queueAnswer(QMessageBox::Yes);
        // Two messages are expected: the question, answered Yes, then the information that the
        // program will close.
        principal.restaurar(copy.file);
        QCOMPARE(messages.shown.size(), 2);
        QCOMPARE(messages.shown.at(1).kind, MessageDialog::Kind::Information);
        QVERIFY2(messages.shown.at(1).text.endsWith(QStringLiteral("O programa será fechado: abra-o novamente.")),
                 qPrintable(messages.shown.at(1).text));
        QVERIFY(principal.bancoSubstituido());
        QVERIFY(!principal.isVisible());
    }
    DM = nullptr;
    qunsetenv("ULMORA_CONNECTION_DEFS");
    UsuarioLogado = TUsuarioLogado();

    const ConnectionSettings pointed = ConnectionSettings::load(definitions, QStringLiteral("Ulmora"));
    // The definition now names a new file in the same folder, holding the rows of the demo copy.
    QVERIFY(pointed.database != db.path());
    QCOMPARE(QFileInfo(pointed.database).absolutePath(), QFileInfo(db.path()).absolutePath());
    QCOMPARE(countRows(pointed).value(QStringLiteral("ASSOCIADO")), 8);
    const QStringList kept
        = QDir(QFileInfo(db.path()).absolutePath()).entryList({QStringLiteral("test-substituido-*.fdb")}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    QVERIFY(!QFileInfo::exists(db.path()));
}

void tst_BackupWindows::masterUsersOnly_data()
{
    QTest::addColumn<bool>("restore");
    QTest::newRow("Cópia de segurança") << false;
    QTest::newRow("Restaurar") << true;
}

void tst_BackupWindows::masterUsersOnly()
{
    QFETCH(bool, restore);
    DataModules modules(QString(), DataModules::DataAccess, TestDatabase::SchemaOnly);
    QVERIFY2(modules.isValid(), qPrintable(modules.error()));
    UsuarioLogado = TUsuarioLogado();
    UsuarioLogado.nome = QStringLiteral("OPERADOR");
    // "N" makes the user a non-master.
    UsuarioLogado.mst = QStringLiteral("N");
    TfrmPrincipal principal;
    principal.setIniFile(m_ini);
    MessageDialogHook messages;
    QAction *action = restore ? principal.actRestaurar() : principal.actCopiaSeguranca();
    // The action stays enabled: the permission is checked when it is triggered, not by disabling
    // it.
    QVERIFY(action->isEnabled());
    action->trigger();
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("OPERADOR, você não tem permissão para essa ação.")});
    // Refusal opens no modal window, neither the backup dialog nor a file chooser.
    QVERIFY(!QApplication::activeModalWidget());
    // Reset so the operator doesn't carry over into later tests.
    UsuarioLogado = TUsuarioLogado();
}

QTEST_MAIN(tst_BackupWindows)
#include "tst_backupwindows.moc"
