// The contracts of the database schema, through our access layer on a fresh
// database built from data/schema.sql: keys from generators, the references
// the program relies on, the deletion procedures, settlement and reversal,
// and the two result statements.

#include "FbConnection.h"
#include "FbError.h"
#include "FbStatement.h"
#include "TestDatabase.h"

#include <QDate>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// One row of ASSOCIADO_PAGAMENTO as the settlement rules see it.
struct Entry
{
    // Checks the schema's contracts directly in SQL through FbStatement on two connections:
    // m_connection, as the program's user, for all the work, and m_owner, as the administrator,
    // only to read generator values. initTestCase creates a database with reference data and
    // writes association 1 with isql before attaching. It then builds a member, a partner, a
    // credit group and an account that the key, deletion and settlement tests share, plus a
    // separate member whose groups and entries feed the result statements. Each helper wraps one
    // statement: insert returns the key from RETURNING, status calls a one-key procedure and
    // returns its STS output, settle calls ACD_BAIXA_PAG, and entry reads one ASSOCIADO_PAGAMENTO
    // row into Entry, whose found stays false when no row matches.
    bool found = false;
    QString status;
    // Kept apart from payDate, so that a null PAG_D_PAG is told apart from whatever date the read
    // gives for it.
    bool payDateNull = true;
    QDate payDate;
    double paid = 0.0;
    double adjustment = 0.0;
    double amount = 0.0;
    // Kept apart from origin, so that a null PAG_I_ORI is not mistaken for an origin of 0.
    bool originNull = true;
    qint32 origin = 0;
};

} // namespace

// QtTest runs the slots in declaration order after initTestCase. Many tests add rows on the shared
// member and account but check only rows they made or counts taken before and after, so the order
// between them does not change their results.
class tst_schema : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void newKeysComeFromTheTablesGenerator_data();
    void newKeysComeFromTheTablesGenerator();
    void referencesRefuseMissingOwnersButTakeZeroWhereUndeclared_data();
    void referencesRefuseMissingOwnersButTakeZeroWhereUndeclared();
    void citySearchIgnoresCaseAndAccents();
    void namesUseThePortugueseCollation_data();
    void namesUseThePortugueseCollation();
    void programUserCannotMoveAGenerator();

    void memberDeletion_data();
    void memberDeletion();
    void partnerDeletion_data();
    void partnerDeletion();
    void groupAndAccountDeletion_data();
    void groupAndAccountDeletion();
    void plainDeletionsRefuseAMissingKey_data();
    void plainDeletionsRefuseAMissingKey();
    void entryDeletionOnlyTakesOpenEntries_data();
    void entryDeletionOnlyTakesOpenEntries();

    void settlementCarriesTheUnpaidRest_data();
    void settlementCarriesTheUnpaidRest();
    void settlementRefusalsAreErrorsAndChangeNothing_data();
    void settlementRefusalsAreErrorsAndChangeNothing();
    void reversalReopensTheEntryAndDropsItsRest();
    void reversalWaitsForTheRestToBeReversedFirst();
    void reversalOfAnEntryThatIsNotSettledChangesNothing_data();
    void reversalOfAnEntryThatIsNotSettledChangesNothing();

    void resultStatements_data();
    void resultStatements();

private:
    void exec(const QString &sql);
    qint32 insert(const QString &sql); // an insert "returning" the new key
    qint32 integer(const QString &sql);
    // The current value of a generator, read as the administrator: the
    // program's user may not touch generators.
    qint32 generator(const QString &name);
    double number(const QString &sql);
    int status(const QString &procedure, qint32 id);
    void settle(qint32 id, double due, double adjustment, double paid);
    Entry entry(qint32 id);
    int count(const QString &table, const QString &condition);

    qint32 newMember();
    qint32 newGroup(qint32 member, const QString &type);
    qint32 newAccount(qint32 group);
    qint32 newPartner(qint32 member);
    qint32 newOpenEntry(qint32 member, qint32 account, double amount);
    void buildResultFixture();

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<FbConnection> m_connection;
    // The administrator's connection, used only by generator(), since the program's user may not
    // run gen_id.
    std::unique_ptr<FbConnection> m_owner;
    qint32 m_member = 0; // owners for the key tests
    qint32 m_partner = 0;
    qint32 m_group = 0;
    qint32 m_account = 0; // an account for the settlement tests
    qint32 m_reportMember = 0; // groups and entries for the result statements
    qint32 m_emptyMember = 0; // no groups at all
};

void tst_schema::initTestCase()
{
    // Reference data too: the city search and the payment methods.
    m_db = std::make_unique<TestDatabase>(TestDatabase::WithReference);
    QVERIFY2(m_db->isValid(), qPrintable(m_db->error()));
    // The association comes first, with isql, before this process attaches.
    QVERIFY2(m_db->run(QStringLiteral("insert into ASSOCIACAO (ASS_I_COD, ASS_A_CNPJ, ASS_A_NOM, ASS_A_ABL) "
                                      "values (1, '11222333000181', 'ASSOCIAÇÃO DE TESTE', 'S');\n"
                                      "alter sequence GEN_ASSOCIACAO_ID restart with 1;")),
             qPrintable(m_db->error()));
    m_connection = std::make_unique<FbConnection>(m_db->settings());
    // Both connections attach only after run() has written the association with isql.
    m_owner = std::make_unique<FbConnection>(m_db->ownerSettings());

    m_member = newMember();
    m_partner = newPartner(m_member);
    m_group = newGroup(m_member, QStringLiteral("C"));
    m_account = newAccount(m_group);
    // Must come after m_member exists: the fixture puts one entry on a group of m_member.
    buildResultFixture();
}

void tst_schema::cleanupTestCase()
{
    // Released in the reverse order of creation.
    m_owner.reset();
    m_connection.reset();
}

// ---------------------------------------------------------------------------
// helpers

void tst_schema::exec(const QString &sql)
{
    // Runs a statement and reads nothing back.
    FbStatement statement(*m_connection, sql);
    statement.execute();
}

qint32 tst_schema::insert(const QString &sql)
{
    FbStatement statement(*m_connection, sql);
    statement.execute();
    // Column 0 of the output is the key named in the statement's RETURNING clause.
    return statement.output().integerAt(0);
}

qint32 tst_schema::integer(const QString &sql)
{
    FbStatement statement(*m_connection, sql);
    auto rows = statement.open();
    // A query that finds no row reads as 0, which the tests use for a missing key.
    if (!rows->next())
        return 0;
    return rows->integerAt(0);
}

qint32 tst_schema::generator(const QString &name)
{
    // gen_id with an increment of 0 reads the current value without moving it. The name is pasted
    // into the text, so it must be a plain generator name.
    FbStatement statement(*m_owner, QStringLiteral("select gen_id(%1, 0) from rdb$database").arg(name));
    auto rows = statement.open();
    return rows->next() ? rows->integerAt(0) : 0;
}

double tst_schema::number(const QString &sql)
{
    FbStatement statement(*m_connection, sql);
    auto rows = statement.open();
    // A query that finds no row reads as 0.0.
    if (!rows->next())
        return 0.0;
    return rows->floatAt(0);
}

int tst_schema::status(const QString &procedure, qint32 id)
{
    // The deletion and reversal procedures take one key and answer in STS. What a value means
    // differs per procedure, as the tests show.
    FbStatement call(*m_connection, QStringLiteral("execute procedure %1(:ID)").arg(procedure));
    call.bindInteger(u"ID", id);
    call.execute();
    return call.output().integer(u"STS");
}

void tst_schema::settle(qint32 id, double due, double adjustment, double paid)
{
    // Argument order: entry, amount due, adjustment, amount paid.
    FbStatement call(*m_connection, QStringLiteral("execute procedure ACD_BAIXA_PAG(:ID, :VLRDIV, :VLRDA, :VLRPAGO)"));
    call.bindInteger(u"ID", id);
    call.bindFloat(u"VLRDIV", due);
    call.bindFloat(u"VLRDA", adjustment);
    call.bindFloat(u"VLRPAGO", paid);
    call.execute();
}

Entry tst_schema::entry(qint32 id)
{
    FbStatement read(*m_connection,
                     QStringLiteral("select PAG_A_STS, PAG_D_PAG, PAG_N_PAG, PAG_N_DA, PAG_N_DIV, PAG_I_ORI "
                                    "from ASSOCIADO_PAGAMENTO where PAG_I_COD = :ID"));
    read.bindInteger(u"ID", id);
    auto rows = read.open();
    Entry e;
    // A missing entry comes back with found false and every other field at its default.
    if (!rows->next())
        return e;
    e.found = true;
    e.status = rows->text(u"PAG_A_STS");
    e.payDateNull = rows->isNull(u"PAG_D_PAG");
    e.payDate = rows->dateTime(u"PAG_D_PAG").date();
    e.paid = rows->number(u"PAG_N_PAG");
    e.adjustment = rows->number(u"PAG_N_DA");
    e.amount = rows->number(u"PAG_N_DIV");
    e.originNull = rows->isNull(u"PAG_I_ORI");
    e.origin = rows->integer(u"PAG_I_ORI");
    return e;
}

int tst_schema::count(const QString &table, const QString &condition)
{
    // The condition is pasted as given, so callers write it in SQL, e.g. "PAG_I_ORI = 42" or "1 =
    // 1" for the whole table.
    return integer(QStringLiteral("select count(*) from %1 where %2").arg(table, condition));
}

qint32 tst_schema::newMember()
{
    // A document of its own: an association has each document once.
    static int serial = 0;
    const qint32 member = insert(
        QStringLiteral("insert into ASSOCIADO (ACD_A_CNPJ, ACD_A_NOM, ASS_I_COD, ACD_A_ABL, CID_A_COD, USU_I_COD) "
                       "values ('%1', 'MEMBRO', 1, 'S', '', 0) returning ACD_I_COD")
            .arg(QString::number(52998224000LL + ++serial)));
    // One contact and one user per member, so that memberDeletion can check that a deletion takes
    // them along and a refusal keeps them.
    exec(QStringLiteral("insert into ASSOCIADO_CONTATO (ACC_A_CON, ACC_A_DDD, ACC_A_FON, ACD_I_COD) "
                        "values ('CONTATO', '19', '34561234', %1)")
             .arg(member));
    exec(QStringLiteral("insert into ASSOCIADO_USUARIO (USU_A_NOM, USU_A_USU, USU_A_SEN, USU_A_ABL, ACD_I_COD, "
                        "USU_A_MST) values ('USUARIO', 'USU', '52998', 'S', %1, 'S')")
             .arg(member));
    return member;
}

qint32 tst_schema::newGroup(qint32 member, const QString &type)
{
    // The type is 'C' for credit and 'D' for debit in the result statements. Other letters are
    // kept out of them.
    return insert(QStringLiteral("insert into ASSOCIADO_CONTA_GRP (GRP_A_DSC, GRP_A_TIP, ACD_I_COD) "
                                 "values ('GRUPO', '%1', %2) returning GRP_I_COD")
                      .arg(type)
                      .arg(member));
}

qint32 tst_schema::newAccount(qint32 group)
{
    return insert(QStringLiteral("insert into ASSOCIADO_CONTA (CON_A_DSC, GRP_I_COD) values ('CONTA', %1) "
                                 "returning CON_I_COD")
                      .arg(group));
}

qint32 tst_schema::newPartner(qint32 member)
{
    const qint32 partner
        = insert(QStringLiteral("insert into PARCEIRO (PAR_A_TIP, PAR_A_NOM, ACD_I_COD, CID_A_COD, USU_I_COD) "
                                "values ('C', 'PARCEIRO', %1, '', 0) returning PAR_I_COD")
                     .arg(member));
    // One contact per partner, which partnerDeletion checks is removed with the partner or kept
    // with it.
    exec(QStringLiteral("insert into PARCEIRO_CONTATO (PAC_A_CON, PAR_I_COD) values ('CONTATO', %1)").arg(partner));
    return partner;
}

qint32 tst_schema::newOpenEntry(qint32 member, qint32 account, double amount)
{
    // An open entry: status 'A', no payment date, nothing paid and no adjustment, with fixed dates
    // in March 2024.
    FbStatement statement(
        *m_connection,
        QStringLiteral(
            "insert into ASSOCIADO_PAGAMENTO (FPG_I_COD, CON_I_COD, PAG_A_DSC, PAG_I_PAR, PAG_I_TPAR, PAG_D_DIV, "
            "PAG_N_DIV, PAG_D_VNC, PAG_D_PAG, PAG_N_PAG, PAG_A_STS, PAR_I_COD, ACD_I_COD, PAG_N_DA) values "
            "(3, :CON, 'MENSALIDADE', 2, 5, '2024-03-01', :VAL, '2024-03-10', null, 0, 'A', :PAR, :ACD, 0) "
            "returning PAG_I_COD"));
    statement.bindInteger(u"CON", account);
    statement.bindFloat(u"VAL", amount);
    // An entry's partner is one of its member's own.
    statement.bindInteger(u"PAR", member == m_member ? m_partner : 0);
    statement.bindInteger(u"ACD", member);
    statement.execute();
    return statement.output().integerAt(0);
}

// ---------------------------------------------------------------------------
// keys and references

void tst_schema::newKeysComeFromTheTablesGenerator_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("generator");
    QTest::addColumn<QString>("owner"); // reference column that must name a stored row
    QTest::addColumn<QString>("ownerKind");

    QTest::newRow("payment method") << u"PAGAMENTO_FPG"_s << u"FPG_I_COD"_s << u"GEN_PAGAMENTO_FPG_ID"_s << QString()
                                    << QString();
    QTest::newRow("association") << u"ASSOCIACAO"_s << u"ASS_I_COD"_s << u"GEN_ASSOCIACAO_ID"_s << QString()
                                 << QString();
    QTest::newRow("association contact") << u"ASSOCIACAO_CONTATO"_s << u"ASC_I_COD"_s << u"GEN_ASSOCIACAO_CONTATO_ID"_s
                                         << u"ASS_I_COD"_s << u"association"_s;
    QTest::newRow("association user") << u"ASSOCIACAO_USUARIO"_s << u"USU_I_COD"_s << u"GEN_ASSOCIACAO_USUARIO_ID"_s
                                      << u"ASS_I_COD"_s << u"association"_s;
    QTest::newRow("member") << u"ASSOCIADO"_s << u"ACD_I_COD"_s << u"GEN_ASSOCIADO_ID"_s << u"ASS_I_COD"_s
                            << u"association"_s;
    QTest::newRow("member contact") << u"ASSOCIADO_CONTATO"_s << u"ACC_I_COD"_s << u"GEN_ASSOCIADO_CONTATO_ID"_s
                                    << u"ACD_I_COD"_s << u"member"_s;
    QTest::newRow("member user") << u"ASSOCIADO_USUARIO"_s << u"USU_I_COD"_s << u"GEN_ASSOCIADO_USUARIO_ID"_s
                                 << u"ACD_I_COD"_s << u"member"_s;
    QTest::newRow("partner") << u"PARCEIRO"_s << u"PAR_I_COD"_s << u"GEN_PARCEIRO_ID"_s << u"ACD_I_COD"_s
                             << u"member"_s;
    QTest::newRow("partner contact") << u"PARCEIRO_CONTATO"_s << u"PAC_I_COD"_s << u"GEN_PARCEIRO_CONTATO_ID"_s
                                     << u"PAR_I_COD"_s << u"partner"_s;
    QTest::newRow("negative-list registration")
        << u"PARCEIRO_NEGATIVA"_s << u"PNG_I_COD"_s << u"GEN_PARCEIRO_NEGATIVA_ID"_s << u"PAR_I_COD"_s << u"partner"_s;
    QTest::newRow("account group") << u"ASSOCIADO_CONTA_GRP"_s << u"GRP_I_COD"_s << u"GEN_ASSOCIADO_CONTA_GRP_ID"_s
                                   << u"ACD_I_COD"_s << u"member"_s;
    QTest::newRow("account") << u"ASSOCIADO_CONTA"_s << u"CON_I_COD"_s << u"GEN_ASSOCIADO_CONTA_ID"_s << u"GRP_I_COD"_s
                             << u"group"_s;
    QTest::newRow("entry") << u"ASSOCIADO_PAGAMENTO"_s << u"PAG_I_COD"_s << u"GEN_ASSOCIADO_PAGAMENTO_ID"_s
                           << u"ACD_I_COD"_s << u"member"_s;
}

void tst_schema::newKeysComeFromTheTablesGenerator()
{
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(QString, generator);
    QFETCH(QString, owner);
    QFETCH(QString, ownerKind);

    // Reads through the administrator's connection, see generator().
    const auto current = [this](const QString &name) { return this->generator(name); };
    // The program reads these two right after inserting a member or a
    // partner, so no other table may draw from them.
    const qint32 membersBefore = current(u"GEN_ASSOCIADO_ID"_s);
    const qint32 partnersBefore = current(u"GEN_PARCEIRO_ID"_s);

    // The program's own form of insert: an upsert whose key is NULL.
    QString columns = owner.isEmpty() ? key : key + u", "_s + owner;
    QString values = owner.isEmpty() ? u":K"_s : u":K, :OWNER"_s;
    // A registration is one member's, of one of its own partners.
    if (table == u"PARCEIRO_NEGATIVA"_s) {
        columns += u", ACD_I_COD"_s;
        values += u", "_s + QString::number(m_member);
    }
    // With the key NULL no row matches, so the statement inserts and RETURNING gives the key the
    // trigger drew. With a key already stored it would update that row instead.
    FbStatement upsert(*m_connection, QStringLiteral("update or insert into %1 (%2) values (%3) matching (%4) "
                                                     "returning %4")
                                          .arg(table, columns, values, key));
    if (!owner.isEmpty()) {
        // Association 1 comes from initTestCase, the others from the shared rows made there.
        const qint32 ownerKey = ownerKind == u"association"_s ? 1
                                : ownerKind == u"member"_s    ? m_member
                                : ownerKind == u"partner"_s   ? m_partner
                                                              : m_group;
        upsert.bindInteger(u"OWNER", ownerKey);
    }

    // Key 0 here is the NULL key of the program's insert described above.
    upsert.bindKey(u"K", 0);
    upsert.execute();
    const qint32 first = upsert.output().integerAt(0);
    // The generator's current value equals the new key, so the trigger drew this table's generator
    // exactly once.
    QCOMPARE(current(generator), first);

    // The same statement with the key still 0 inserts a second row one key higher: nothing else
    // drew from the generator in between.
    upsert.execute();
    const qint32 second = upsert.output().integerAt(0);
    QCOMPARE(second, first + 1);
    QCOMPARE(current(generator), second);

    // An explicit key is stored as given and leaves the generator alone.
    const qint32 explicitKey = second + 1000;
    upsert.bindKey(u"K", explicitKey);
    upsert.execute();
    QCOMPARE(upsert.output().integerAt(0), explicitKey);
    QCOMPARE(count(table, QStringLiteral("%1 = %2").arg(key).arg(explicitKey)), 1);
    // The explicit key, second + 1000, did not move the generator: it still reads second.
    QCOMPARE(current(generator), second);

    // E.g. a partner contact's insert must leave GEN_ASSOCIADO_ID as it found it, or the program's
    // read after a member insert could return a key that belongs to another table.
    if (table != u"ASSOCIADO"_s)
        QCOMPARE(current(u"GEN_ASSOCIADO_ID"_s), membersBefore);
    if (table != u"PARCEIRO"_s)
        QCOMPARE(current(u"GEN_PARCEIRO_ID"_s), partnersBefore);
}

void tst_schema::referencesRefuseMissingOwnersButTakeZeroWhereUndeclared_data()
{
    QTest::addColumn<QString>("sql"); // %1: a stored member, %2: a key no row has
    QTest::addColumn<bool>("accepted");

    QTest::newRow("member of a missing association")
        << u"insert into ASSOCIADO (ACD_A_NOM, ASS_I_COD) values ('X', %2)"_s << false;
    QTest::newRow("contact of a missing member")
        << u"insert into ASSOCIADO_CONTATO (ACC_A_CON, ACD_I_COD) values ('X', %2)"_s << false;
    QTest::newRow("user of a missing member")
        << u"insert into ASSOCIADO_USUARIO (USU_A_NOM, ACD_I_COD) values ('X', %2)"_s << false;
    QTest::newRow("user of a missing association")
        << u"insert into ASSOCIACAO_USUARIO (USU_A_NOM, ASS_I_COD) values ('X', %2)"_s << false;
    QTest::newRow("partner of a missing member")
        << u"insert into PARCEIRO (PAR_A_NOM, ACD_I_COD) values ('X', %2)"_s << false;
    QTest::newRow("contact of a missing partner")
        << u"insert into PARCEIRO_CONTATO (PAC_A_CON, PAR_I_COD) values ('X', %2)"_s << false;
    QTest::newRow("registration of a missing partner")
        << u"insert into PARCEIRO_NEGATIVA (PNG_A_MOT, PAR_I_COD, ACD_I_COD) values ('X', %2, %1)"_s << false;
    // The partner is the one with the smallest key that exists, so only the missing member can
    // make this insert fail.
    QTest::newRow("registration by a missing member")
        << u"insert into PARCEIRO_NEGATIVA (PNG_A_MOT, PAR_I_COD, ACD_I_COD) values "
           "('X', (select min(PAR_I_COD) from PARCEIRO), %2)"_s
        << false;
    QTest::newRow("group of a missing member")
        << u"insert into ASSOCIADO_CONTA_GRP (GRP_A_DSC, ACD_I_COD) values ('X', %2)"_s << false;
    QTest::newRow("account of a missing group")
        << u"insert into ASSOCIADO_CONTA (CON_A_DSC, GRP_I_COD) values ('X', %2)"_s << false;
    QTest::newRow("entry of a missing member")
        << u"insert into ASSOCIADO_PAGAMENTO (PAG_A_DSC, ACD_I_COD) values ('X', %2)"_s << false;

    // What the program writes while nothing was chosen.
    QTest::newRow("member without city or registering user")
        << u"insert into ASSOCIADO (ACD_A_NOM, ASS_I_COD, CID_A_COD, USU_I_COD) values ('X', 1, '', 0)"_s << true;
    // The empty city code and user 0 are accepted because no reference is declared on those
    // columns.
    QTest::newRow("partner without city or user")
        << u"insert into PARCEIRO (PAR_A_NOM, ACD_I_COD, CID_A_COD, USU_I_COD) values ('X', %1, '', 0)"_s << true;
    QTest::newRow("entry without method, account or partner")
        << u"insert into ASSOCIADO_PAGAMENTO (PAG_A_DSC, FPG_I_COD, CON_I_COD, PAR_I_COD, ACD_I_COD) "
           "values ('X', 0, 0, 0, %1)"_s
        << true;
}

void tst_schema::referencesRefuseMissingOwnersButTakeZeroWhereUndeclared()
{
    QFETCH(QString, sql);
    QFETCH(bool, accepted);

    // Not arg(): a row may use %2 without %1.
    const QString statement
        = QString(sql).replace(u"%1"_s, QString::number(m_member)).replace(u"%2"_s, QString::number(987654));
    if (accepted)
        exec(statement);
    else
        QVERIFY_THROWS_EXCEPTION(FbError, exec(statement));
}

void tst_schema::namesUseThePortugueseCollation_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");

    QTest::newRow("members") << u"ASSOCIADO"_s << u"ACD_A_NOM"_s;
    QTest::newRow("association users") << u"ASSOCIACAO_USUARIO"_s << u"USU_A_NOM"_s;
    QTest::newRow("member users") << u"ASSOCIADO_USUARIO"_s << u"USU_A_NOM"_s;
    QTest::newRow("partners") << u"PARCEIRO"_s << u"PAR_A_NOM"_s;
    QTest::newRow("cities") << u"CIDADE"_s << u"CID_A_DSC"_s;
}

// Every name a list is ordered by sorts the Portuguese way, also in the
// indexes the database builds on it.
void tst_schema::namesUseThePortugueseCollation()
{
    QFETCH(QString, table);
    QFETCH(QString, column);

    FbStatement statement(*m_connection, u"select trim(c.rdb$collation_name) from rdb$relation_fields rf "
                                         u"join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                                         u"join rdb$collations c on c.rdb$character_set_id = f.rdb$character_set_id "
                                         u"and c.rdb$collation_id = rf.rdb$collation_id "
                                         u"where rf.rdb$relation_name = :T and rf.rdb$field_name = :C"_s);
    statement.bindText(u"T", table);
    statement.bindText(u"C", column);
    auto rows = statement.open();
    QVERIFY(rows->next());
    // PT_BR_CI_AI is Firebird's Portuguese collation that ignores case and accents.
    QCOMPARE(rows->textAt(0), u"PT_BR_CI_AI"_s);

    // João before José, Álvaro among the A's, small letters among capitals.
    FbStatement order(*m_connection, QStringLiteral("select n from (select cast('JOSÉ' as varchar(100)) as n "
                                                    "from rdb$database union all select 'joão' from rdb$database "
                                                    "union all select 'ÁLVARO' from rdb$database union all "
                                                    "select 'BRUNO' from rdb$database union all select 'ANA' "
                                                    "from rdb$database) order by n collate PT_BR_CI_AI"));
    auto names = order.open();
    QStringList sorted;
    while (names->next())
        sorted << names->textAt(0);
    // 'joão' sorts as JOAO, before JOSE, and 'ÁLVARO' as ALVARO, before ANA, whatever their case
    // and accents.
    QCOMPARE(sorted, (QStringList{u"ÁLVARO"_s, u"ANA"_s, u"BRUNO"_s, u"joão"_s, u"JOSÉ"_s}));
}

// On a server the program's user draws keys only through the triggers: it
// can't move a generator back (which would make every later insert meet a
// key that exists), while its inserts still get their keys.
void tst_schema::programUserCannotMoveAGenerator()
{
    if (!TestDatabase::onServer())
        QSKIP("the embedded engine connects as SYSDBA, who holds every right");
    const qint32 before = generator(u"GEN_ASSOCIADO_ID"_s);
    // Each statement, even a read with increment 0, must fail with "no permission".
    for (const QString &sql :
         {u"select gen_id(GEN_ASSOCIADO_ID, -1000) from rdb$database"_s,
          u"select gen_id(GEN_ASSOCIADO_ID, 0) from rdb$database"_s,
          u"select next value for GEN_ASSOCIADO_ID from rdb$database"_s,
          u"alter sequence GEN_ASSOCIADO_ID restart with 0"_s, u"set generator GEN_ASSOCIADO_ID to 0"_s}) {
        try {
            FbStatement statement(*m_connection, sql);
            if (sql.startsWith(u"select"))
                statement.open()->next();
            else
                statement.execute();
            // Reached only if the statement ran without an error.
            QFAIL(qPrintable(u"the program's user ran: "_s + sql));
        } catch (const FbError &error) {
            QVERIFY2(error.message().contains(u"no permission"_s, Qt::CaseInsensitive), qPrintable(error.message()));
        }
    }
    QCOMPARE(generator(u"GEN_ASSOCIADO_ID"_s), before);

    // The triggers hold the right: a new member, a contact and a user of it
    // take the generators' next keys, and a settlement's rest entry too.
    const qint32 member = newMember();
    // The member insert itself still draws the next key through its trigger.
    QCOMPARE(member, before + 1);
    QCOMPARE(generator(u"GEN_ASSOCIADO_ID"_s), before + 1);
    QVERIFY(insert(QStringLiteral("insert into ASSOCIADO_CONTATO (ACC_A_CON, ACD_I_COD) values ('X', %1) "
                                  "returning ACC_I_COD")
                       .arg(member))
            > 0);
    const qint32 group = newGroup(member, u"C"_s);
    const qint32 entry = newOpenEntry(member, newAccount(group), 100.0);
    const qint32 entriesBefore = generator(u"GEN_ASSOCIADO_PAGAMENTO_ID"_s);
    settle(entry, 100.0, 0.0, 60.0);
    // Paying 60 of 100 makes the procedure insert a rest entry, which draws one entry key though
    // the program's user may not touch the generator.
    QCOMPARE(generator(u"GEN_ASSOCIADO_PAGAMENTO_ID"_s), entriesBefore + 1);
}

void tst_schema::citySearchIgnoresCaseAndAccents()
{
    // 5571 cities come with the reference data.
    QCOMPARE(count(u"CIDADE"_s, u"1 = 1"_s), 5571);

    // Names are stored in capitals with their accents and quotes ...
    FbStatement byCode(*m_connection, u"select CID_A_DSC, CID_A_UF from CIDADE where CID_A_COD = '3545803'"_s);
    auto row = byCode.open();
    QVERIFY(row->next());
    QCOMPARE(row->text(u"CID_A_DSC"), u"SANTA BÁRBARA D'OESTE"_s);
    QCOMPARE(row->text(u"CID_A_UF"), u"SP"_s);
    row->close();

    // ... and found by the search's LIKE however the user types them.
    FbStatement search(*m_connection, u"select CID_A_COD from CIDADE where CID_A_DSC like :P"_s);
    // Rebinds and reopens the same prepared statement on each call.
    const auto codes = [&search](const QString &pattern) {
        search.bindText(u"P", pattern);
        QStringList found;
        auto rows = search.open();
        while (rows->next())
            found << rows->text(u"CID_A_COD");
        return found;
    };
    // Unaccented, accented and lower-case spellings all find the same single code.
    QCOMPARE(codes(u"%SANTA BARBARA D'OESTE%"_s), QStringList{u"3545803"_s});
    QCOMPARE(codes(u"%SANTA BÁRBARA D'OESTE%"_s), QStringList{u"3545803"_s});
    QCOMPARE(codes(u"%santa bárbara d'oeste%"_s), QStringList{u"3545803"_s});
    // contains, not equality: the pattern can match more than one city.
    QVERIFY(codes(u"%SAO PAULO%"_s).contains(u"3550308"_s));
    // A pattern that matches no city gives an empty list.
    QVERIFY(codes(u"%XYZ%"_s).isEmpty());
}

// ---------------------------------------------------------------------------
// deletions

void tst_schema::memberDeletion_data()
{
    QTest::addColumn<QString>("dependent"); // %1: the member; empty: none
    QTest::addColumn<int>("expected");

    QTest::newRow("with a partner") << u"insert into PARCEIRO (PAR_A_NOM, ACD_I_COD) values ('P', %1)"_s << 1;
    QTest::newRow("with an account group")
        << u"insert into ASSOCIADO_CONTA_GRP (GRP_A_DSC, GRP_A_TIP, ACD_I_COD) values ('G', 'C', %1)"_s << 1;
    QTest::newRow("with an entry")
        << u"insert into ASSOCIADO_PAGAMENTO (PAG_A_DSC, PAG_A_STS, ACD_I_COD) values ('E', 'A', %1)"_s << 1;
    QTest::newRow("with a negative-list registration")
        // A member registers its own partners only.
        << u"insert into PARCEIRO (PAR_A_NOM, ACD_I_COD) values ('P', %1);"
           "insert into PARCEIRO_NEGATIVA (PNG_A_MOT, PNG_A_NEG, PAR_I_COD, ACD_I_COD) "
           "select 'M', 'N', PAR_I_COD, ACD_I_COD from PARCEIRO where ACD_I_COD = %1"_s
        << 1;
    // The member has only the contact and user that newMember made, so the deletion proceeds and
    // returns 0.
    QTest::newRow("with contacts and users only") << QString() << 0;
}

void tst_schema::memberDeletion()
{
    QFETCH(QString, dependent);
    QFETCH(int, expected);

    const qint32 member = newMember();
    // Split on ';' so the two-statement row runs one statement at a time. arg fills every %1 with
    // the member.
    for (const QString &statement : dependent.split(u';', Qt::SkipEmptyParts))
        exec(statement.arg(member));
    const QString owned = QStringLiteral("ACD_I_COD = %1").arg(member);

    // 0 means deleted and 1 refused, as the data rows set.
    QCOMPARE(status(u"ASSOCIADO_DEL"_s, member), expected);

    // On deletion the member's contacts and users go with it. On refusal the one of each that
    // newMember made remain.
    const int left = expected == 0 ? 0 : 1;
    QCOMPARE(count(u"ASSOCIADO"_s, owned), left);
    QCOMPARE(count(u"ASSOCIADO_CONTATO"_s, owned), left);
    QCOMPARE(count(u"ASSOCIADO_USUARIO"_s, owned), left);
}

void tst_schema::partnerDeletion_data()
{
    QTest::addColumn<QString>("dependent"); // %1: the partner, %2: its member
    QTest::addColumn<int>("expected");

    QTest::newRow("with an open entry")
        << u"insert into ASSOCIADO_PAGAMENTO (PAG_A_STS, PAR_I_COD, ACD_I_COD) values ('A', %1, %2)"_s << 1;
    QTest::newRow("with a settled entry")
        << u"insert into ASSOCIADO_PAGAMENTO (PAG_A_STS, PAG_D_PAG, PAR_I_COD, ACD_I_COD) "
           "values ('B', current_date, %1, %2)"_s
        << 1;
    QTest::newRow("with a standing registration")
        << u"insert into PARCEIRO_NEGATIVA (PNG_A_NEG, PAR_I_COD, ACD_I_COD) values ('S', %1, %2)"_s << 1;
    QTest::newRow("with a withdrawn registration")
        << u"insert into PARCEIRO_NEGATIVA (PNG_A_NEG, PNG_D_RET, PAR_I_COD, ACD_I_COD) "
           "values ('N', current_timestamp, %1, %2)"_s
        << 1;
    QTest::newRow("with contacts only") << QString() << 0;
}

void tst_schema::partnerDeletion()
{
    QFETCH(QString, dependent);
    QFETCH(int, expected);

    const qint32 partner = newPartner(m_member);
    // arg(partner) fills %1 and arg(m_member) fills %2.
    if (!dependent.isEmpty())
        exec(dependent.arg(partner).arg(m_member));
    const QString owned = QStringLiteral("PAR_I_COD = %1").arg(partner);

    // Even a withdrawn registration or a settled entry blocks the deletion.
    QCOMPARE(status(u"PARCEIRO_DEL"_s, partner), expected);

    const int left = expected == 0 ? 0 : 1;
    QCOMPARE(count(u"PARCEIRO"_s, owned), left);
    QCOMPARE(count(u"PARCEIRO_CONTATO"_s, owned), left);
}

void tst_schema::groupAndAccountDeletion_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("dependent"); // %1: the group, %2: the account
    QTest::addColumn<int>("expected");

    // For the group rows the dependent column only says whether the group gets an account. For the
    // account rows it is the status of the entry put on the account.
    QTest::newRow("group with an account") << u"CONTA_GRP_DEL"_s << u"account"_s << 1;
    QTest::newRow("empty group") << u"CONTA_GRP_DEL"_s << QString() << 0;
    QTest::newRow("account with an open entry") << u"CONTA_DEL"_s << u"A"_s << 1;
    QTest::newRow("account with a settled entry") << u"CONTA_DEL"_s << u"B"_s << 1;
    QTest::newRow("account without entries") << u"CONTA_DEL"_s << QString() << 0;
}

void tst_schema::groupAndAccountDeletion()
{
    QFETCH(QString, procedure);
    QFETCH(QString, dependent);
    QFETCH(int, expected);

    const qint32 group = newGroup(m_member, u"D"_s);
    const bool ofGroup = procedure == u"CONTA_GRP_DEL"_s;
    qint32 account = 0;
    // Account rows always get an account. Group rows get one only when the row asks for it.
    if (!ofGroup || !dependent.isEmpty())
        account = newAccount(group);
    if (!ofGroup && !dependent.isEmpty())
        exec(QStringLiteral("insert into ASSOCIADO_PAGAMENTO (PAG_A_STS, CON_I_COD, ACD_I_COD) values ('%1', %2, %3)")
                 .arg(dependent)
                 .arg(account)
                 .arg(m_member));

    const qint32 target = ofGroup ? group : account;
    // 0 deleted, 1 refused, as the data rows set.
    QCOMPARE(status(procedure, target), expected);

    const QString table = ofGroup ? u"ASSOCIADO_CONTA_GRP"_s : u"ASSOCIADO_CONTA"_s;
    const QString key = ofGroup ? u"GRP_I_COD"_s : u"CON_I_COD"_s;
    // The row is gone after a deletion and still there after a refusal.
    QCOMPARE(count(table, QStringLiteral("%1 = %2").arg(key).arg(target)), expected == 0 ? 0 : 1);
}

void tst_schema::plainDeletionsRefuseAMissingKey_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::newRow("member") << u"ASSOCIADO_DEL"_s;
    QTest::newRow("partner") << u"PARCEIRO_DEL"_s;
    QTest::newRow("account group") << u"CONTA_GRP_DEL"_s;
    QTest::newRow("account") << u"CONTA_DEL"_s;
}

void tst_schema::plainDeletionsRefuseAMissingKey()
{
    // Nothing was deleted, so the caller must not hear "deleted" (0).
    QFETCH(QString, procedure);
    // Any value but 0 is accepted, since only "deleted" would mislead the caller.
    QVERIFY(status(procedure, 987654) != 0);
}

void tst_schema::entryDeletionOnlyTakesOpenEntries_data()
{
    QTest::addColumn<QString>("state"); // "A", "B" or "missing"
    QTest::addColumn<bool>("deleted");

    QTest::newRow("open") << u"A"_s << true;
    QTest::newRow("settled") << u"B"_s << false;
    QTest::newRow("missing") << u"missing"_s << false;
}

void tst_schema::entryDeletionOnlyTakesOpenEntries()
{
    QFETCH(QString, state);
    QFETCH(bool, deleted);

    qint32 id = 987654;
    if (state != u"missing"_s) {
        // Settling all 100 of 100 makes a settled entry with no rest.
        id = newOpenEntry(m_member, m_account, 100.0);
        if (state == u"B"_s)
            settle(id, 100.0, 0.0, 100.0);
    }

    // Success is a value above 0 here, unlike the other deletions.
    const int answer = status(u"ACD_PAGAMENTO_DEL"_s, id);
    if (deleted)
        QVERIFY(answer > 0);
    else
        QCOMPARE(answer, 0);
    // Only an open entry is removed. A settled one stays.
    QCOMPARE(entry(id).found, state != u"missing"_s && !deleted);
}

// ---------------------------------------------------------------------------
// settlement and reversal

void tst_schema::settlementCarriesTheUnpaidRest_data()
{
    QTest::addColumn<double>("due");
    QTest::addColumn<double>("adjustment"); // interest and fees > 0, discount < 0
    QTest::addColumn<double>("paid");
    QTest::addColumn<double>("rest"); // 0: no rest entry

    // The rest is due + adjustment − paid when above 0. E.g. 100 + 12.5 − 60 = 52.5, 100 − 10 − 60
    // = 30, 100 − 120 gives no rest, and 150.1 − 150.09 gives 0.01 after rounding to cents.
    QTest::newRow("paid in full") << 100.0 << 0.0 << 100.0 << 0.0;
    QTest::newRow("partly paid") << 100.0 << 0.0 << 60.0 << 40.0;
    QTest::newRow("interest, partly paid") << 100.0 << 12.5 << 60.0 << 52.5;
    QTest::newRow("interest, paid in full") << 100.0 << 12.5 << 112.5 << 0.0;
    QTest::newRow("discount, paid in full") << 100.0 << -10.0 << 90.0 << 0.0;
    QTest::newRow("discount, partly paid") << 100.0 << -10.0 << 60.0 << 30.0;
    QTest::newRow("paid more than due") << 100.0 << 0.0 << 120.0 << 0.0;
    QTest::newRow("short by one cent") << 150.1 << 0.0 << 150.09 << 0.01;
}

void tst_schema::settlementCarriesTheUnpaidRest()
{
    QFETCH(double, due);
    QFETCH(double, adjustment);
    QFETCH(double, paid);
    QFETCH(double, rest);

    const qint32 id = newOpenEntry(m_member, m_account, due);
    settle(id, due, adjustment, paid);

    const Entry settled = entry(id);
    QCOMPARE(settled.status, u"B"_s);
    QVERIFY(!settled.payDateNull);
    QCOMPARE(settled.payDate, QDate::currentDate());
    // The settled entry keeps its amount due and records the payment and adjustment as given. The
    // rest goes to a new entry.
    QCOMPARE(settled.paid, paid);
    QCOMPARE(settled.adjustment, adjustment);
    QCOMPARE(settled.amount, due);

    const QString ofThisEntry = QStringLiteral("PAG_I_ORI = %1").arg(id);
    // With no rest, no entry points back at this one through PAG_I_ORI.
    if (rest == 0.0) {
        QCOMPARE(count(u"ASSOCIADO_PAGAMENTO"_s, ofThisEntry), 0);
        return;
    }
    QCOMPARE(count(u"ASSOCIADO_PAGAMENTO"_s, ofThisEntry), 1);

    // The rest is a new open entry of the same debt, rounded to cents.
    FbStatement read(
        *m_connection,
        QStringLiteral(
            "select r.PAG_I_COD, r.PAG_A_STS, r.PAG_D_PAG, r.PAG_N_PAG, r.PAG_N_DIV, r.PAG_N_DA, "
            "iif(r.FPG_I_COD = o.FPG_I_COD and r.CON_I_COD = o.CON_I_COD and r.PAG_A_DSC = o.PAG_A_DSC "
            "and r.PAG_I_PAR = o.PAG_I_PAR and r.PAG_I_TPAR = o.PAG_I_TPAR and r.PAG_D_DIV = o.PAG_D_DIV "
            "and r.PAG_D_VNC = o.PAG_D_VNC and r.PAR_I_COD = o.PAR_I_COD and r.ACD_I_COD = o.ACD_I_COD, 1, 0) as SAME "
            "from ASSOCIADO_PAGAMENTO r join ASSOCIADO_PAGAMENTO o on o.PAG_I_COD = r.PAG_I_ORI "
            "where r.PAG_I_ORI = :ID"));
    read.bindInteger(u"ID", id);
    auto row = read.open();
    QVERIFY(row->next());
    // The rest's key is drawn after the origin's, so it is higher.
    QVERIFY(row->integer(u"PAG_I_COD") > id);
    QCOMPARE(row->text(u"PAG_A_STS"), u"A"_s);
    QVERIFY(row->isNull(u"PAG_D_PAG"));
    QCOMPARE(row->number(u"PAG_N_PAG"), 0.0);
    QCOMPARE(row->number(u"PAG_N_DIV"), rest);
    QCOMPARE(row->number(u"PAG_N_DA"), 0.0);
    // SAME is 1 when method, account, description, installments, dates, partner and member all
    // equal the origin's.
    QCOMPARE(row->integer(u"SAME"), 1);
}

void tst_schema::settlementRefusalsAreErrorsAndChangeNothing_data()
{
    QTest::addColumn<QString>("state"); // "A", "B" or "missing"
    QTest::addColumn<double>("paid");

    QTest::newRow("already settled") << u"B"_s << 50.0;
    QTest::newRow("no such entry") << u"missing"_s << 50.0;
    QTest::newRow("nothing paid") << u"A"_s << 0.0;
    QTest::newRow("negative amount paid") << u"A"_s << -5.0;
    // Amounts are whole cents: the caller rounds, the schema refuses the rest.
    QTest::newRow("a fraction of a cent paid") << u"A"_s << 99.996;
    // 0.1 + 0.2 is 0.30000000000000004 in a double, not a whole number of cents.
    QTest::newRow("a floating-point sum paid") << u"A"_s << 0.1 + 0.2;
}

void tst_schema::settlementRefusalsAreErrorsAndChangeNothing()
{
    QFETCH(QString, state);
    QFETCH(double, paid);

    qint32 id = 987654;
    if (state != u"missing"_s) {
        id = newOpenEntry(m_member, m_account, 100.0);
        if (state == u"B"_s)
            settle(id, 100.0, 0.0, 70.0);
    }
    const Entry before = entry(id);
    // Counted over the whole table to show that a refused settlement inserts no rest.
    const int entries = count(u"ASSOCIADO_PAGAMENTO"_s, u"1 = 1"_s);

    // The settlement has no status to answer with: a refusal must be an
    // error, or the caller would count it as done.
    QVERIFY_THROWS_EXCEPTION(FbError, settle(id, 100.0, 0.0, paid));

    const Entry after = entry(id);
    QCOMPARE(after.found, before.found);
    QCOMPARE(after.status, before.status);
    QCOMPARE(after.paid, before.paid);
    QCOMPARE(count(u"ASSOCIADO_PAGAMENTO"_s, u"1 = 1"_s), entries);
}

void tst_schema::reversalReopensTheEntryAndDropsItsRest()
{
    const qint32 id = newOpenEntry(m_member, m_account, 200.0);
    // 200 + 5 − 80 leaves a rest of 125.
    settle(id, 200.0, 5.0, 80.0);
    QCOMPARE(count(u"ASSOCIADO_PAGAMENTO"_s, QStringLiteral("PAG_I_ORI = %1").arg(id)), 1);

    // 0 here means the reversal was done.
    QCOMPARE(status(u"ACD_ESTORNA_PAG"_s, id), 0);

    const Entry reopened = entry(id);
    QCOMPARE(reopened.status, u"A"_s);
    QVERIFY(reopened.payDateNull);
    QCOMPARE(reopened.paid, 0.0);
    QCOMPARE(reopened.amount, 200.0);
    // The reversal deleted the rest entry.
    QCOMPARE(count(u"ASSOCIADO_PAGAMENTO"_s, QStringLiteral("PAG_I_ORI = %1").arg(id)), 0);

    // Settled again, it gets a fresh rest from the new amounts.
    settle(id, 200.0, 0.0, 150.0);
    // 200 − 150 = 50.
    QCOMPARE(number(QStringLiteral("select PAG_N_DIV from ASSOCIADO_PAGAMENTO where PAG_I_ORI = %1").arg(id)), 50.0);
}

void tst_schema::reversalWaitsForTheRestToBeReversedFirst()
{
    const qint32 id = newOpenEntry(m_member, m_account, 300.0);
    // 300 − 100 leaves a rest of 200.
    settle(id, 300.0, 0.0, 100.0);
    const qint32 rest
        = integer(QStringLiteral("select PAG_I_COD from ASSOCIADO_PAGAMENTO where PAG_I_ORI = %1").arg(id));
    // 200 − 50 leaves a rest of 150, the rest of the rest.
    settle(rest, 200.0, 0.0, 50.0);
    const qint32 restOfRest
        = integer(QStringLiteral("select PAG_I_COD from ASSOCIADO_PAGAMENTO where PAG_I_ORI = %1").arg(rest));
    QVERIFY(restOfRest > 0);

    // Refused with the key of the entry to reverse first; nothing changes.
    QCOMPARE(status(u"ACD_ESTORNA_PAG"_s, id), rest);
    QCOMPARE(entry(id).status, u"B"_s);
    QCOMPARE(entry(rest).status, u"B"_s);
    QVERIFY(entry(restOfRest).found);

    // The rest can be reversed because its own rest is still open. That rest is deleted and the
    // rest reopens.
    QCOMPARE(status(u"ACD_ESTORNA_PAG"_s, rest), 0);
    QVERIFY(!entry(restOfRest).found);
    QCOMPARE(entry(rest).status, u"A"_s);

    // Now the origin reverses, which deletes the reopened rest.
    QCOMPARE(status(u"ACD_ESTORNA_PAG"_s, id), 0);
    QVERIFY(!entry(rest).found);
    QCOMPARE(entry(id).status, u"A"_s);
}

void tst_schema::reversalOfAnEntryThatIsNotSettledChangesNothing_data()
{
    QTest::addColumn<bool>("exists");
    QTest::newRow("open entry") << true;
    QTest::newRow("no such entry") << false;
}

void tst_schema::reversalOfAnEntryThatIsNotSettledChangesNothing()
{
    QFETCH(bool, exists);
    const qint32 id = exists ? newOpenEntry(m_member, m_account, 40.0) : 987654;
    const int entries = count(u"ASSOCIADO_PAGAMENTO"_s, u"1 = 1"_s);

    // Not above 0: the caller must not ask for another reversal first.
    QVERIFY(status(u"ACD_ESTORNA_PAG"_s, id) <= 0);

    QCOMPARE(count(u"ASSOCIADO_PAGAMENTO"_s, u"1 = 1"_s), entries);
    if (exists) {
        QCOMPARE(entry(id).status, u"A"_s);
        QCOMPARE(entry(id).amount, 40.0);
    }
}

// ---------------------------------------------------------------------------
// result statements

void tst_schema::buildResultFixture()
{
    // For the period of March 2024: credit groups VENDAS and SERVIÇOS,
    // debit groups FORNECEDORES and ALUGUEL, and movement that must stay out.
    m_reportMember = newMember();
    m_emptyMember = newMember();
    // Short name for the member that owns the fixture's entries.
    const qint32 fixture = m_reportMember;
    const qint32 sales = newAccount(insert(
        QStringLiteral("insert into ASSOCIADO_CONTA_GRP (GRP_A_DSC, GRP_A_TIP, ACD_I_COD) values ('VENDAS', 'C', %1) "
                       "returning GRP_I_COD")
            .arg(fixture)));
    const qint32 services = newAccount(insert(
        QStringLiteral("insert into ASSOCIADO_CONTA_GRP (GRP_A_DSC, GRP_A_TIP, ACD_I_COD) values ('SERVIÇOS', 'C', %1) "
                       "returning GRP_I_COD")
            .arg(fixture)));
    const qint32 suppliers = newAccount(
        insert(QStringLiteral(
                   "insert into ASSOCIADO_CONTA_GRP (GRP_A_DSC, GRP_A_TIP, ACD_I_COD) values ('FORNECEDORES', 'D', %1) "
                   "returning GRP_I_COD")
                   .arg(fixture)));
    const qint32 rent = newAccount(insert(
        QStringLiteral("insert into ASSOCIADO_CONTA_GRP (GRP_A_DSC, GRP_A_TIP, ACD_I_COD) values ('ALUGUEL', 'D', %1) "
                       "returning GRP_I_COD")
            .arg(fixture)));
    const qint32 otherKind = newAccount(insert(
        QStringLiteral(
            "insert into ASSOCIADO_CONTA_GRP (GRP_A_DSC, GRP_A_TIP, ACD_I_COD) values ('TRANSFERÊNCIAS', 'X', %1) "
            "returning GRP_I_COD")
            .arg(fixture)));
    // An account on a group of m_member, for an entry that belongs to another member.
    const qint32 otherMember = newAccount(newGroup(m_member, u"C"_s));

    FbStatement add(
        *m_connection,
        QStringLiteral(
            "insert into ASSOCIADO_PAGAMENTO (CON_I_COD, PAG_D_DIV, PAG_N_DIV, PAG_A_STS, PAG_D_PAG, PAG_N_PAG, "
            "ACD_I_COD, PAG_I_ORI) values (:CON, :DIV, :VAL, :STS, :PAG, :PAGO, :ACD, :ORI) returning PAG_I_COD"));
    // An entry is settled ('B') exactly when it has a payment date, and open ('A') otherwise.
    // Owner 0 means the fixture member, and origin 0 is bound by bindKey as no origin.
    const auto post = [&](qint32 account, QDate posted, double amount, QDate paidOn = QDate(), double paid = 0.0,
                          qint32 origin = 0, qint32 owner = 0) {
        add.bindInteger(u"CON", account);
        add.bindDate(u"DIV", DateTime::fromDate(posted));
        add.bindFloat(u"VAL", amount);
        add.bindText(u"STS", paidOn.isValid() ? u"B"_s : u"A"_s);
        if (paidOn.isValid())
            add.bindDate(u"PAG", DateTime::fromDate(paidOn));
        else
            add.bindNull(u"PAG");
        add.bindFloat(u"PAGO", paid);
        add.bindInteger(u"ACD", owner ? owner : fixture);
        add.bindKey(u"ORI", origin);
        add.execute();
        return add.output().integerAt(0);
    };

    // Sales: the first and the last day of March count, the day before
    // March only for the payment it received in March.
    post(sales, QDate(2024, 3, 1), 1000.0, QDate(2024, 3, 5), 1000.0);
    const qint32 partial = post(sales, QDate(2024, 3, 31), 500.0, QDate(2024, 3, 31), 300.0);
    // The rest of partial's 500, its 200 unpaid, posted on 31 March and paid on 2 April.
    post(sales, QDate(2024, 3, 31), 200.0, QDate(2024, 4, 2), 200.0, partial); // its rest, paid in April
    post(sales, QDate(2024, 2, 29), 300.0, QDate(2024, 3, 1), 300.0);
    // Services: only after March.
    post(services, QDate(2024, 4, 1), 200.0);
    // Suppliers: one paid with interest, two still open (March, May).
    post(suppliers, QDate(2024, 3, 10), 600.0, QDate(2024, 3, 15), 612.34);
    post(suppliers, QDate(2024, 3, 20), 150.10);
    post(suppliers, QDate(2024, 5, 10), 80.0);
    // Rent: amounts whose floating-point sum is not exactly 0.3.
    post(rent, QDate(2024, 3, 5), 0.1, QDate(2024, 3, 6), 0.1);
    post(rent, QDate(2024, 3, 5), 0.2, QDate(2024, 3, 6), 0.2);
    // Left out: no account, a group that is neither credit nor debit,
    // and another member's group.
    post(0, QDate(2024, 3, 10), 77.0, QDate(2024, 3, 10), 77.0);
    // Group type 'X' is neither 'C' nor 'D'.
    post(otherKind, QDate(2024, 3, 10), 50.0, QDate(2024, 3, 10), 50.0);
    // Owner m_member puts this entry outside the fixture member.
    post(otherMember, QDate(2024, 3, 10), 999.0, QDate(2024, 3, 10), 999.0, 0, m_member);
}

void tst_schema::resultStatements_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("member"); // "fixture" or "empty"
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QStringList>("lines"); // caption|value|percentage

    const QDate march1(2024, 3, 1), march31(2024, 3, 31);

    // By posting date and amount posted, whatever the status; the rest of a
    // partial settlement is already in its origin's amount.
    QTest::newRow("operational, March") << u"dre_op"_s << u"fixture"_s << march1 << march31
                                        << QStringList{u"SERVIÇOS|0.00|0.0"_s, u"VENDAS|1500.00|100.0"_s,
                                                       u"ALUGUEL|-0.30|0.0"_s, u"FORNECEDORES|-750.10|-50.0"_s,
                                                       u"RESULTADO|749.60|50.0"_s};
    // By payment date and amount paid, settled entries only, rests included.
    QTest::newRow("financial, March") << u"dre_fi"_s << u"fixture"_s << march1 << march31
                                      << QStringList{u"SERVIÇOS|0.00|0.0"_s, u"VENDAS|1600.00|100.0"_s,
                                                     u"ALUGUEL|-0.30|0.0"_s, u"FORNECEDORES|-612.34|-38.3"_s,
                                                     u"RESULTADO|987.36|61.7"_s};
    // Only the rest paid on 2 April falls in April. SERVIÇOS's April entry is still open, so it
    // counts 0 here.
    QTest::newRow("financial, April") << u"dre_fi"_s << u"fixture"_s << QDate(2024, 4, 1) << QDate(2024, 4, 30)
                                      << QStringList{u"SERVIÇOS|0.00|0.0"_s, u"VENDAS|200.00|100.0"_s,
                                                     u"ALUGUEL|0.00|0.0"_s, u"FORNECEDORES|0.00|0.0"_s,
                                                     u"RESULTADO|200.00|100.0"_s};
    // No credits: every percentage is 0 rather than a division by zero.
    QTest::newRow("operational, debits only")
        << u"dre_op"_s << u"fixture"_s << QDate(2024, 5, 1) << QDate(2024, 5, 31)
        << QStringList{u"SERVIÇOS|0.00|0.0"_s, u"VENDAS|0.00|0.0"_s, u"ALUGUEL|0.00|0.0"_s,
                       u"FORNECEDORES|-80.00|0.0"_s, u"RESULTADO|-80.00|0.0"_s};
    // A member without groups gets only the RESULTADO line.
    QTest::newRow("member without groups")
        << u"dre_op"_s << u"empty"_s << march1 << march31 << QStringList{u"RESULTADO|0.00|0.0"_s};
}

void tst_schema::resultStatements()
{
    QFETCH(QString, procedure);
    QFETCH(QString, member);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(QStringList, lines);

    // The procedure is selected from like a table, with member, first day and last day as inputs.
    FbStatement report(*m_connection, QStringLiteral("select d.* from %1(:iACD, :dtIn, :dtFi) d").arg(procedure));
    // Any member value but "fixture" selects the member without groups.
    report.bindInteger(u"iACD", member == u"fixture"_s ? m_reportMember : m_emptyMember);
    report.bindDate(u"dtIn", DateTime::fromDate(first));
    report.bindDate(u"dtFi", DateTime::fromDate(last));
    QStringList got;
    auto rows = report.open();
    while (rows->next()) {
        // The value is formatted with 2 decimals and the percentage with 1, so 49.97 compares as
        // "50.0".
        got << QStringLiteral("%1|%2|%3")
                   .arg(rows->text(u"DESCRICAO"), QString::number(rows->number(u"VALOR"), 'f', 2),
                        QString::number(rows->number(u"PORC"), 'f', 1));
    }
    QCOMPARE(got, lines);
}

QTEST_GUILESS_MAIN(tst_schema)
#include "tst_schema.moc"
