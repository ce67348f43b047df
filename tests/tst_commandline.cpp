// ulmora --backup as an administrator's scheduled task runs it: no display,
// nothing on standard input; it prints where the copy went and answers 0, or
// prints why not and answers 1. --verificar-copia checks a copy against its
// manifest. Every form of the command line is taken without a display: a
// mistyped one prints the usage and answers 2. --help lists them.

#include "BackupFolder.h"
#include "CopyManifest.h"
#include "FbConnection.h"
#include "TestDatabase.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Outcome of one run of the program; status stays -1 when it could not start, was killed after the
// wait ran out or did not exit normally, so such a run never matches the 0, 1 or 2 a test expects.
struct Run
{
    int status = -1;
    QString out;
    QString err;
};

// Starts the program built as ULMORA_EXECUTABLE with the given arguments and the connection
// definitions' path in ULMORA_CONNECTION_DEFS, waits for it to end and collects both outputs,
// decoded as UTF-8.
Run ulmora(const QStringList &arguments, const QString &definitions)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // As cron starts it: no display, no platform chosen.
    environment.remove(QStringLiteral("DISPLAY"));
    // Clearing WAYLAND_DISPLAY and QT_QPA_PLATFORM as well as DISPLAY means no display can be
    // found by any route, so a run that tries to open one fails here as it would under the
    // scheduler.
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // Set even when empty: the check and help tests pass an empty value because those commands are
    // expected to work without any connection definitions.
    environment.insert(QStringLiteral("ULMORA_CONNECTION_DEFS"), definitions);
    process.setProcessEnvironment(environment);
    // Standard input reads as end of file at once, so a program that asks for anything ends
    // instead of waiting out the timeout.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QStringLiteral(ULMORA_EXECUTABLE), arguments);
    // A program that never started gives the default Run: status -1 and empty outputs.
    if (!process.waitForStarted())
        return {};
    Run run;
    // Waits 240000 ms, four minutes; on expiry the process is killed and reaped before returning,
    // and whatever it printed is dropped.
    if (!process.waitForFinished(240000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    // A crash counts as -1 rather than as the exit code QProcess reports for it.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace

class tst_CommandLine : public QObject
{
    Q_OBJECT

private slots:
    void forms_data();
    void forms();
    void checkCopy_data();
    void checkCopy();
    void backupIntoAFolder();
    void backupRefusedSaysWhy();
    void helpListsBackup();
};

// One row per command line: for status 0 the text must begin standard output; for any other status
// it must begin standard error after the "ulmora: " prefix, with the usage text also there.
void tst_CommandLine::forms_data()
{
    // "PASTA" stands for an empty folder of the test.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said"); // on standard output for 0, on standard error otherwise
    const QString written = u"Cópia de segurança gravada em "_s;
    // Three spellings of the backup action, all expected to write a copy; forms() checks where
    // each one lands.
    QTest::newRow("--backup PASTA") << QStringList{u"--backup"_s, u"PASTA"_s} << 0 << written;
    QTest::newRow("--backup=PASTA") << QStringList{u"--backup=PASTA"_s} << 0 << written;
    QTest::newRow("--backup alone") << QStringList{u"--backup"_s} << 0 << written;
    QTest::newRow("-h") << QStringList{u"-h"_s} << 0 << u"Uso: ulmora [opções]"_s;
    QTest::newRow("misspelled") << QStringList{u"--bakcup"_s, u"PASTA"_s} << 2 << u"opção desconhecida: --bakcup"_s;
    QTest::newRow("one dash") << QStringList{u"-backup"_s, u"PASTA"_s} << 2 << u"opção desconhecida: -backup"_s;
    // An empty string as its own argument, which differs from giving no folder at all as in the
    // "--backup alone" row.
    QTest::newRow("empty folder") << QStringList{u"--backup"_s, QString()} << 2 << u"a PASTA de --backup está vazia"_s;
    QTest::newRow("empty folder after =") << QStringList{u"--backup="_s} << 2 << u"a PASTA de --backup está vazia"_s;
    // The unexpected argument is the test's folder path, known only when the test runs, so only
    // the prefix is expected.
    QTest::newRow("two folders") << QStringList{u"--backup"_s, u"PASTA"_s, u"PASTA"_s} << 2
                                 << u"argumento inesperado: "_s;
    // With two actions the message names the second one.
    QTest::newRow("two actions") << QStringList{u"--backup"_s, u"--help"_s} << 2 << u"uma opção por vez: --help"_s;
    QTest::newRow("check without its file")
        << QStringList{u"--verificar-copia"_s} << 2 << u"falta o ARQUIVO de --verificar-copia"_s;
    QTest::newRow("--completo alone") << QStringList{u"--completo"_s} << 2
                                      << u"--completo só vale com --verificar-copia"_s;
    // The toolkit's own -platform switch must be refused as unknown like any other option, not
    // taken in by the toolkit.
    QTest::newRow("a toolkit option") << QStringList{u"-platform"_s, u"xcb"_s} << 2
                                      << u"opção desconhecida: -platform"_s;
    QTest::newRow("a word") << QStringList{u"copia"_s} << 2 << u"argumento inesperado: copia"_s;
}

// Runs one row against a fresh demo database and an empty temporary folder, then checks the
// outputs, the exit status and which files were written.
void tst_CommandLine::forms()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, said);
    // Only successful --backup rows write a copy; the -h row also answers 0 but starts with "-h",
    // so it falls under the empty-folder check below.
    const bool backup = status == 0 && arguments.constFirst().startsWith(u"--backup"_s);
    if (backup && TestDatabase::onServer())
        QSKIP("on the server the program's user is refused (backupRefusedSaysWhy)");
    TestDatabase db(TestDatabase::WithDemo);
    QVERIFY2(db.isValid(), qPrintable(db.error()));
    QTemporaryDir folder;
    // Replacing inside each string covers "--backup=PASTA" as well as a separate PASTA argument.
    for (QString &argument : arguments)
        argument.replace(u"PASTA"_s, folder.path());

    const Run run = ulmora(arguments, db.writeDefinitions());
    QCOMPARE(run.status, status);
    if (status == 0) {
        QVERIFY2(run.out.startsWith(said), qPrintable(run.out));
        QCOMPARE(run.err, QString());
    } else {
        QCOMPARE(run.out, QString());
        QVERIFY2(run.err.startsWith(u"ulmora: "_s + said), qPrintable(run.err));
        QVERIFY2(run.err.contains(u"Uso: ulmora"_s), qPrintable(run.err));
    }
    // Every refused form, and help, must leave the folder without files.
    if (!backup) {
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
        return;
    }
    // The copy, with its manifest, where it says.
    const QString copy = run.out.sliced(said.size()).section(u'\n', 0, 0);
    QVERIFY2(QFileInfo(copy).isFile(), qPrintable(copy));
    QVERIFY(QFileInfo::exists(CopyManifest::pathFor(copy)));
    // A bare --backup must put the copy beside the database file.
    if (arguments.size() == 1 && arguments.constFirst() == u"--backup"_s) {
        // Not into the current folder, and not into one the test owns.
        QCOMPARE(QFileInfo(copy).absolutePath(), QFileInfo(db.path()).absolutePath());
    } else {
        QCOMPARE(QFileInfo(copy).absolutePath(), folder.path());
    }
}

// The damage column chooses what is done to a freshly made copy before it is checked: nothing, one
// bit flipped, its manifest removed or the copy itself removed. COPIA is replaced in the arguments
// and in the expected text.
void tst_CommandLine::checkCopy_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QStringList>("arguments"); // COPIA stands for the copy
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said");
    const QStringList quick{u"--verificar-copia"_s, u"COPIA"_s};
    // The complete check uses the "=" spelling, so both spellings of the option are covered.
    const QStringList complete{u"--verificar-copia=COPIA"_s, u"--completo"_s};
    QTest::newRow("good") << QString() << quick << 0 << u"A cópia COPIA confere com o seu manifesto (SHA-256 "_s;
    QTest::newRow("good, complete") << QString() << complete << 0
                                    << u"A cópia COPIA confere com o seu manifesto (SHA-256 "_s;
    QTest::newRow("bit flipped") << u"flip"_s << quick << 1
                                 << u"A cópia COPIA está danificada: o conteúdo da cópia mudou"_s;
    QTest::newRow("bit flipped, complete")
        << u"flip"_s << complete << 1 << u"A cópia COPIA está danificada: o conteúdo da cópia mudou"_s;
    QTest::newRow("without manifest") << u"no manifest"_s << complete << 1
                                      << u"A cópia COPIA não pode ser verificada: a cópia não tem manifesto"_s;
    // A missing copy is reported as damage, with its path given twice in the text.
    QTest::newRow("missing") << u"missing"_s << quick << 1
                             << u"A cópia COPIA está danificada: a cópia COPIA não foi encontrada"_s;
}

// Makes the copy by running the program, damages it as the row says, then checks it in a second
// run with empty connection definitions.
void tst_CommandLine::checkCopy()
{
    if (TestDatabase::onServer())
        QSKIP("on the server the program's user is refused (backupRefusedSaysWhy)");
    QFETCH(QString, damage);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, said);
    TestDatabase db(TestDatabase::WithDemo);
    QVERIFY2(db.isValid(), qPrintable(db.error()));
    QTemporaryDir folder;
    const Run made = ulmora({u"--backup"_s, folder.path()}, db.writeDefinitions());
    QVERIFY2(made.status == 0, qPrintable(made.err));
    // The path is taken as the last space-separated word of the backup's output, with its newline
    // trimmed.
    const QString copy = made.out.section(u' ', -1).trimmed();
    if (damage == u"flip") {
        QFile file(copy);
        // Targets the byte at a third of the file's size, e.g. offset 10000 in a 30000-byte file,
        // which lies inside the copy rather than at either end.
        QVERIFY(file.open(QIODevice::ReadWrite) && file.seek(file.size() / 3));
        char byte = 0;
        // The second seek is needed because getChar moved the position one byte forward; the byte
        // is then written back with bit 0x10 inverted.
        QVERIFY(file.getChar(&byte) && file.seek(file.size() / 3) && file.putChar(char(byte ^ 0x10)));
    } else if (damage == u"no manifest") {
        QVERIFY(QFile::remove(CopyManifest::pathFor(copy)));
    } else if (damage == u"missing") {
        QVERIFY(QFile::remove(copy));
    }
    for (QString &argument : arguments)
        argument.replace(u"COPIA"_s, copy);
    said.replace(u"COPIA"_s, copy);

    const Run run = ulmora(arguments, QString());
    QCOMPARE(run.status, status);
    // A good copy is reported on standard output; any other result on standard error.
    QVERIFY2((status == 0 ? run.out : run.err).startsWith(said), qPrintable(run.out + run.err));
    // Nothing left beside the copy by the complete check.
    QStringList expected;
    if (damage != u"missing")
        expected << QFileInfo(copy).fileName();
    if (damage != u"no manifest")
        expected << QFileInfo(CopyManifest::pathFor(copy)).fileName();
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files, QDir::Name), expected);
}

// Checks the exact output line against the single dated copy that BackupFolder finds for the
// database's base name, and that its manifest exists.
void tst_CommandLine::backupIntoAFolder()
{
    if (TestDatabase::onServer())
        QSKIP("on the server the program's user is refused (backupRefusedSaysWhy)");
    TestDatabase db(TestDatabase::WithDemo);
    QVERIFY2(db.isValid(), qPrintable(db.error()));
    QTemporaryDir folder;
    const Run run = ulmora({QStringLiteral("--backup"), folder.path()}, db.writeDefinitions());
    QVERIFY2(run.status == 0, qPrintable(run.err));
    const QList<DatedCopy> copies = BackupFolder(folder.path(), QFileInfo(db.path()).completeBaseName()).copies();
    QCOMPARE(copies.size(), 1);
    QCOMPARE(run.out, QStringLiteral("Cópia de segurança gravada em %1\n").arg(copies.first().path));
    QVERIFY(QFileInfo::exists(CopyManifest::pathFor(copies.first().path)));
    QCOMPARE(run.err, QString());
}

// A definitions file that does not exist must give status 1 with one line naming it on standard
// error and nothing on standard output.
void tst_CommandLine::backupRefusedSaysWhy()
{
    TestDatabase db(TestDatabase::SchemaOnly);
    QVERIFY2(db.isValid(), qPrintable(db.error()));
    QTemporaryDir folder;
    // The file is never created, so it exists in neither run.
    const QString missing = folder.filePath(QStringLiteral("nao-existe.ini"));
    Run run = ulmora({QStringLiteral("--backup"), folder.path()}, missing);
    QCOMPARE(run.status, 1);
    QCOMPARE(run.err, QStringLiteral("Arquivo de definições de conexão não encontrado: %1\n").arg(missing));
    QCOMPARE(run.out, QString());

    if (!TestDatabase::onServer()) {
        // The embedded engine lets one process hold the file: this one does.
        FbConnection holder(db.settings());
        run = ulmora({QStringLiteral("--backup"), folder.path()}, db.writeDefinitions());
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err, QStringLiteral("A cópia de segurança não foi feita: o banco de dados %1 está aberto em "
                                         "outro programa (feche-o e tente de novo). As cópias anteriores foram "
                                         "mantidas.\n")
                              .arg(db.path()));
        // A refused backup leaves no partial copy in the folder.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
    } else {
        // The program's own user may not back up a server's database.
        run = ulmora({QStringLiteral("--backup"), QFileInfo(db.path()).absolutePath()}, db.writeDefinitions());
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.startsWith(QStringLiteral("A cópia de segurança não foi feita: o usuário ULMORA não tem "
                                                   "permissão")),
                 qPrintable(run.err));
    }
}

// Help needs no connection definitions; it must answer 0 and list --backup with its optional PASTA
// under the "Opções:" heading.
void tst_CommandLine::helpListsBackup()
{
    const Run run = ulmora({QStringLiteral("--help")}, QString());
    QCOMPARE(run.status, 0);
    QVERIFY2(run.out.contains(QStringLiteral("--backup")), qPrintable(run.out));
    QVERIFY2(run.out.contains(QStringLiteral("[PASTA]")), qPrintable(run.out));
    QVERIFY2(run.out.contains(QStringLiteral("Opções:")), qPrintable(run.out));
}

QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_commandline.moc"
