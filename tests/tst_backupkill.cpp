// A backup or a restore stopped at each of its steps as a kill or a power cut
// would (the step named in ULMORA_PARAR_EM), then run again: the next run
// cleans up what the stopped one left, every copy in the folder agrees with
// its manifest, and the connection definition always names a database that
// exists and opens.

#include "BackupFolder.h"
#include "ConnectionSettings.h"
#include "CopyCheck.h"
#include "CopyManifest.h"
#include "FbConnection.h"
#include "TableCounts.h"
#include "TestDatabase.h"
#include "VerifiedBackup.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace Qt::StringLiterals;

namespace {

struct Run
{
    bool killed = false;
    int status = -1;
    QString err;
};

// `program` with `arguments`, stopped at `stopAt` when given.
Run start(const QString &program, const QStringList &arguments, const QString &definitions, const QString &stopAt)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"DISPLAY"_s);
    environment.remove(u"QT_QPA_PLATFORM"_s);
    environment.insert(u"ULMORA_CONNECTION_DEFS"_s, definitions);
    environment.insert(u"ULMORA_RESTORE_HELPER"_s, QStringLiteral(ULMORA_RESTORE_HELPER));
    if (stopAt.isEmpty())
        environment.remove(u"ULMORA_PARAR_EM"_s);
    else
        environment.insert(u"ULMORA_PARAR_EM"_s, stopAt);
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    Run run;
    if (!process.waitForFinished(240000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.killed = process.exitStatus() == QProcess::CrashExit;
    run.status = run.killed ? -1 : process.exitCode();
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Copies and restored files are named to the second: the run after a
// stopped one must not take the same name.
void nextSecond()
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    while (QDateTime::currentSecsSinceEpoch() == now)
        QThread::msleep(20);
}

QStringList fileNames(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// The files of `folder` that are neither a copy with its manifest nor the
// manifest of a copy there.
QStringList leftoversIn(const QString &folder)
{
    const QStringList names = fileNames(folder);
    QStringList left;
    for (const QString &name : names) {
        const bool pairedCopy = name.endsWith(u".fbk"_s) && names.contains(name + u".manifesto"_s);
        const bool pairedManifest = name.endsWith(u".fbk.manifesto"_s) && names.contains(name.chopped(10));
        if (!pairedCopy && !pairedManifest)
            left << name;
    }
    return left;
}

qint64 members(const ConnectionSettings &settings)
{
    return countRows(settings).value(u"ASSOCIADO"_s);
}

} // namespace

class tst_BackupKill : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void backupStoppedThenRunAgain_data();
    void backupStoppedThenRunAgain();
    void restoreStoppedThenRunAgain_data();
    void restoreStoppedThenRunAgain();
};

void tst_BackupKill::initTestCase()
{
    if (TestDatabase::onServer())
        QSKIP("the stops are of the embedded engine's own runs: a server's files are the server's");
    qputenv("ULMORA_RESTORE_HELPER", ULMORA_RESTORE_HELPER);
}

void tst_BackupKill::backupStoppedThenRunAgain_data()
{
    QTest::addColumn<QString>("stopAt");
    QTest::addColumn<bool>("killed"); // the program itself, else only its restore helper
    QTest::addColumn<bool>("leaves"); // files that are not copies with their manifests
    QTest::newRow("copy written") << u"copia-gravada"_s << true << true;
    QTest::newRow("program killed while the copy is restored") << u"copia-verificando"_s << true << true;
    QTest::newRow("helper killed while it restores") << u"ajudante-restaurando"_s << false << false;
    QTest::newRow("scratch database read") << u"copia-conferida"_s << true << true;
    QTest::newRow("manifest written") << u"copia-manifesto"_s << true << true;
    QTest::newRow("copy named") << u"copia-nomeada"_s << true << false;
}

void tst_BackupKill::backupStoppedThenRunAgain()
{
    QFETCH(QString, stopAt);
    QFETCH(bool, killed);
    QFETCH(bool, leaves);
    TestDatabase db(TestDatabase::WithDemo);
    QVERIFY2(db.isValid(), qPrintable(db.error()));
    const QString definitions = db.writeDefinitions();
    QTemporaryDir folder;
    const QStringList arguments{u"--backup"_s, folder.path()};

    const Run stopped = start(QStringLiteral(ULMORA_EXECUTABLE), arguments, definitions, stopAt);
    QCOMPARE(stopped.killed, killed);
    if (!killed) {
        // The program goes on and says so: a helper stopped from outside
        // is no judgement on the copy.
        QCOMPARE(stopped.status, 1);
        QVERIFY2(stopped.err.contains(u"a cópia não foi julgada"_s), qPrintable(stopped.err));
    }
    QCOMPARE(!leftoversIn(folder.path()).isEmpty(), leaves);

    nextSecond();
    const Run next = start(QStringLiteral(ULMORA_EXECUTABLE), arguments, definitions, QString());
    QVERIFY2(!next.killed && next.status == 0, qPrintable(next.err));
    // Only copies and their manifests, each copy as good as its manifest says.
    const QStringList names = fileNames(folder.path());
    const QList<DatedCopy> copies = BackupFolder(folder.path(), QFileInfo(db.path()).completeBaseName()).copies();
    QCOMPARE(leftoversIn(folder.path()), QStringList());
    // A copy the stopped run had named is one of the same day: the rotation
    // keeps the newer.
    QCOMPARE(copies.size(), 1);
    QCOMPARE(names.size(), 2 * copies.size());
    for (const DatedCopy &copy : copies) {
        QVERIFY(names.contains(QFileInfo(CopyManifest::pathFor(copy.path)).fileName()));
        const CopyCheck check = CopyCheck::run(copy.path, false);
        QVERIFY2(check.good(), qPrintable(check.reason));
    }
}

void tst_BackupKill::restoreStoppedThenRunAgain_data()
{
    QTest::addColumn<QString>("stopAt");
    QTest::addColumn<bool>("pointed"); // the definition names the restored file after the stop
    QTest::newRow("program killed while the copy is restored") << u"restauracao-restaurando"_s << false;
    QTest::newRow("helper killed while it restores") << u"ajudante-restaurando"_s << false;
    QTest::newRow("restored, before the question") << u"restauracao-preparada"_s << false;
    QTest::newRow("definition pointed, old file not yet renamed") << u"restauracao-apontada"_s << true;
}

void tst_BackupKill::restoreStoppedThenRunAgain()
{
    QFETCH(QString, stopAt);
    QFETCH(bool, pointed);
    TestDatabase db(TestDatabase::WithDemo);
    QVERIFY2(db.isValid(), qPrintable(db.error()));
    const QString definitions = db.writeDefinitions();
    QTemporaryDir folder;
    const VerifiedBackup::Result copy = VerifiedBackup(db.settings(), folder.path()).run();
    QVERIFY2(copy.ok, qPrintable(copy.message));
    // One member more than the copy holds tells the two databases apart.
    QVERIFY2(db.run(u"insert into ASSOCIADO (ACD_A_NOM, ASS_I_COD) select 'DEPOIS DA CÓPIA', min(ASS_I_COD) "
                    "from ASSOCIACAO;"_s),
             qPrintable(db.error()));
    const qint64 inCopy = members(db.settings()) - 1;
    const QString databaseFolder = QFileInfo(db.path()).absolutePath();

    const Run stopped = start(QStringLiteral(RESTORER), {definitions, copy.file}, definitions, stopAt);
    if (stopAt == u"ajudante-restaurando") {
        // The program itself goes on: the helper's end is no judgement on the copy.
        QCOMPARE(stopped.status, 1);
        QVERIFY2(stopped.err.contains(u"a cópia não foi julgada"_s), qPrintable(stopped.err));
        QVERIFY2(!stopped.err.contains(u"danificada"_s), qPrintable(stopped.err));
        QCOMPARE(fileNames(databaseFolder).filter(u"-restaurado-"_s), QStringList());
    } else {
        QVERIFY2(stopped.killed, qPrintable(stopped.err));
        // A restored file, whole or half, is there for the next run to deal with.
        QVERIFY(!fileNames(databaseFolder).filter(u"-restaurado-"_s).isEmpty());
    }
    // Whatever the step, the definition names a database that opens.
    const ConnectionSettings after = ConnectionSettings::load(definitions, u"Ulmora"_s);
    QVERIFY2(QFileInfo::exists(after.database), qPrintable(after.database));
    QCOMPARE(members(after), pointed ? inCopy : inCopy + 1);

    nextSecond();
    const Run next = start(QStringLiteral(RESTORER), {definitions, copy.file}, definitions, QString());
    QVERIFY2(!next.killed && next.status == 0, qPrintable(next.err));
    const ConnectionSettings restored = ConnectionSettings::load(definitions, u"Ulmora"_s);
    QCOMPARE(members(restored), inCopy);
    // Nothing half-done left: the only restored file is the one in use.
    const QStringList names = fileNames(databaseFolder);
    QCOMPARE(names.filter(u".parcial"_s), QStringList());
    QCOMPARE(names.filter(u"-restaurado-"_s), QStringList{QFileInfo(restored.database).fileName()});
}

QTEST_GUILESS_MAIN(tst_BackupKill)
#include "tst_backupkill.moc"
