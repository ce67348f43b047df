// Account groups, accounts, entries, settlement and its reversal, and the two
// result statements, against a real database built from our schema.

#include "DataModules.h"
#include "FbStatement.h"
#include "MemberInWork.h"
#include "MessageRecorder.h"
#include "Session.h"
#include "TAcdBaixaPag.h"
#include "TAcdPagamento.h"
#include "TConta.h"
#include "TContaGrupo.h"
#include "TListaAcdBaixaPag.h"
#include "TListaAcdPagamento.h"
#include "TListaConta.h"
#include "TListaContaGrupo.h"
#include "TListaDRE.h"
#include "TListaFormaPagto.h"
#include "TestDatabase.h"
#include "uDM.h"

#include <QTest>

namespace {

// Builds a DateTime from a calendar date, so the test data can state dates as year, month and day.
DateTime day(int y, int m, int d)
{
    return DateTime::fromDate(QDate(y, m, d));
}

// One expected row of a result statement: its description, its signed value and its percentage.
struct DreLine
{
    QString descricao;
    // Credits are positive and debits negative; RESULTADO is credits plus debits.
    double valor;
    // The share of the value in total credits, to one decimal; 250 of 1950 is 12.8.
    double porc;
};
using DreLines = QList<DreLine>;

// The text every entry search starts with, up to the status value.
const QString entryQuery = QStringLiteral(
    "select ap.pag_i_cod, ap.fpg_i_cod, fp.fpg_a_dsc, ap.con_i_cod, ap.pag_a_dsc, ap.pag_i_par, ap.pag_i_tpar, "
    "ap.pag_d_div, ap.pag_n_div, ap.pag_d_vnc, ap.pag_d_pag, ap.pag_n_pag, ap.pag_a_sts, ap.par_i_cod, p.par_a_nom, "
    "ap.acd_i_cod, ac.grp_i_cod, ac.con_a_dsc, g.grp_a_dsc, g.grp_a_tip, ap.pag_n_da, ap.pag_i_ver from "
    "ASSOCIADO_PAGAMENTO ap "
    "left join pagamento_fpg fp on (fp.fpg_i_cod = ap.fpg_i_cod) left join parceiro p on (p.par_i_cod = ap.par_i_cod) "
    "left join associado_conta ac on (ac.con_i_cod = ap.con_i_cod) left join associado_conta_grp g on "
    "(g.grp_i_cod = ac.grp_i_cod) where (ap.pag_a_sts = ");

// Each member keeps the rows of one area, so no test sees another's writes:
// 10 readers and search, 20 nothing, 30 result statements, 40 deletions,
// 50 upserts, 60 settlements.
const char *const fixture = R"(
insert into ASSOCIACAO (ASS_I_COD, ASS_A_CNPJ, ASS_A_NOM, ASS_A_ABL) values (1, '11222333000181', 'ASSOCIAÇÃO', 'S');
insert into ASSOCIADO (ACD_I_COD, ACD_A_NOM, ASS_I_COD) values (10, 'LOJA', 1);
insert into ASSOCIADO (ACD_I_COD, ACD_A_NOM, ASS_I_COD) values (20, 'SEM CONTAS', 1);
insert into ASSOCIADO (ACD_I_COD, ACD_A_NOM, ASS_I_COD) values (30, 'RESULTADO', 1);
insert into ASSOCIADO (ACD_I_COD, ACD_A_NOM, ASS_I_COD) values (40, 'EXCLUSÕES', 1);
insert into ASSOCIADO (ACD_I_COD, ACD_A_NOM, ASS_I_COD) values (50, 'GRAVAÇÕES', 1);
insert into ASSOCIADO (ACD_I_COD, ACD_A_NOM, ASS_I_COD) values (60, 'BAIXAS', 1);
insert into PARCEIRO (PAR_I_COD, PAR_A_NOM, ACD_I_COD) values (100, 'MERCADO CENTRAL', 10);
insert into PARCEIRO (PAR_I_COD, PAR_A_NOM, ACD_I_COD) values (101, 'IMOBILIÁRIA', 10);

insert into ASSOCIADO_CONTA_GRP (GRP_I_COD, GRP_A_DSC, GRP_A_TIP, ACD_I_COD) values (1, 'VENDAS', 'C', 10);
insert into ASSOCIADO_CONTA_GRP (GRP_I_COD, GRP_A_DSC, GRP_A_TIP, ACD_I_COD) values (2, 'DESPESAS', 'D', 10);
insert into ASSOCIADO_CONTA (CON_I_COD, CON_A_DSC, GRP_I_COD) values (11, 'VENDAS À VISTA', 1);
insert into ASSOCIADO_CONTA (CON_I_COD, CON_A_DSC, GRP_I_COD) values (12, 'ALUGUEL', 2);
insert into ASSOCIADO_CONTA (CON_I_COD, CON_A_DSC, GRP_I_COD) values (13, 'ENERGIA', 2);
insert into ASSOCIADO_CONTA (CON_I_COD, CON_A_DSC, GRP_I_COD) values (14, 'SEM GRUPO', null);

insert into ASSOCIADO_PAGAMENTO (PAG_I_COD, FPG_I_COD, CON_I_COD, PAG_A_DSC, PAG_I_PAR, PAG_I_TPAR, PAG_D_DIV,
    PAG_N_DIV, PAG_D_VNC, PAG_D_PAG, PAG_N_PAG, PAG_A_STS, PAR_I_COD, ACD_I_COD, PAG_N_DA)
values (1001, 1, 11, 'VENDA BALCÃO', 1, 1, '2019-03-01', 150, '2019-03-10', null, 0, 'A', 100, 10, 2.5);
insert into ASSOCIADO_PAGAMENTO (PAG_I_COD, FPG_I_COD, CON_I_COD, PAG_A_DSC, PAG_I_PAR, PAG_I_TPAR, PAG_D_DIV,
    PAG_N_DIV, PAG_D_VNC, PAG_D_PAG, PAG_N_PAG, PAG_A_STS, PAR_I_COD, ACD_I_COD, PAG_N_DA)
values (1002, 3, 12, 'ALUGUEL MARÇO', 1, 1, '2019-03-05', 2000, '2019-03-31', null, 0, 'A', 101, 10, 0);
insert into ASSOCIADO_PAGAMENTO (PAG_I_COD, FPG_I_COD, CON_I_COD, PAG_A_DSC, PAG_I_PAR, PAG_I_TPAR, PAG_D_DIV,
    PAG_N_DIV, PAG_D_VNC, PAG_D_PAG, PAG_N_PAG, PAG_A_STS, PAR_I_COD, ACD_I_COD, PAG_N_DA)
values (1003, 0, 13, 'CONTA DE LUZ', 1, 1, '2019-02-20', 300, '2019-04-05', null, 0, 'A', 0, 10, 0);
insert into ASSOCIADO_PAGAMENTO (PAG_I_COD, FPG_I_COD, CON_I_COD, PAG_A_DSC, PAG_I_PAR, PAG_I_TPAR, PAG_D_DIV,
    PAG_N_DIV, PAG_D_VNC, PAG_D_PAG, PAG_N_PAG, PAG_A_STS, PAR_I_COD, ACD_I_COD, PAG_N_DA)
values (1004, 1, 11, 'VENDA PRAZO', 1, 1, '2019-03-02', 500, '2019-03-15', '2019-03-15', 500, 'B', 100, 10, 0);

insert into ASSOCIADO_CONTA_GRP (GRP_I_COD, GRP_A_DSC, GRP_A_TIP, ACD_I_COD) values (31, 'VENDAS', 'C', 30);
insert into ASSOCIADO_CONTA_GRP (GRP_I_COD, GRP_A_DSC, GRP_A_TIP, ACD_I_COD) values (32, 'SERVIÇOS', 'C', 30);
insert into ASSOCIADO_CONTA_GRP (GRP_I_COD, GRP_A_DSC, GRP_A_TIP, ACD_I_COD) values (33, 'OUTRAS RECEITAS', 'C', 30);
insert into ASSOCIADO_CONTA_GRP (GRP_I_COD, GRP_A_DSC, GRP_A_TIP, ACD_I_COD) values (34, 'ALUGUEL', 'D', 30);
insert into ASSOCIADO_CONTA_GRP (GRP_I_COD, GRP_A_DSC, GRP_A_TIP, ACD_I_COD) values (35, 'SALÁRIOS', 'D', 30);
insert into ASSOCIADO_CONTA (CON_I_COD, CON_A_DSC, GRP_I_COD) values (311, 'BALCÃO', 31);
insert into ASSOCIADO_CONTA (CON_I_COD, CON_A_DSC, GRP_I_COD) values (321, 'MANUTENÇÃO', 32);
insert into ASSOCIADO_CONTA (CON_I_COD, CON_A_DSC, GRP_I_COD) values (331, 'LOJA', 34);
insert into ASSOCIADO_CONTA (CON_I_COD, CON_A_DSC, GRP_I_COD) values (341, 'FOLHA', 35);
insert into ASSOCIADO_PAGAMENTO (PAG_I_COD, CON_I_COD, PAG_A_DSC, PAG_D_DIV, PAG_N_DIV, PAG_D_PAG, PAG_N_PAG,
    PAG_A_STS, ACD_I_COD, PAG_N_DA, PAG_I_ORI) values (3001, 311, 'E1', '2024-03-05', 1000, '2024-03-10', 1000, 'B', 30, 0, null);
insert into ASSOCIADO_PAGAMENTO (PAG_I_COD, CON_I_COD, PAG_A_DSC, PAG_D_DIV, PAG_N_DIV, PAG_D_PAG, PAG_N_PAG,
    PAG_A_STS, ACD_I_COD, PAG_N_DA, PAG_I_ORI) values (3002, 311, 'E2', '2024-03-20', 500, null, 0, 'A', 30, 0, null);
insert into ASSOCIADO_PAGAMENTO (PAG_I_COD, CON_I_COD, PAG_A_DSC, PAG_D_DIV, PAG_N_DIV, PAG_D_PAG, PAG_N_PAG,
    PAG_A_STS, ACD_I_COD, PAG_N_DA, PAG_I_ORI) values (3003, 311, 'E3', '2024-02-25', 300, '2024-03-02', 300, 'B', 30, 0, null);
insert into ASSOCIADO_PAGAMENTO (PAG_I_COD, CON_I_COD, PAG_A_DSC, PAG_D_DIV, PAG_N_DIV, PAG_D_PAG, PAG_N_PAG,
    PAG_A_STS, ACD_I_COD, PAG_N_DA, PAG_I_ORI) values (3004, 311, 'E4', '2024-04-15', 200, null, 0, 'A', 30, 0, null);
insert into ASSOCIADO_PAGAMENTO (PAG_I_COD, CON_I_COD, PAG_A_DSC, PAG_D_DIV, PAG_N_DIV, PAG_D_PAG, PAG_N_PAG,
    PAG_A_STS, ACD_I_COD, PAG_N_DA, PAG_I_ORI) values (3005, 321, 'E5', '2024-03-10', 250, '2024-04-05', 250, 'B', 30, 0, null);
insert into ASSOCIADO_PAGAMENTO (PAG_I_COD, CON_I_COD, PAG_A_DSC, PAG_D_DIV, PAG_N_DIV, PAG_D_PAG, PAG_N_PAG,
    PAG_A_STS, ACD_I_COD, PAG_N_DA, PAG_I_ORI) values (3006, 331, 'E6', '2024-03-01', 400, '2024-03-01', 400, 'B', 30, 0, null);
insert into ASSOCIADO_PAGAMENTO (PAG_I_COD, CON_I_COD, PAG_A_DSC, PAG_D_DIV, PAG_N_DIV, PAG_D_PAG, PAG_N_PAG,
    PAG_A_STS, ACD_I_COD, PAG_N_DA, PAG_I_ORI) values (3007, 331, 'E7', '2024-03-31', 100, null, 0, 'A', 30, 0, null);
insert into ASSOCIADO_PAGAMENTO (PAG_I_COD, CON_I_COD, PAG_A_DSC, PAG_D_DIV, PAG_N_DIV, PAG_D_PAG, PAG_N_PAG,
    PAG_A_STS, ACD_I_COD, PAG_N_DA, PAG_I_ORI) values (3008, 341, 'E8', '2024-03-15', 600, '2024-03-31', 600, 'B', 30, 0, null);
insert into ASSOCIADO_PAGAMENTO (PAG_I_COD, CON_I_COD, PAG_A_DSC, PAG_D_DIV, PAG_N_DIV, PAG_D_PAG, PAG_N_PAG,
    PAG_A_STS, ACD_I_COD, PAG_N_DA, PAG_I_ORI) values (3009, 341, 'E9', '2024-02-28', 150, '2024-04-01', 150, 'B', 30, 0, null);
insert into ASSOCIADO_PAGAMENTO (PAG_I_COD, CON_I_COD, PAG_A_DSC, PAG_D_DIV, PAG_N_DIV, PAG_D_PAG, PAG_N_PAG,
    PAG_A_STS, ACD_I_COD, PAG_N_DA, PAG_I_ORI) values (3010, 311, 'E10', '2024-03-12', 200, '2024-03-12', 100, 'B', 30, 0, null);
insert into ASSOCIADO_PAGAMENTO (PAG_I_COD, CON_I_COD, PAG_A_DSC, PAG_D_DIV, PAG_N_DIV, PAG_D_PAG, PAG_N_PAG,
    PAG_A_STS, ACD_I_COD, PAG_N_DA, PAG_I_ORI) values (3011, 311, 'E10', '2024-03-12', 100, '2024-03-20', 100, 'B', 30, 0, 3010);

insert into ASSOCIADO_CONTA_GRP (GRP_I_COD, GRP_A_DSC, GRP_A_TIP, ACD_I_COD) values (41, 'COM CONTAS', 'C', 40);
insert into ASSOCIADO_CONTA_GRP (GRP_I_COD, GRP_A_DSC, GRP_A_TIP, ACD_I_COD) values (42, 'VAZIO', 'C', 40);
insert into ASSOCIADO_CONTA (CON_I_COD, CON_A_DSC, GRP_I_COD) values (411, 'COM LANÇAMENTOS', 41);
insert into ASSOCIADO_CONTA (CON_I_COD, CON_A_DSC, GRP_I_COD) values (412, 'SEM LANÇAMENTOS', 41);
insert into ASSOCIADO_PAGAMENTO (PAG_I_COD, CON_I_COD, PAG_A_DSC, PAG_N_DIV, PAG_D_PAG, PAG_N_PAG, PAG_A_STS, ACD_I_COD)
values (4001, 411, 'BAIXADO', 10, '2024-01-10', 10, 'B', 40);
insert into ASSOCIADO_PAGAMENTO (PAG_I_COD, CON_I_COD, PAG_A_DSC, PAG_N_DIV, PAG_D_PAG, PAG_N_PAG, PAG_A_STS, ACD_I_COD)
values (4002, 411, 'ABERTO', 10, null, 0, 'A', 40);

insert into ASSOCIADO_CONTA_GRP (GRP_I_COD, GRP_A_DSC, GRP_A_TIP, ACD_I_COD) values (51, 'GRUPO', 'D', 50);
insert into ASSOCIADO_CONTA (CON_I_COD, CON_A_DSC, GRP_I_COD) values (511, 'CONTA', 51);

insert into ASSOCIADO_CONTA_GRP (GRP_I_COD, GRP_A_DSC, GRP_A_TIP, ACD_I_COD) values (61, 'RECEITAS', 'C', 60);
insert into ASSOCIADO_CONTA (CON_I_COD, CON_A_DSC, GRP_I_COD) values (611, 'MENSALIDADES', 61);
insert into ASSOCIADO_PAGAMENTO (PAG_I_COD, FPG_I_COD, CON_I_COD, PAG_A_DSC, PAG_I_PAR, PAG_I_TPAR, PAG_D_DIV,
    PAG_N_DIV, PAG_D_VNC, PAG_D_PAG, PAG_N_PAG, PAG_A_STS, PAR_I_COD, ACD_I_COD, PAG_N_DA)
select 6000 + n, 1, 611, 'MENSALIDADE ' || n, 1, 1, '2024-05-01', 100, '2024-05-10', null, 0, 'A', 0, 60, 0
  from (select 1 as n from rdb$database union all select 2 from rdb$database union all select 3 from rdb$database
        union all select 4 from rdb$database union all select 5 from rdb$database union all select 6 from rdb$database
        union all select 7 from rdb$database union all select 8 from rdb$database);
update ASSOCIADO_PAGAMENTO set PAG_A_STS = 'B', PAG_D_PAG = '2024-05-05', PAG_N_PAG = 100 where PAG_I_COD = 6005;
insert into ASSOCIADO_PAGAMENTO (PAG_I_COD, FPG_I_COD, CON_I_COD, PAG_A_DSC, PAG_I_PAR, PAG_I_TPAR, PAG_D_DIV,
    PAG_N_DIV, PAG_D_VNC, PAG_D_PAG, PAG_N_PAG, PAG_A_STS, PAR_I_COD, ACD_I_COD, PAG_N_DA)
values (6100, 2, 611, 'PARCELA 1/3', 1, 3, '2024-05-01', 100, '2024-06-10', null, 0, 'A', 0, 60, 0);

-- Another member whose entries have the same shape as those of 10: a search
-- never shows them to 10. (An entry of 70 under an account or partner of 10
-- is refused by the schema.)
insert into ASSOCIADO (ACD_I_COD, ACD_A_NOM, ASS_I_COD) values (70, 'OUTRA LOJA', 1);
insert into ASSOCIADO_CONTA_GRP (GRP_I_COD, GRP_A_DSC, GRP_A_TIP, ACD_I_COD) values (71, 'VENDAS', 'C', 70);
insert into ASSOCIADO_CONTA (CON_I_COD, CON_A_DSC, GRP_I_COD) values (711, 'VENDAS À VISTA', 71);
insert into ASSOCIADO_PAGAMENTO (PAG_I_COD, FPG_I_COD, CON_I_COD, PAG_A_DSC, PAG_I_PAR, PAG_I_TPAR, PAG_D_DIV,
    PAG_N_DIV, PAG_D_VNC, PAG_D_PAG, PAG_N_PAG, PAG_A_STS, PAR_I_COD, ACD_I_COD, PAG_N_DA)
values (7001, 1, 711, 'VENDA BALCÃO', 1, 1, '2019-03-01', 150, '2019-03-10', null, 0, 'A', 0, 70, 0);

-- Rows above carry explicit keys, which leave the generators where they were.
alter sequence GEN_ASSOCIADO_CONTA_GRP_ID restart with 10000;
alter sequence GEN_ASSOCIADO_CONTA_ID restart with 10000;
alter sequence GEN_ASSOCIADO_PAGAMENTO_ID restart with 10000;
)";

} // namespace

// Needed so a DreLines column can sit in the QTest data table and be fetched.
Q_DECLARE_METATYPE(DreLines)

class tst_Finance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void searchText_data();
    void searchText();
    void search_data();
    void search();
    void searchFillsEntriesFromTheJoins();
    void searchNarrowedToTheMemberInWork_data();
    void searchNarrowedToTheMemberInWork();

    void readers();

    void groupAndAccountUpserts();
    void entryUpsert();
    void paymentDateStored_data();
    void paymentDateStored();
    void upsertErrorsAreReported_data();
    void upsertErrorsAreReported();

    void settlementSkipsAmountsNotAboveZero();
    void settlementIsAllOrNothing();
    void partialSettlementAndItsReversal();
    void reversalRefusedWhileTheRestIsSettled();

    void deletions_data();
    void deletions();

    void resultStatements_data();
    void resultStatements();

    void failuresAreReportedWithPrefixes_data();
    void failuresAreReportedWithPrefixes();

private:
    // These helpers read through DM's own connection, so they see what the module wrote without
    // going through its readers.
    FbStatement query(const QString &sql) const;
    int count(const QString &sql) const;
    QString status(qint32 entry) const;

    // Built once for the whole test case; every test reaches it through the global DM.
    std::unique_ptr<DataModules> m_modules;
    // Built by the first row of failuresAreReportedWithPrefixes and kept for the remaining rows.
    std::unique_ptr<TestDatabase> m_broken;
    std::unique_ptr<TDM> m_brokenDm;
};

void tst_Finance::initTestCase()
{
    // Builds the database from the schema, then runs the fixture and data/reference.sql as given.
    // Payment methods such as DINHEIRO and PIX come from the reference data, not from the fixture.
    m_modules
        = std::make_unique<DataModules>(QString::fromUtf8(fixture), DataModules::DataAccess, TestDatabase::SchemaOnly,
                                        QStringList{QStringLiteral("data/reference.sql")});
    // A failure in initTestCase stops every test function, with the module's error text printed.
    QVERIFY2(m_modules->isValid(), qPrintable(m_modules->error()));
}

void tst_Finance::cleanupTestCase()
{
    // DM is cleared first so no pointer to a module being destroyed is left; the broken module
    // goes before the main one.
    DM = nullptr;
    m_brokenDm.reset();
    m_modules.reset();
}

FbStatement tst_Finance::query(const QString &sql) const
{
    return FbStatement(DM->connection(), sql);
}

// The argument is a table name with an optional where clause, such as "ASSOCIADO_PAGAMENTO where
// PAG_I_COD = 4001". A count query returns exactly one row, so next() is not checked.
int tst_Finance::count(const QString &sql) const
{
    FbStatement statement(DM->connection(), QStringLiteral("select count(*) as N from ") + sql);
    auto rows = statement.open();
    rows->next();
    return rows->integer(u"N");
}

// "(none)" tells a deleted entry from an entry of any status.
QString tst_Finance::status(qint32 entry) const
{
    FbStatement statement(DM->connection(),
                          QStringLiteral("select PAG_A_STS from ASSOCIADO_PAGAMENTO where PAG_I_COD = :ID"));
    statement.bindInteger(u"ID", entry);
    auto rows = statement.open();
    return rows->next() ? rows->text(u"PAG_A_STS") : QStringLiteral("(none)");
}

// Arguments of textoPesqPagamento and the text it must produce after entryQuery.
void tst_Finance::searchText_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("tipoData");
    QTest::addColumn<DateTime>("dtIn");
    QTest::addColumn<DateTime>("dtFi");
    QTest::addColumn<int>("grupo");
    QTest::addColumn<int>("conta");
    QTest::addColumn<QString>("parceiro");
    QTest::addColumn<QString>("descricao");
    QTest::addColumn<int>("membro");
    QTest::addColumn<QString>("tail");

    // tpVencimento selects pag_d_vnc, and dates are written as dd.mm.yyyy. Group 0 adds no
    // condition, while account 5 does. " MERCADO " is trimmed into like '%MERCADO%'. Conditions
    // come in the order member, group, account, partner, description.
    QTest::newRow("worked example")
        << QStringLiteral("A") << int(tpVencimento) << day(2019, 3, 1) << day(2019, 3, 31) << 0 << 5
        << QStringLiteral(" MERCADO ") << QString() << 10
        << QStringLiteral("'A') and (ap.pag_d_vnc between '01.03.2019' and '31.03.2019') "
                          "and (ap.acd_i_cod = 10) and (ap.con_i_cod = 5) and (p.par_a_nom like '%MERCADO%') "
                          "Order by ap.pag_i_cod");
    // With no group, account, partner or description, only status, range and member remain.
    QTest::newRow("status and range only")
        << QStringLiteral("B") << int(tpLancamento) << day(2020, 1, 1) << day(2020, 12, 31) << 0 << 0 << QString()
        << QString() << 20
        << QStringLiteral("'B') and (ap.pag_d_div between '01.01.2020' and '31.12.2020') and (ap.acd_i_cod = 20) "
                          "Order by ap.pag_i_cod");
    // No member in work: nothing can match.
    QTest::newRow("no member in work")
        << QStringLiteral("A") << int(tpVencimento) << day(2020, 1, 1) << day(2020, 1, 31) << 0 << 0 << QString()
        << QString() << 0
        << QStringLiteral("'A') and (ap.pag_d_vnc between '01.01.2020' and '31.01.2020') and (ap.acd_i_cod = 0) "
                          "Order by ap.pag_i_cod");
    // Account -3 is not above zero and adds nothing. A partner of only whitespace adds nothing.
    // The description is trimmed and its apostrophe doubled, giving '%ÁGUA D''OESTE%'.
    QTest::newRow("group, description, blank partner")
        << QStringLiteral("B") << int(tpPagamento) << day(2019, 2, 1) << day(2019, 2, 28) << 7 << -3
        << QStringLiteral(" \t ") << QStringLiteral("  ÁGUA D'OESTE\n") << 10
        << QStringLiteral("'B') and (ap.pag_d_pag between '01.02.2019' and '28.02.2019') and (ap.acd_i_cod = 10) "
                          "and (ac.grp_i_cod = 7) "
                          "and (ap.pag_a_dsc like '%ÁGUA D''OESTE%') Order by ap.pag_i_cod");
    // All five optional conditions together, showing their fixed order.
    QTest::newRow("every condition")
        << QStringLiteral("A") << int(tpLancamento) << day(2019, 12, 1) << day(2020, 1, 31) << 2 << 12
        << QStringLiteral("IMOB") << QStringLiteral("ALUGUEL") << 10
        << QStringLiteral("'A') and (ap.pag_d_div between '01.12.2019' and '31.01.2020') and (ap.acd_i_cod = 10) "
                          "and (ac.grp_i_cod = 2) "
                          "and (ap.con_i_cod = 12) and (p.par_a_nom like '%IMOB%') and (ap.pag_a_dsc like "
                          "'%ALUGUEL%') Order by ap.pag_i_cod");
}

// Compares text only; no statement reaches the database.
void tst_Finance::searchText()
{
    QFETCH(QString, status);
    QFETCH(int, tipoData);
    QFETCH(DateTime, dtIn);
    QFETCH(DateTime, dtFi);
    QFETCH(int, grupo);
    QFETCH(int, conta);
    QFETCH(QString, parceiro);
    QFETCH(QString, descricao);
    QFETCH(int, membro);
    QFETCH(QString, tail);

    QCOMPARE(
        TDM::textoPesqPagamento(status, TTipoDataPesq(tipoData), dtIn, dtFi, grupo, conta, parceiro, descricao, membro),
        entryQuery + tail);
}

void tst_Finance::search_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("tipoData");
    QTest::addColumn<DateTime>("dtIn");
    QTest::addColumn<DateTime>("dtFi");
    QTest::addColumn<int>("grupo");
    QTest::addColumn<int>("conta");
    QTest::addColumn<QString>("parceiro");
    QTest::addColumn<QString>("descricao");
    // Expected keys of the found entries, in order of pag_i_cod.
    QTest::addColumn<QList<int>>("keys");

    const DateTime march1 = day(2019, 3, 1);
    const DateTime march31 = day(2019, 3, 31);
    // 1001 is due on 10 March and 1002 on 31 March; 1003 is due in April and 1004 is settled.
    QTest::newRow("open, due in March") << QStringLiteral("A") << int(tpVencimento) << march1 << march31 << 0 << 0
                                        << QString() << QString() << QList<int>{1001, 1002};
    // Account 11 and the MERCADO partner leave only 1001.
    QTest::newRow("worked example") << QStringLiteral("A") << int(tpVencimento) << march1 << march31 << 0 << 11
                                    << QStringLiteral(" MERCADO ") << QString() << QList<int>{1001};
    // Group 2 holds accounts 12 and 13: 1002 was posted on 5 March and 1003 on 20 February.
    QTest::newRow("debit group, posted Feb-Mar")
        << QStringLiteral("A") << int(tpLancamento) << day(2019, 2, 1) << march31 << 2 << 0 << QString() << QString()
        << QList<int>{1002, 1003};
    // Matches inside 'CONTA DE LUZ'.
    QTest::newRow("description") << QStringLiteral("A") << int(tpLancamento) << day(2019, 2, 1) << march31 << 0 << 0
                                 << QString() << QStringLiteral("LUZ") << QList<int>{1003};
    // 1004 was paid on 15 March and is the only settled entry of member 10.
    QTest::newRow("settled, paid in March") << QStringLiteral("B") << int(tpPagamento) << march1 << march31 << 0 << 0
                                            << QString() << QString() << QList<int>{1004};
    // Open entries carry no payment date, so a range on it finds none.
    QTest::newRow("open entries have no payment date") << QStringLiteral("A") << int(tpPagamento) << march1 << march31
                                                       << 0 << 0 << QString() << QString() << QList<int>{};
}

void tst_Finance::search()
{
    QFETCH(QString, status);
    QFETCH(int, tipoData);
    QFETCH(DateTime, dtIn);
    QFETCH(DateTime, dtFi);
    QFETCH(int, grupo);
    QFETCH(int, conta);
    QFETCH(QString, parceiro);
    QFETCH(QString, descricao);
    QFETCH(QList<int>, keys);

    // Collects the messages the module shows, so the test can require that none appear.
    MessageRecorder messages;
    // Makes 10 the member in work while this object lives; the search is narrowed to that member.
    MemberInWork membro(10);
    auto found = DM->PesqPagamento(status, TTipoDataPesq(tipoData), dtIn, dtFi, grupo, conta, parceiro, descricao);
    QList<int> foundKeys;
    for (const auto &entry : found->lista()) {
        // Member 70's entries of 2019 (one under an account of 10) never show.
        QCOMPARE(entry->id_acd(), 10);
        foundKeys << entry->id();
    }
    // Also checks the order, since the search sorts by entry key.
    QCOMPARE(foundKeys, keys);
    QVERIFY(messages.messages.isEmpty());
}

void tst_Finance::searchNarrowedToTheMemberInWork_data()
{
    QTest::addColumn<int>("membro");
    QTest::addColumn<int>("grupo");
    QTest::addColumn<int>("conta");
    QTest::addColumn<QList<int>>("keys");

    // With no group and no account the search once gave every member's
    // entries, of every association.
    QTest::newRow("other member, no group or account") << 70 << 0 << 0 << QList<int>{7001};
    // Account 11 belongs to member 10, so 70 gets nothing through it.
    QTest::newRow("other member, an account of 10") << 70 << 0 << 11 << QList<int>{};
    QTest::newRow("member 10, its own account") << 10 << 0 << 11 << QList<int>{1001};
    // Account 711 belongs to 70, so member 10 gets nothing through it.
    QTest::newRow("member 10, an account of 70") << 10 << 0 << 711 << QList<int>{};
    QTest::newRow("member 10, a group of 70") << 10 << 71 << 0 << QList<int>{};
    // The condition becomes acd_i_cod = 0, and the fixture has no entry of member 0.
    QTest::newRow("no member in work") << 0 << 0 << 0 << QList<int>{};
}

void tst_Finance::searchNarrowedToTheMemberInWork()
{
    QFETCH(int, membro);
    QFETCH(int, grupo);
    QFETCH(int, conta);
    QFETCH(QList<int>, keys);

    MemberInWork emTrabalho(membro);
    // Status, date kind and range are fixed so that 1001 and 7001 both fall in range; only member,
    // group and account vary.
    auto found = DM->PesqPagamento(QStringLiteral("A"), tpVencimento, day(2019, 3, 1), day(2019, 3, 31), grupo, conta,
                                   QString(), QString());
    QList<int> foundKeys;
    for (const auto &entry : found->lista())
        foundKeys << entry->id();
    QCOMPARE(foundKeys, keys);
}

void tst_Finance::searchFillsEntriesFromTheJoins()
{
    MemberInWork membro(10);
    auto found = DM->PesqPagamento(QStringLiteral("A"), tpLancamento, day(2019, 2, 1), day(2019, 3, 31), 0, 0,
                                   QString(), QString());
    // The open entries of 10 posted from 1 February to 31 March are 1001, 1002 and 1003, in that
    // key order.
    QCOMPARE(found->lista().count(), 3);

    const TAcdPagamento &sale = *found->lista().at(0);
    QCOMPARE(sale.id(), 1001);
    // Method 1's description comes through the left join on pagamento_fpg.
    QCOMPARE(sale.desc_fpg(), QStringLiteral("DINHEIRO"));
    QCOMPARE(sale.id_conta(), 11);
    QCOMPARE(sale.desc_conta(), QStringLiteral("VENDAS À VISTA"));
    // The group is reached through the account: account 11 is in group 1.
    QCOMPARE(sale.id_grupo(), 1);
    QCOMPARE(sale.desc_grupo(), QStringLiteral("VENDAS"));
    QCOMPARE(sale.tipo_grupo(), QStringLiteral("C"));
    QCOMPARE(sale.nome_parceiro(), QStringLiteral("MERCADO CENTRAL"));
    QCOMPARE(sale.descricao(), QStringLiteral("VENDA BALCÃO"));
    QCOMPARE(sale.dt_div(), day(2019, 3, 1));
    QCOMPARE(sale.dt_venc(), day(2019, 3, 10));
    QVERIFY(sale.dt_pag().isEmpty());
    QCOMPARE(sale.vlr_parc(), 150.0);
    // From PAG_N_DA, which the fixture sets to 2.5.
    QCOMPARE(sale.vlr_da(), 2.5);

    // No partner and no method: the joins find nothing, the entry is still there.
    const TAcdPagamento &light = *found->lista().at(2);
    QCOMPARE(light.id(), 1003);
    // The fixture stores partner 0 and method 0; left joins keep the row with null joined columns.
    QCOMPARE(light.id_parceiro(), 0);
    QVERIFY(light.nome_parceiro().isEmpty());
    QVERIFY(light.desc_fpg().isEmpty());
    // The group join goes through account 13 and still finds DESPESAS.
    QCOMPARE(light.desc_grupo(), QStringLiteral("DESPESAS"));
}

void tst_Finance::readers()
{
    MemberInWork membro(10);
    // Groups come sorted by description: DESPESAS (key 2) before VENDAS (key 1).
    auto groups = DM->LeContaGrupo(10);
    QCOMPARE(groups->lista().count(), 2);
    QCOMPARE(groups->lista().at(0)->descricao(), QStringLiteral("DESPESAS"));
    QCOMPARE(groups->lista().at(0)->tipo(), QStringLiteral("D"));
    // A group's id_pai is its owning member.
    QCOMPARE(groups->lista().at(0)->id_pai(), 10);
    QCOMPARE(groups->lista().at(1)->id(), 1);

    // Accounts of the member's groups by name; the one without a group never.
    auto accounts = DM->LeConta(10);
    QStringList names;
    for (const auto &account : accounts->lista())
        names << account->descricao();
    // Sorted by name; SEM GRUPO (account 14, null group) is missing.
    QCOMPARE(names,
             (QStringList{QStringLiteral("ALUGUEL"), QStringLiteral("ENERGIA"), QStringLiteral("VENDAS À VISTA")}));
    // An account's id_pai is its group: ALUGUEL is in group 2.
    QCOMPARE(accounts->lista().at(0)->id_pai(), 2);

    // Another member's lists read nothing, whatever that member has.
    QCOMPARE(DM->LeConta(30)->lista().count(), 0);
    QCOMPARE(DM->LeContaGrupo(30)->lista().count(), 0);
    {
        // Member 20 has no groups or accounts at all; the lists are empty rather than failing.
        MemberInWork semContas(20);
        QCOMPARE(DM->LeConta(20)->lista().count(), 0);
        QCOMPARE(DM->LeContaGrupo(20)->lista().count(), 0);
    }

    auto methods = DM->LeFormaPagto();
    // Seven methods from the reference data, keys 1 to 7 in order.
    QCOMPARE(methods->lista().count(), 7);
    QCOMPARE(methods->lista().at(0)->id(), 1);
    QCOMPARE(methods->lista().at(3)->descricao(), QStringLiteral("CARTÃO DE CRÉDITO"));
    QCOMPARE(methods->lista().at(6)->id(), 7);
}

void tst_Finance::groupAndAccountUpserts()
{
    MessageRecorder messages;
    // Member 50 starts with group 51 ('GRUPO') and account 511 ('CONTA').
    MemberInWork membro(50);

    TContaGrupo group;
    group.setDescricao(QStringLiteral("MATERIAIS"));
    group.setTipo(QStringLiteral("D"));
    group.setId_pai(50);
    // The group has id 0, so this write inserts a new one.
    QVERIFY(DM->IUContaGrupo(group));

    // The new key comes back from the write itself.
    auto groups = DM->LeContaGrupo(50);
    // GRUPO and the new MATERIAIS, sorted by name, so the new one is second.
    QCOMPARE(groups->lista().count(), 2);
    const qint32 key = groups->lista().at(1)->id();
    QCOMPARE(groups->lista().at(1)->descricao(), QStringLiteral("MATERIAIS"));
    QVERIFY(key > 0);
    QCOMPARE(group.id(), key);

    // With its key set the write updates the group instead of inserting; the count stays 2.
    group.setId(key);
    group.setDescricao(QStringLiteral("ESCRITÓRIO"));
    group.setTipo(QStringLiteral("C"));
    QVERIFY(DM->IUContaGrupo(group));
    groups = DM->LeContaGrupo(50);
    QCOMPARE(groups->lista().count(), 2);
    // Renamed ESCRITÓRIO, it now sorts before GRUPO.
    QCOMPARE(groups->lista().at(0)->id(), key);
    QCOMPARE(groups->lista().at(0)->descricao(), QStringLiteral("ESCRITÓRIO"));
    QCOMPARE(groups->lista().at(0)->tipo(), QStringLiteral("C"));

    TConta account;
    account.setDescricao(QStringLiteral("PAPEL"));
    account.setId_pai(key);
    // Inserted under the new group, so LeConta(50) lists CONTA and PAPEL.
    QVERIFY(DM->IUConta(account));
    auto accounts = DM->LeConta(50);
    QCOMPARE(accounts->lista().count(), 2);
    QCOMPARE(account.id(), accounts->lista().at(1)->id());
    QCOMPARE(accounts->lista().at(1)->descricao(), QStringLiteral("PAPEL"));
    QCOMPARE(accounts->lista().at(1)->id_pai(), key);

    account.setId(accounts->lista().at(1)->id());
    account.setDescricao(QStringLiteral("CANETAS"));
    // Moved to group 51; renamed CANETAS, it sorts before CONTA.
    account.setId_pai(51);
    QVERIFY(DM->IUConta(account));
    accounts = DM->LeConta(50);
    QCOMPARE(accounts->lista().count(), 2);
    QCOMPARE(accounts->lista().at(0)->id(), account.id());
    QCOMPARE(accounts->lista().at(0)->descricao(), QStringLiteral("CANETAS"));
    QCOMPARE(accounts->lista().at(0)->id_pai(), 51);

    QVERIFY(messages.messages.isEmpty());
}

void tst_Finance::entryUpsert()
{
    MessageRecorder messages;
    MemberInWork membro(50);

    // References held as 0 and an empty description are stored as they are.
    TAcdPagamento entry;
    entry.setId_conta(511);
    entry.setParc(2);
    entry.setParc_tot(4);
    entry.setDt_div(day(2024, 7, 1));
    entry.setVlr_parc(123.45);
    entry.setVlr_da(-3.5);
    entry.setDt_venc(day(2024, 7, 20));
    entry.setStatus(QStringLiteral("A"));
    entry.setId_acd(50);
    // The entry has id 0, so this is an insert.
    QVERIFY(DM->IUacdPagamento(entry));

    // Member 50 has no other entry posted on that day, so the one row found is the new one.
    auto read
        = query(QStringLiteral("select * from ASSOCIADO_PAGAMENTO where ACD_I_COD = 50 and PAG_D_DIV = '2024-07-01'"));
    auto rows = read.open();
    QVERIFY(rows->next());
    const qint32 key = rows->integer(u"PAG_I_COD");
    QCOMPARE(entry.id(), key); // from the write itself
    // Unset method, partner and description are stored as 0 and as a non-null value, not as null.
    QVERIFY(!rows->isNull(u"FPG_I_COD"));
    QCOMPARE(rows->integer(u"FPG_I_COD"), 0);
    QVERIFY(!rows->isNull(u"PAR_I_COD"));
    QCOMPARE(rows->integer(u"PAR_I_COD"), 0);
    QVERIFY(!rows->isNull(u"PAG_A_DSC"));
    QCOMPARE(rows->integer(u"CON_I_COD"), 511);
    QCOMPARE(rows->integer(u"PAG_I_PAR"), 2);
    QCOMPARE(rows->integer(u"PAG_I_TPAR"), 4);
    QCOMPARE(rows->dateTime(u"PAG_D_DIV"), day(2024, 7, 1));
    QCOMPARE(rows->dateTime(u"PAG_D_VNC"), day(2024, 7, 20));
    QCOMPARE(rows->number(u"PAG_N_DIV"), 123.45);
    QCOMPARE(rows->number(u"PAG_N_DA"), -3.5);
    QVERIFY(!rows->next());
    // Closes the result set before the next write through DM.
    rows.reset();

    // The same key makes this an update; settling fields and method 6 are added.
    entry.setId(key);
    entry.setDescricao(QStringLiteral("COMPRA DE PAPEL"));
    entry.setStatus(QStringLiteral("B"));
    entry.setDt_pag(day(2024, 7, 19));
    entry.setVlr_pag(120);
    entry.setId_fpg(6);
    QVERIFY(DM->IUacdPagamento(entry));

    // Finds the entry again as settled and paid on 19 July, under group 51 of its account 511.
    auto found = DM->PesqPagamento(QStringLiteral("B"), tpPagamento, day(2024, 7, 19), day(2024, 7, 19), 51, 0,
                                   QString(), QString());
    QCOMPARE(found->lista().count(), 1);
    const TAcdPagamento &stored = *found->lista().at(0);
    QCOMPARE(stored.id(), key);
    QCOMPARE(stored.descricao(), QStringLiteral("COMPRA DE PAPEL"));
    QCOMPARE(stored.vlr_pag(), 120.0);
    QCOMPARE(stored.desc_fpg(), QStringLiteral("PIX"));
    // Still one row, so the update did not insert a second entry.
    QCOMPARE(count(QStringLiteral("ASSOCIADO_PAGAMENTO where ACD_I_COD = 50 and PAG_D_DIV = '2024-07-01'")), 1);
    QVERIFY(messages.messages.isEmpty());
}

void tst_Finance::paymentDateStored_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<DateTime>("dtPag");
    QTest::addColumn<bool>("stored");

    // A payment date is stored only when the status is B and the date is not empty.
    QTest::newRow("open entry with a date") << QStringLiteral("A") << day(2024, 8, 2) << false;
    QTest::newRow("settled entry without a date") << QStringLiteral("B") << DateTime() << false;
    QTest::newRow("settled entry with a date") << QStringLiteral("B") << day(2024, 8, 2) << true;
}

void tst_Finance::paymentDateStored()
{
    QFETCH(QString, status);
    QFETCH(DateTime, dtPag);
    QFETCH(bool, stored);

    // The row's tag becomes the description, so each row finds only its own entry by PAG_A_DSC.
    const QString description = QString::fromLatin1(QTest::currentDataTag());
    MemberInWork membro(50);
    TAcdPagamento entry;
    entry.setId_conta(511);
    entry.setDescricao(description);
    entry.setDt_div(day(2024, 8, 1));
    entry.setStatus(status);
    entry.setDt_pag(dtPag);
    entry.setId_acd(50);
    QVERIFY(DM->IUacdPagamento(entry));

    auto read = query(QStringLiteral("select PAG_D_PAG from ASSOCIADO_PAGAMENTO where PAG_A_DSC = :D"));
    read.bindText(u"D", description);
    auto rows = read.open();
    QVERIFY(rows->next());
    // Compares the nullness of the stored date with the expected outcome.
    QCOMPARE(!rows->isNull(u"PAG_D_PAG"), stored);
    if (stored)
        QCOMPARE(rows->dateTime(u"PAG_D_PAG"), dtPag);
}

void tst_Finance::upsertErrorsAreReported_data()
{
    // The prefix both picks the operation and is the start the error message must have.
    QTest::addColumn<QString>("prefix");
    QTest::newRow("group description too long") << QStringLiteral("IUContaGrupo: ");
    QTest::newRow("account description too long") << QStringLiteral("IUConta: ");
    QTest::newRow("entry of no member") << QStringLiteral("IUacdPagamento: ");
}

void tst_Finance::upsertErrorsAreReported()
{
    QFETCH(QString, prefix);

    MessageRecorder messages;
    MemberInWork membro(50);
    bool ok = true;
    if (prefix.startsWith(u"IUContaGrupo")) {
        TContaGrupo group;
        // Fifty-one characters, longer than the description column takes, going by the row tags.
        group.setDescricao(QString(51, u'X'));
        group.setId_pai(50);
        ok = DM->IUContaGrupo(group);
    } else if (prefix.startsWith(u"IUConta")) {
        TConta account;
        account.setDescricao(QString(51, u'X'));
        account.setId_pai(51);
        ok = DM->IUConta(account);
    } else {
        // The member in work owns what it writes: here, no member at all.
        MemberInWork ninguem(9999);
        TAcdPagamento entry;
        entry.setStatus(QStringLiteral("A"));
        ok = DM->IUacdPagamento(entry);
    }
    // One Error message that starts with the operation's prefix and carries more text after it.
    QVERIFY(!ok);
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages.at(0).kind, Feedback::Kind::Error);
    QVERIFY2(messages.messages.at(0).text.startsWith(prefix), qPrintable(messages.messages.at(0).text));
    QVERIFY(messages.messages.at(0).text.size() > prefix.size());
}

void tst_Finance::settlementSkipsAmountsNotAboveZero()
{
    MessageRecorder messages;
    MemberInWork membro(60);
    TListaAcdBaixaPag empty;
    // An empty list has nothing to settle and succeeds.
    QVERIFY(DM->AcdBaixaPag(empty));

    // The procedure refuses an amount paid of 0 or less, so a call for the
    // middle elements would have made the whole settlement fail.
    TListaAcdBaixaPag list;
    // 6002 pays 0 and 6003 pays -5, so only 6001 and 6004 are sent to the procedure.
    const QList<std::pair<qint32, double>> elements{{6001, 100}, {6002, 0}, {6003, -5}, {6004, 100}};
    for (const auto &[key, paid] : elements) {
        auto baixa = std::make_unique<TAcdBaixaPag>();
        baixa->setId(key);
        baixa->setVlrdiv(100);
        baixa->setVlrpago(paid);
        list.lista().append(std::move(baixa));
    }
    QVERIFY(DM->AcdBaixaPag(list));
    // The two skipped entries stay open instead of failing the batch.
    QCOMPARE(status(6001), QStringLiteral("B"));
    QCOMPARE(status(6002), QStringLiteral("A"));
    QCOMPARE(status(6003), QStringLiteral("A"));
    QCOMPARE(status(6004), QStringLiteral("B"));
    // Paying the full 100 of 100 leaves no rest entry pointing back at the original.
    QCOMPARE(count(QStringLiteral("ASSOCIADO_PAGAMENTO where PAG_I_ORI in (6001, 6004)")), 0);
    QVERIFY(messages.messages.isEmpty());
}

void tst_Finance::settlementIsAllOrNothing()
{
    MessageRecorder messages;
    MemberInWork membro(60);
    TListaAcdBaixaPag list;
    for (const qint32 key : {6006, 6005, 6007}) { // 6005 is already settled
        auto baixa = std::make_unique<TAcdBaixaPag>();
        baixa->setId(key);
        baixa->setVlrdiv(100);
        baixa->setVlrpago(100);
        list.lista().append(std::move(baixa));
    }
    QList<TResultadoBaixa> results;
    // Fails as a whole and fills one result per element, in list order.
    QVERIFY(!DM->AcdBaixaPag(list, &results));
    // Nothing settled, and the answer says which entry stopped it and why.
    QCOMPARE(status(6006), QStringLiteral("A"));
    QCOMPARE(status(6007), QStringLiteral("A"));
    QCOMPARE(results.size(), 3);
    for (const TResultadoBaixa &result : results)
        QVERIFY(!result.baixado);
    // Only the element that stopped the settlement gets a reason; the others carry none.
    QVERIFY(results.at(0).motivo.isEmpty());
    QCOMPARE(results.at(1).id, 6005);
    QCOMPARE(results.at(1).motivo, QStringLiteral("já está baixado"));
    QVERIFY(results.at(2).motivo.isEmpty());
    QVERIFY(messages.messages.isEmpty());
}

void tst_Finance::partialSettlementAndItsReversal()
{
    MessageRecorder messages;
    MemberInWork membro(60);
    TListaAcdBaixaPag list;
    auto baixa = std::make_unique<TAcdBaixaPag>();
    baixa->setId(6100);
    baixa->setVlrdiv(100);
    // Pays 60 of 100, which leaves a rest of 40.
    baixa->setVlrpago(60);
    list.lista().append(std::move(baixa));
    QVERIFY(DM->AcdBaixaPag(list));

    // The settlement records today as the payment date, so the search looks for today.
    auto settled = DM->PesqPagamento(QStringLiteral("B"), tpPagamento, DateTime::today(), DateTime::today(), 0, 611,
                                     QString(), QStringLiteral("PARCELA 1/3"));
    QCOMPARE(settled->lista().count(), 1);
    QCOMPARE(settled->lista().at(0)->id(), 6100);
    // vlr_pag is 60 while vlr_parc stays 100.
    QCOMPARE(settled->lista().at(0)->vlr_pag(), 60.0);
    QCOMPARE(settled->lista().at(0)->vlr_parc(), 100.0);

    // The difference stays open as an entry of its own, like the original.
    auto open = DM->PesqPagamento(QStringLiteral("A"), tpVencimento, day(2024, 6, 10), day(2024, 6, 10), 0, 611,
                                  QString(), QStringLiteral("PARCELA 1/3"));
    QCOMPARE(open->lista().count(), 1);
    const TAcdPagamento &rest = *open->lista().at(0);
    QVERIFY(rest.id() != 6100);
    // 100 due minus 60 paid.
    QCOMPARE(rest.vlr_parc(), 40.0);
    QCOMPARE(rest.id_acd(), 60);
    // Method, installment number and installment count are copied from 6100.
    QCOMPARE(rest.id_fpg(), 2);
    QCOMPARE(rest.parc(), 1);
    QCOMPARE(rest.parc_tot(), 3);
    QVERIFY(rest.dt_pag().isEmpty());

    TAcdBaixaPag reversal;
    reversal.setId(6100);
    QVERIFY(DM->AcdEstornaPag(reversal));
    QVERIFY(messages.messages.isEmpty());
    // Reversal deletes the rest entry.
    QCOMPARE(status(rest.id()), QStringLiteral("(none)"));
    // 6100 is open again with nothing paid and no payment date.
    open = DM->PesqPagamento(QStringLiteral("A"), tpVencimento, day(2024, 6, 10), day(2024, 6, 10), 0, 611, QString(),
                             QStringLiteral("PARCELA 1/3"));
    QCOMPARE(open->lista().count(), 1);
    QCOMPARE(open->lista().at(0)->id(), 6100);
    QCOMPARE(open->lista().at(0)->vlr_pag(), 0.0);
    QVERIFY(open->lista().at(0)->dt_pag().isEmpty());
}

void tst_Finance::reversalRefusedWhileTheRestIsSettled()
{
    MessageRecorder messages;
    MemberInWork membro(60);
    // Settles one entry with the given due and paid amounts.
    auto settle = [this](qint32 key, double due, double paid) {
        TListaAcdBaixaPag list;
        auto baixa = std::make_unique<TAcdBaixaPag>();
        baixa->setId(key);
        baixa->setVlrdiv(due);
        baixa->setVlrpago(paid);
        list.lista().append(std::move(baixa));
        return DM->AcdBaixaPag(list);
    };
    // Pays 70 of 100, leaving a rest of 30.
    QVERIFY(settle(6008, 100, 70));
    // The rest entry is found through PAG_I_ORI, which holds its original's key.
    auto read = query(QStringLiteral("select PAG_I_COD from ASSOCIADO_PAGAMENTO where PAG_I_ORI = 6008"));
    auto rows = read.open();
    QVERIFY(rows->next());
    const qint32 rest = rows->integer(u"PAG_I_COD");
    rows.reset();
    // Settles the rest in full, so it is settled as well.
    QVERIFY(settle(rest, 30, 30));

    TAcdBaixaPag original;
    original.setId(6008);
    QVERIFY(!DM->AcdEstornaPag(original)); // nothing was reversed
    QCOMPARE(messages.messages.size(), 1);
    // A refusal is shown as Information, not as Error.
    QCOMPARE(messages.messages.at(0).kind, Feedback::Kind::Information);
    // Lines are separated by \r, and the key of the rest to reverse first is filled in.
    QCOMPARE(messages.messages.at(0).text,
             QStringLiteral("Não foi possível estornar este débito.\rO valor da diferença já esta baixado.\r"
                            "Por favor estorne o débito ID nº %1 primeiro.")
                 .arg(rest));
    // Both entries stay settled after the refusal.
    QCOMPARE(status(6008), QStringLiteral("B"));
    QCOMPARE(status(rest), QStringLiteral("B"));

    // Reversed in the order the message asks for, both go through.
    messages.clear();
    TAcdBaixaPag first;
    first.setId(rest);
    // Once the rest is reversed, the original can be reversed too.
    QVERIFY(DM->AcdEstornaPag(first));
    QVERIFY(DM->AcdEstornaPag(original));
    QVERIFY(messages.messages.isEmpty());
    // At the end the original is open and the rest entry is gone.
    QCOMPARE(status(6008), QStringLiteral("A"));
    QCOMPARE(status(rest), QStringLiteral("(none)"));
}

void tst_Finance::deletions_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QString>("remaining");

    // ACD_PAGAMENTO_DEL answers 1 for done and 0 for refused; the other two
    // answer 0 for done.
    QTest::newRow("group with accounts") << QStringLiteral("ExcluirContaGrupo") << 41 << false
                                         << QStringLiteral("ASSOCIADO_CONTA_GRP where GRP_I_COD = 41");
    QTest::newRow("empty group") << QStringLiteral("ExcluirContaGrupo") << 42 << true
                                 << QStringLiteral("ASSOCIADO_CONTA_GRP where GRP_I_COD = 42");
    // A missing key is reported as not deleted.
    QTest::newRow("no such group") << QStringLiteral("ExcluirContaGrupo") << 9999 << false
                                   << QStringLiteral("ASSOCIADO_CONTA_GRP where GRP_I_COD = 9999");
    QTest::newRow("account with entries")
        << QStringLiteral("ExcluirConta") << 411 << false << QStringLiteral("ASSOCIADO_CONTA where CON_I_COD = 411");
    QTest::newRow("account without entries")
        << QStringLiteral("ExcluirConta") << 412 << true << QStringLiteral("ASSOCIADO_CONTA where CON_I_COD = 412");
    // Settled 4001 is refused and open 4002 is deleted.
    QTest::newRow("settled entry") << QStringLiteral("ExcluirPagamento") << 4001 << false
                                   << QStringLiteral("ASSOCIADO_PAGAMENTO where PAG_I_COD = 4001");
    QTest::newRow("open entry") << QStringLiteral("ExcluirPagamento") << 4002 << true
                                << QStringLiteral("ASSOCIADO_PAGAMENTO where PAG_I_COD = 4002");
    QTest::newRow("no such entry") << QStringLiteral("ExcluirPagamento") << 9999 << false
                                   << QStringLiteral("ASSOCIADO_PAGAMENTO where PAG_I_COD = 9999");
}

void tst_Finance::deletions()
{
    QFETCH(QString, operation);
    QFETCH(int, key);
    QFETCH(bool, deleted);
    QFETCH(QString, remaining);

    // Counted before the call, so a missing key expects 0 rows either way.
    const bool existed = count(remaining) == 1;
    MessageRecorder messages;
    MemberInWork membro(40);
    bool result = false;
    if (operation == u"ExcluirContaGrupo")
        result = DM->ExcluirContaGrupo(key);
    else if (operation == u"ExcluirConta")
        result = DM->ExcluirConta(key);
    else
        result = DM->ExcluirPagamento(key);
    QCOMPARE(result, deleted);
    // One row remains only if it existed and was not deleted: group 41 keeps 1, key 9999 shows 0.
    QCOMPARE(count(remaining), existed && !deleted ? 1 : 0);
    QVERIFY(messages.messages.isEmpty()); // refusals are silent
}

void tst_Finance::resultStatements_data()
{
    QTest::addColumn<bool>("cash");
    QTest::addColumn<DateTime>("dtIn");
    QTest::addColumn<DateTime>("dtFi");
    QTest::addColumn<DreLines>("lines");

    // March 2024 of member 30. Accrual: by posting date and amount posted,
    // open or not, the rest of a partial settlement (3011) not counted again.
    //   VENDAS 1000 + 500 + 200 = 1700 (3003 posted in February, 3004 in April)
    //   SERVIÇOS 250, OUTRAS RECEITAS nothing: credits 1950
    //   ALUGUEL 400 + 100 (posted on the last day) = 500, SALÁRIOS 600
    //   result 1950 - 1100 = 850
    QTest::newRow("accrual, March") << false << day(2024, 3, 1) << day(2024, 3, 31)
                                    << DreLines{{QStringLiteral("OUTRAS RECEITAS"), 0, 0},
                                                {QStringLiteral("SERVIÇOS"), 250, 12.8},
                                                {QStringLiteral("VENDAS"), 1700, 87.2},
                                                {QStringLiteral("ALUGUEL"), -500, -25.6},
                                                {QStringLiteral("SALÁRIOS"), -600, -30.8},
                                                {QStringLiteral("RESULTADO"), 850, 43.6}};
    // Cash: settled entries by payment date and amount paid.
    //   VENDAS 1000 + 300 (posted in February, paid in March) + 100 + 100
    //   (the two parts of the partial settlement) = 1500; SERVIÇOS paid in
    //   April: credits 1500
    //   ALUGUEL 400 (3007 still open), SALÁRIOS 600 (3009 paid in April)
    //   result 1500 - 1000 = 500
    QTest::newRow("cash, March") << true << day(2024, 3, 1) << day(2024, 3, 31)
                                 << DreLines{{QStringLiteral("OUTRAS RECEITAS"), 0, 0},
                                             {QStringLiteral("SERVIÇOS"), 0, 0},
                                             {QStringLiteral("VENDAS"), 1500, 100},
                                             {QStringLiteral("ALUGUEL"), -400, -26.7},
                                             {QStringLiteral("SALÁRIOS"), -600, -40},
                                             {QStringLiteral("RESULTADO"), 500, 33.3}};
    // Every group of member 30 is listed even with no movement: credit groups by name, then debit
    // groups by name, then RESULTADO. With credits of 0 every percentage is 0.
    QTest::newRow("accrual, no movement")
        << false << day(2020, 1, 1) << day(2020, 1, 31)
        << DreLines{{QStringLiteral("OUTRAS RECEITAS"), 0, 0}, {QStringLiteral("SERVIÇOS"), 0, 0},
                    {QStringLiteral("VENDAS"), 0, 0},          {QStringLiteral("ALUGUEL"), 0, 0},
                    {QStringLiteral("SALÁRIOS"), 0, 0},        {QStringLiteral("RESULTADO"), 0, 0}};
    // April: accrual has only 3004 (200 posted on 15 April); cash has 3005
    // (250 received) and 3009 (150 paid).
    QTest::newRow("accrual, April") << false << day(2024, 4, 1) << day(2024, 4, 30)
                                    << DreLines{{QStringLiteral("OUTRAS RECEITAS"), 0, 0},
                                                {QStringLiteral("SERVIÇOS"), 0, 0},
                                                {QStringLiteral("VENDAS"), 200, 100},
                                                {QStringLiteral("ALUGUEL"), 0, 0},
                                                {QStringLiteral("SALÁRIOS"), 0, 0},
                                                {QStringLiteral("RESULTADO"), 200, 100}};
    // Credits are 250 (3005), so SALÁRIOS -150 is -60% and the result 100 is 40%.
    QTest::newRow("cash, April") << true << day(2024, 4, 1) << day(2024, 4, 30)
                                 << DreLines{{QStringLiteral("OUTRAS RECEITAS"), 0, 0},
                                             {QStringLiteral("SERVIÇOS"), 250, 100},
                                             {QStringLiteral("VENDAS"), 0, 0},
                                             {QStringLiteral("ALUGUEL"), 0, 0},
                                             {QStringLiteral("SALÁRIOS"), -150, -60},
                                             {QStringLiteral("RESULTADO"), 100, 40}};
}

void tst_Finance::resultStatements()
{
    QFETCH(bool, cash);
    QFETCH(DateTime, dtIn);
    QFETCH(DateTime, dtFi);
    QFETCH(DreLines, lines);

    MessageRecorder messages;
    MemberInWork membro(30);
    // Cash uses ConsDREfi and accrual uses ConsDREop, both for member 30 over the given range.
    auto statement = cash ? DM->ConsDREfi(30, dtIn, dtFi) : DM->ConsDREop(30, dtIn, dtFi);
    QVERIFY(messages.messages.isEmpty());
    QCOMPARE(statement->lista().count(), lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        const TDRE &line = *statement->lista().at(i);
        QCOMPARE(line.descricao(), lines.at(i).descricao);
        QCOMPARE(line.valor(), lines.at(i).valor);
        // QCOMPARE's fuzzy double comparison leaves no room for 12.82 against 12.8, so the
        // statement must give percentages already rounded to one decimal.
        QCOMPARE(line.porc(), lines.at(i).porc);
    }
}

void tst_Finance::failuresAreReportedWithPrefixes_data()
{
    QTest::addColumn<QString>("prefix");
    for (const char *prefix : {"PesqPagamento: ", "AcdEstornaPag: ", "ExcluirContaGrupo: ", "ExcluirConta: ",
                               "ExcluirPagamento: ", "ConsDREop: ", "ConsDREfi: ", "AcdBaixaPag"})
        QTest::newRow(prefix) << QString::fromLatin1(prefix);
}

void tst_Finance::failuresAreReportedWithPrefixes()
{
    QFETCH(QString, prefix);

    // A database without the procedures (and with an entry column missing)
    // makes every call fail in the database. Built once for all rows.
    if (!m_brokenDm) {
        // A database with the schema only, without the fixture.
        m_broken = std::make_unique<TestDatabase>();
        QVERIFY2(m_broken->isValid(), qPrintable(m_broken->error()));
        // One row of each kind for the member in work, so that the
        // operations reach the database.
        QVERIFY2(
            m_broken->run(QStringLiteral(
                "insert into ASSOCIACAO (ASS_I_COD, ASS_A_NOM) values (1, 'A');"
                "insert into ASSOCIADO (ACD_I_COD, ACD_A_NOM, ASS_I_COD) values (1, 'M', 1);"
                "insert into ASSOCIADO_CONTA_GRP (GRP_I_COD, GRP_A_DSC, GRP_A_TIP, ACD_I_COD) "
                "values (1, 'G', 'C', 1);"
                "insert into ASSOCIADO_CONTA (CON_I_COD, CON_A_DSC, GRP_I_COD) values (1, 'C', 1);"
                "insert into ASSOCIADO_PAGAMENTO (PAG_I_COD, CON_I_COD, PAG_N_DIV, PAG_A_STS, ACD_I_COD) "
                "values (1, 1, 0, 'A', 1);"
                "drop procedure DRE_OP; drop procedure DRE_FI; drop procedure ACD_ESTORNA_PAG; "
                "drop procedure ACD_BAIXA_PAG_CONFERIDA; drop procedure ACD_BAIXA_PAG; drop procedure CONTA_GRP_DEL; "
                "drop procedure CONTA_DEL; "
                "drop procedure ACD_PAGAMENTO_DEL; alter table ASSOCIADO_PAGAMENTO drop PAG_A_DSC;")),
            qPrintable(m_broken->error()));
        // A module of its own on that database, apart from DM.
        m_brokenDm = std::make_unique<TDM>(m_broken->settings());
    }
    TDM &dm = *m_brokenDm;
    // That module made a session of its own.
    MemberInWork membro(1, 1);
    MessageRecorder messages;

    bool ok = true;
    int rows = -1;
    // Paid 10, above zero, so the settlement reaches the procedure instead of skipping the
    // element.
    TAcdBaixaPag entry;
    entry.setId(1);
    entry.setVlrpago(10);
    if (prefix == u"PesqPagamento: ")
        rows = dm.PesqPagamento(QStringLiteral("A"), tpLancamento, day(2024, 1, 1), day(2024, 1, 31), 0, 0, QString(),
                                QString())
                   ->lista()
                   .count();
    else if (prefix == u"AcdEstornaPag: ")
        ok = dm.AcdEstornaPag(entry);
    else if (prefix == u"ExcluirContaGrupo: ")
        ok = dm.ExcluirContaGrupo(1);
    else if (prefix == u"ExcluirConta: ")
        ok = dm.ExcluirConta(1);
    else if (prefix == u"ExcluirPagamento: ")
        ok = dm.ExcluirPagamento(1);
    else if (prefix == u"ConsDREop: ")
        rows = dm.ConsDREop(1, day(2024, 1, 1), day(2024, 1, 31))->lista().count();
    else if (prefix == u"ConsDREfi: ")
        rows = dm.ConsDREfi(1, day(2024, 1, 1), day(2024, 1, 31))->lista().count();
    else {
        TListaAcdBaixaPag list;
        list.lista().append(std::make_unique<TAcdBaixaPag>(entry));
        ok = dm.AcdBaixaPag(list);
    }

    // The boolean operations leave rows at -1 and must return false; the listing operations leave
    // ok true and must return an empty list.
    QVERIFY(!ok || rows == 0);
    // A failing settlement returns false without showing a message.
    if (prefix == u"AcdBaixaPag") {
        QVERIFY(messages.messages.isEmpty()); // the settlement tells nothing
        return;
    }
    // Every other operation shows exactly one Error message that starts with its prefix and has
    // more text after it.
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages.at(0).kind, Feedback::Kind::Error);
    QVERIFY2(messages.messages.at(0).text.startsWith(prefix), qPrintable(messages.messages.at(0).text));
    QVERIFY(messages.messages.at(0).text.size() > prefix.size());
}

// The tests use no widgets, so a non-GUI application is enough.
QTEST_GUILESS_MAIN(tst_Finance)
#include "tst_finance.moc"
