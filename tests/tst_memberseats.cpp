// Two desks of one member on its books and its negative list, and a member
// handed another member's keys. Each race of the table runs a number of
// times with the two seats (two attachments) acting at once from two
// threads; after each run the stored rows must agree, to the cent, with
// what each seat was told. Both back ends.

#include "AnotherSeat.h"
#include "Cents.h"
#include "DataModules.h"
#include "FbConnection.h"
#include "FbStatement.h"
#include "MemberInWork.h"
#include "MessageRecorder.h"
#include "Session.h"
#include "TAcdBaixaPag.h"
#include "TAcdPagamento.h"
#include "TConta.h"
#include "TContaGrupo.h"
#include "TFones.h"
#include "TListaAcdBaixaPag.h"
#include "TListaAcdPagamento.h"
#include "TListaConta.h"
#include "TListaContaGrupo.h"
#include "TListaDRE.h"
#include "TListaNegativa.h"
#include "TListaParceiro.h"
#include "TNegativa.h"
#include "TParceiro.h"
#include "uDM.h"

#include <QTest>

#include <cmath>
#include <functional>
#include <latch>
#include <limits>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// Member 10 works; member 20, of the same association, is the other
// member whose rows must stay out of reach.
const char *const fixture = R"(
insert into ASSOCIACAO (ASS_I_COD, ASS_A_CNPJ, ASS_A_NOM, ASS_A_ABL) values (1, '11222333000181', 'ASSOCIAÇÃO', 'S');
insert into ASSOCIADO (ACD_I_COD, ACD_A_NOM, ASS_I_COD) values (10, 'MERCADO', 1);
insert into ASSOCIADO (ACD_I_COD, ACD_A_NOM, ASS_I_COD) values (20, 'CONCORRENTE', 1);
insert into PAGAMENTO_FPG (FPG_I_COD, FPG_A_DSC) values (1, 'DINHEIRO');

insert into ASSOCIADO_CONTA_GRP (GRP_I_COD, GRP_A_DSC, GRP_A_TIP, ACD_I_COD) values (2, 'VENDAS DELE', 'C', 20);
insert into ASSOCIADO_CONTA (CON_I_COD, CON_A_DSC, GRP_I_COD) values (21, 'BALCÃO DELE', 2);
insert into PARCEIRO (PAR_I_COD, PAR_A_NOM, ACD_I_COD) values (200, 'CLIENTE DELE', 20);
insert into PARCEIRO_CONTATO (PAC_I_COD, PAC_A_CON, PAC_A_DDD, PAC_A_FON, PAR_I_COD) values (2000, 'ANA', '11', '30000000', 200);
insert into ASSOCIADO_PAGAMENTO (PAG_I_COD, FPG_I_COD, CON_I_COD, PAG_A_DSC, PAG_I_PAR, PAG_I_TPAR, PAG_D_DIV,
    PAG_N_DIV, PAG_D_VNC, PAG_N_PAG, PAG_A_STS, PAR_I_COD, ACD_I_COD, PAG_N_DA)
values (2001, 1, 21, 'VENDA DELE', 1, 1, '2026-01-05', 350, '2026-01-10', 0, 'A', 200, 20, 0);
insert into ASSOCIADO_PAGAMENTO (PAG_I_COD, FPG_I_COD, CON_I_COD, PAG_A_DSC, PAG_I_PAR, PAG_I_TPAR, PAG_D_DIV,
    PAG_N_DIV, PAG_D_VNC, PAG_D_PAG, PAG_N_PAG, PAG_A_STS, PAR_I_COD, ACD_I_COD, PAG_N_DA)
values (2002, 1, 21, 'VENDA PAGA DELE', 1, 1, '2026-01-05', 80, '2026-01-10', '2026-01-10', 80, 'B', 200, 20, 0);
insert into PARCEIRO_NEGATIVA (PNG_I_COD, PNG_D_REG, PNG_A_MOT, PNG_N_VAL, PAR_I_COD, ACD_I_COD, PNG_A_NEG)
values (2100, '2026-01-20 10:00:00', 'CHEQUE DEVOLVIDO', 350, 200, 20, 'S');

alter sequence GEN_ASSOCIADO_CONTA_GRP_ID restart with 1000;
alter sequence GEN_ASSOCIADO_CONTA_ID restart with 1000;
alter sequence GEN_ASSOCIADO_PAGAMENTO_ID restart with 10000;
alter sequence GEN_PARCEIRO_ID restart with 1000;
alter sequence GEN_PARCEIRO_CONTATO_ID restart with 10000;
alter sequence GEN_PARCEIRO_NEGATIVA_ID restart with 10000;
)";

// Member 10 is the one MemberInWork is built for and the one that owns every row the tests create.
// Member 20 owns only the fixture rows: group 2, account 21, partner 200, contact 2000, entries
// 2001 and 2002, and negative registration 2100. Those are the keys handed over in
// anotherMembersKeys.
constexpr qint32 member = 10;
constexpr qint32 otherMember = 20;

// How many times each race is run.
constexpr int trials = 12;

// Every debt date and due date in the tests goes through this helper, so each one is a whole
// calendar day.
DateTime day(int y, int m, int d)
{
    return DateTime::fromDate(QDate(y, m, d));
}

// The row of one entry as stored.
struct Stored
{
    // found stays false when no row has the key, and the other fields then keep their zero
    // defaults. The edit/delete race relies on this to tell that an entry is gone.
    bool found = false;
    QString status;
    qint64 amount = 0; // cents
    qint64 paid = 0;
    // Sum of PAG_N_DIV over the rows whose PAG_I_ORI points at this entry and that are still open
    // ('A'). For example, settling 40 of 100 must leave 6000 here. The checks expect 0 when no
    // such rest row exists.
    qint64 openRest = 0; // the open rest entries it left, in cents
};

// Each value picks one branch of races(). Values that share a case, such as SettleEdit,
// SettleSettle and StaleListSettle, are told apart by an inner if.
enum class Race {
    SettleEdit,
    SettleSettle,
    StaleListSettle,
    EditEdit,
    EditDelete,
    DeleteAccountStoreInstalments,
    DeletePartnerStoreInstalments,
    DeleteGroupStoreAccount,
    EditDeletedGroup,
    WithdrawWithdraw,
    RegisterRegister,
};

} // namespace

// This lets QTest::addColumn<Race> and QFETCH carry the enum through the data table of races().
Q_DECLARE_METATYPE(Race)

class tst_MemberSeats : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void races_data();
    void races();

    void anotherMembersKeys_data();
    void anotherMembersKeys();

    void amountsAndDatesAreCheckedBeforeWriting_data();
    void amountsAndDatesAreCheckedBeforeWriting();
    void searchTextLongerThanItsColumn();
    void packagesHoldInTheDataLayer();

private:
    // Returns the first column of the first row as an integer, or 0 when the query yields no row.
    // A count of zero and a lookup that finds nothing therefore read the same.
    qint32 scalar(const QString &sql);
    // Reads one entry back from seat A's connection, with the amounts turned into cents so they
    // can be compared exactly.
    Stored entry(qint32 id);
    // Member 10's fresh rows for one trial.
    qint32 newGroup();
    // Returns 0 when IUConta refuses, so callers check that the result is greater than 0.
    qint32 newAccount(qint32 group);
    qint32 newPartner();
    // Returns null when IUacdPagamento refuses. Otherwise the object carries the id and version
    // that the seats later hand back.
    std::unique_ptr<TAcdPagamento> newEntry(qint32 account, double amount);
    // Both seats act at once, each from its own thread.
    static void atOnce(const std::function<void()> &a, const std::function<void()> &b);
    // Every row of member 20, as text: what must not change.
    QString otherMembersRows();

    // Seat A: its dm() is the TDM for the first attachment, and every helper reads and writes
    // through it.
    std::unique_ptr<DataModules> m_modules;
    // Seat B: a second TDM built from the same database settings, so it reaches the same rows as
    // A.
    std::unique_ptr<TDM> m_other;
    std::unique_ptr<MemberInWork> m_member;
    // Counter appended to descriptions so that each group, account, partner and entry created here
    // gets a distinct text.
    int m_serial = 0;
};

// The modules must exist before anotherSeat is called, because seat B is opened from their
// settings. QVERIFY2 stops the whole test case if the fixture did not load.
void tst_MemberSeats::initTestCase()
{
    m_modules = std::make_unique<DataModules>(QString::fromUtf8(fixture));
    QVERIFY2(m_modules->isValid(), qPrintable(m_modules->error()));
    m_other = anotherSeat(m_modules->database().settings());
    // Both desks are member 10's, with both packages.
    m_member = std::make_unique<MemberInWork>(member, 1);
}

// Objects are released in the reverse order of their creation, so the second seat is closed before
// the modules it was opened from.
void tst_MemberSeats::cleanupTestCase()
{
    m_member.reset();
    m_other.reset();
    m_modules.reset();
}

qint32 tst_MemberSeats::scalar(const QString &sql)
{
    FbStatement statement(m_modules->dm().connection(), sql);
    auto rows = statement.open();
    // Only column 0 of the first row is read, and any further rows are ignored.
    return rows->next() ? rows->integerAt(0) : 0;
}

Stored tst_MemberSeats::entry(qint32 id)
{
    Stored stored;
    // The correlated subselect adds up the open rows derived from this entry, which is where a
    // partial settlement leaves its remainder.
    FbStatement read(m_modules->dm().connection(),
                     u"select PAG_A_STS, PAG_N_DIV, PAG_N_PAG, (select sum(r.PAG_N_DIV) from ASSOCIADO_PAGAMENTO r "
                     "where r.PAG_I_ORI = p.PAG_I_COD and r.PAG_A_STS = 'A') as REST "
                     "from ASSOCIADO_PAGAMENTO p where PAG_I_COD = :ID"_s);
    read.bindInteger(u"ID", id);
    auto rows = read.open();
    if (!rows->next())
        return stored;
    stored.found = true;
    stored.status = rows->text(u"PAG_A_STS");
    // PAG_N_DIV is stored as a decimal amount. Cents::of turns it into cents, so 100 becomes 10000
    // in the checks.
    stored.amount = Cents::of(rows->number(u"PAG_N_DIV"));
    stored.paid = Cents::of(rows->number(u"PAG_N_PAG"));
    stored.openRest = Cents::of(rows->number(u"REST"));
    return stored;
}

qint32 tst_MemberSeats::newGroup()
{
    TContaGrupo group;
    group.setDescricao(u"GRUPO %1"_s.arg(++m_serial));
    group.setTipo(u"C"_s);
    // The new key is read from the object after the call, so IUContaGrupo must set it there for
    // callers to see it.
    if (!m_modules->dm().IUContaGrupo(group))
        return 0;
    return group.id();
}

qint32 tst_MemberSeats::newAccount(qint32 group)
{
    TConta account;
    account.setDescricao(u"CONTA %1"_s.arg(++m_serial));
    account.setId_pai(group);
    if (!m_modules->dm().IUConta(account))
        return 0;
    return account.id();
}

qint32 tst_MemberSeats::newPartner()
{
    TParceiro partner;
    partner.setNome(u"PARCEIRO %1"_s.arg(++m_serial));
    partner.setAtivo(u"S"_s);
    if (!m_modules->dm().GravaParceiro(partner))
        return 0;
    return partner.id();
}

// Builds a single-instalment (1 of 1) open entry, with the debt dated 1 Dec 2026 and due 10 Dec
// 2026. Both dates lie inside the range that amountsAndDatesAreCheckedBeforeWriting accepts.
std::unique_ptr<TAcdPagamento> tst_MemberSeats::newEntry(qint32 account, double amount)
{
    auto entry = std::make_unique<TAcdPagamento>();
    entry->setId_conta(account);
    entry->setDescricao(u"VENDA %1"_s.arg(++m_serial));
    entry->setParc(1);
    entry->setParc_tot(1);
    entry->setDt_div(day(2026, 12, 1));
    entry->setDt_venc(day(2026, 12, 10));
    entry->setVlr_parc(amount);
    entry->setStatus(u"A"_s);
    // A refused entry is dropped, so the caller receives null instead of an object that has no
    // stored row.
    if (!m_modules->dm().IUacdPagamento(*entry))
        entry.reset();
    return entry;
}

void tst_MemberSeats::atOnce(const std::function<void()> &a, const std::function<void()> &b)
{
    // A latch counted to 2 releases the two actions only after both threads have arrived, so
    // neither one starts ahead of the other.
    std::latch start(2);
    std::thread other([&] {
        start.arrive_and_wait();
        b();
    });
    start.arrive_and_wait();
    // a runs on the calling thread and b runs on the new thread.
    a();
    // Joining before return keeps the references captured by both lambdas valid. It also keeps
    // std::thread from terminating the program when a joinable thread is destroyed.
    other.join();
}

// Each row becomes one line of columns joined by '|', and every line includes the row's *_I_VER
// version column. A write that changes nothing visible but bumps a version therefore still changes
// the text.
QString tst_MemberSeats::otherMembersRows()
{
    QStringList rows;
    // coalesce is needed on PNG_A_RET because concatenating a null in SQL makes the whole line
    // null.
    const QStringList reads{
        u"select GRP_I_COD || '|' || GRP_A_DSC || '|' || GRP_I_VER from ASSOCIADO_CONTA_GRP where ACD_I_COD = 20"_s,
        u"select c.CON_I_COD || '|' || c.CON_A_DSC || '|' || c.GRP_I_COD || '|' || c.CON_I_VER from ASSOCIADO_CONTA c "
        "join ASSOCIADO_CONTA_GRP g on g.GRP_I_COD = c.GRP_I_COD where g.ACD_I_COD = 20"_s,
        u"select PAG_I_COD || '|' || PAG_A_STS || '|' || PAG_N_DIV || '|' || PAG_N_PAG || '|' || CON_I_COD || '|' || "
        "PAR_I_COD || '|' || PAG_I_VER from ASSOCIADO_PAGAMENTO where ACD_I_COD = 20"_s,
        u"select PAR_I_COD || '|' || PAR_A_NOM || '|' || PAR_I_VER from PARCEIRO where ACD_I_COD = 20"_s,
        u"select c.PAC_I_COD || '|' || c.PAC_A_CON || '|' || c.PAC_I_VER from PARCEIRO_CONTATO c "
        "join PARCEIRO p on p.PAR_I_COD = c.PAR_I_COD where p.ACD_I_COD = 20"_s,
        u"select PNG_I_COD || '|' || PNG_A_NEG || '|' || PNG_A_MOT || '|' || coalesce(PNG_A_RET, '') || '|' || "
        "PNG_I_VER from PARCEIRO_NEGATIVA where ACD_I_COD = 20"_s,
    };
    for (const QString &sql : reads) {
        // Ordering by the first selected expression keeps the text stable between the two
        // snapshots that are compared.
        FbStatement statement(m_modules->dm().connection(), sql + u" order by 1"_s);
        auto found = statement.open();
        while (found->next())
            rows << found->textAt(0);
    }
    return rows.join(u'\n');
}

void tst_MemberSeats::races_data()
{
    QTest::addColumn<Race>("race");
    QTest::newRow("settle 40 of 100 / save the amount as 150") << Race::SettleEdit;
    QTest::newRow("settle in full / settle 50") << Race::SettleSettle;
    QTest::newRow("amount changed / settle from the old list") << Race::StaleListSettle;
    QTest::newRow("edit / edit") << Race::EditEdit;
    QTest::newRow("edit / delete") << Race::EditDelete;
    QTest::newRow("delete the account / store 12 instalments on it") << Race::DeleteAccountStoreInstalments;
    QTest::newRow("delete the partner / store 12 instalments on it") << Race::DeletePartnerStoreInstalments;
    QTest::newRow("delete the group / store an account in it") << Race::DeleteGroupStoreAccount;
    QTest::newRow("group deleted / its open editor saved") << Race::EditDeletedGroup;
    QTest::newRow("withdraw / withdraw") << Race::WithdrawWithdraw;
    QTest::newRow("register / register") << Race::RegisterRegister;
}

// The group and the account are created once for each data row and shared by all trials. Each
// trial then creates its own fresh entry, partner, account or group, so no trial sees the outcome
// of an earlier one.
void tst_MemberSeats::races()
{
    QFETCH(Race, race);
    TDM &a = m_modules->dm();
    TDM &b = *m_other;
    const qint32 group = newGroup();
    const qint32 account = newAccount(group);
    QVERIFY(account > 0);

    for (int trial = 0; trial < trials; ++trial) {
        // These are reset in every trial, because the checks below branch on which seat reported
        // success.
        bool aOk = false;
        bool bOk = false;
        switch (race) {
        case Race::SettleEdit:
        case Race::SettleSettle:
        case Race::StaleListSettle: {
            // listed is the state both seats start from, and its id, version and amount are what
            // each seat hands back.
            const auto listed = newEntry(account, 100);
            QVERIFY(listed);
            // Builds a one-row settlement list from listed's id, version and original amount, with
            // the given paid amount, and records whether the seat accepted it.
            auto settle = [&](TDM &seat, double paid, bool &ok) {
                TListaAcdBaixaPag list;
                auto baixa = std::make_unique<TAcdBaixaPag>();
                baixa->setId(listed->id());
                // Passing the version that was read lets the data layer refuse a settlement of an
                // entry that has changed since it was listed.
                baixa->setVersao(listed->versao());
                baixa->setVlrdiv(listed->vlr_parc());
                baixa->setVlrpago(paid);
                list.lista().append(std::move(baixa));
                ok = seat.AcdBaixaPag(list);
            };
            // edited keeps listed's version, so it competes with the settlement as an edit made
            // from the same read.
            TAcdPagamento edited(*listed);
            edited.setVlr_parc(150);
            if (race == Race::SettleEdit) {
                atOnce([&] { settle(a, 40, aOk); }, [&] { bOk = b.IUacdPagamento(edited); });
            } else if (race == Race::SettleSettle) {
                atOnce([&] { settle(a, 100, aOk); }, [&] { settle(b, 50, bOk); });
            } else {
                bOk = b.IUacdPagamento(edited);
                QVERIFY(bOk);
                settle(a, 100, aOk);
                QVERIFY2(!aOk, "an entry changed since it was listed was settled at the old amount");
            }
            // The two writes conflict, so at most one seat may report success.
            QVERIFY(!(aOk && bOk));
            const Stored stored = entry(listed->id());
            QVERIFY(stored.found);
            // When A wins, the entry is settled ('B') at its original 10000. Settling 40 gives
            // paid 4000 and an open rest of 6000, while settling 100 gives paid 10000 and a rest
            // of 0.
            if (aOk) {
                // A's settlement as A was told, nothing of B's.
                const qint64 paid = race == Race::SettleEdit ? 4000 : 10000;
                QCOMPARE(stored.status, u"B"_s);
                QCOMPARE(stored.amount, 10000);
                QCOMPARE(stored.paid, paid);
                QCOMPARE(stored.openRest, 10000 - paid);
            } else if (bOk && race != Race::SettleSettle) {
                QCOMPARE(stored.status, u"A"_s);
                QCOMPARE(stored.amount, 15000);
                QCOMPARE(stored.paid, 0);
                QCOMPARE(stored.openRest, 0);
            } else if (bOk) {
                QCOMPARE(stored.status, u"B"_s);
                QCOMPARE(stored.paid, 5000);
                QCOMPARE(stored.openRest, 5000);
            } else {
                QCOMPARE(stored.status, u"A"_s);
                QCOMPARE(stored.amount, 10000);
                QCOMPARE(stored.openRest, 0);
            }
            break;
        }
        case Race::EditEdit:
        case Race::EditDelete: {
            const auto listed = newEntry(account, 100);
            QVERIFY(listed);
            // Both copies carry listed's version, so whichever write lands second is working from
            // a stale read.
            TAcdPagamento mine(*listed);
            mine.setVlr_parc(110);
            TAcdPagamento theirs(*listed);
            theirs.setVlr_parc(120);
            if (race == Race::EditEdit)
                atOnce([&] { aOk = a.IUacdPagamento(mine); }, [&] { bOk = b.IUacdPagamento(theirs); });
            else
                atOnce([&] { aOk = a.IUacdPagamento(mine); },
                       [&] { bOk = b.ExcluirPagamento(listed->id(), listed->versao()); });
            QVERIFY(!(aOk && bOk));
            const Stored stored = entry(listed->id());
            if (aOk) {
                QCOMPARE(stored.amount, 11000);
            } else if (bOk && race == Race::EditEdit) {
                QCOMPARE(stored.amount, 12000);
            } else if (bOk) {
                // A winning delete must leave no row at all. It must not have been recreated by
                // the losing edit.
                QVERIFY2(!stored.found, "a deleted entry came back");
            } else {
                QCOMPARE(stored.amount, 10000);
            }
            break;
        }
        case Race::DeleteAccountStoreInstalments:
        case Race::DeletePartnerStoreInstalments: {
            // A fresh account under the shared group, or a fresh partner, is created in each
            // trial, so the delete always targets a row that has no entries yet.
            const qint32 target = race == Race::DeleteAccountStoreInstalments ? newAccount(group) : newPartner();
            QVERIFY(target > 0);
            std::vector<std::unique_ptr<TAcdPagamento>> instalments;
            for (int i = 1; i <= 12; ++i) {
                auto instalment = std::make_unique<TAcdPagamento>();
                instalment->setDescricao(u"PARCELADO"_s);
                instalment->setParc(i);
                instalment->setParc_tot(12);
                instalment->setDt_div(day(2026, 12, 1));
                // Due dates fall monthly from 10 Jan 2027. Instalment 1 is due 10/01/2027 and
                // instalment 12 is due 10/12/2027.
                instalment->setDt_venc(DateTime::fromDate(QDate(2027, 1, 10).addMonths(i - 1)));
                instalment->setVlr_parc(2000);
                instalment->setStatus(u"A"_s);
                instalment->setId_conta(race == Race::DeleteAccountStoreInstalments ? target : account);
                instalment->setId_parceiro(race == Race::DeletePartnerStoreInstalments ? target : 0);
                instalments.push_back(std::move(instalment));
            }
            if (race == Race::DeleteAccountStoreInstalments)
                atOnce([&] { aOk = a.GravaPagamentos(instalments); }, [&] { bOk = b.ExcluirConta(target); });
            else
                atOnce([&] { aOk = a.GravaPagamentos(instalments); }, [&] { bOk = b.ExcluirParceiro(target); });
            QVERIFY(!(aOk && bOk));
            const QString on = race == Race::DeleteAccountStoreInstalments ? u"CON_I_COD = %1"_s.arg(target)
                                                                           : u"PAR_I_COD = %1"_s.arg(target);
            // entries counts the rows that point at the target, and exists tells whether the
            // target row itself is still there.
            const qint32 entries = scalar(u"select count(*) from ASSOCIADO_PAGAMENTO where "_s + on);
            const qint32 exists
                = race == Race::DeleteAccountStoreInstalments
                      ? scalar(u"select count(*) from ASSOCIADO_CONTA where CON_I_COD = %1"_s.arg(target))
                      : scalar(u"select count(*) from PARCEIRO where PAR_I_COD = %1"_s.arg(target));
            // Never entries on a row that is gone; the instalments all or none.
            QVERIFY2(entries == 0 || exists == 1, "instalments stored on a deleted row");
            // All twelve instalments are stored when A succeeds, and none are stored when it
            // fails.
            QCOMPARE(entries, aOk ? 12 : 0);
            QCOMPARE(exists, bOk ? 0 : 1);
            // After a failed batch, every instalment must still have id 0, so no object claims a
            // key for a row that was not stored.
            if (!aOk) {
                for (const auto &instalment : instalments)
                    QCOMPARE(instalment->id(), 0);
            }
            break;
        }
        case Race::DeleteGroupStoreAccount: {
            const qint32 target = newGroup();
            TConta added;
            added.setDescricao(u"NOVA"_s);
            added.setId_pai(target);
            // This call gives the group's key only, while EditDeletedGroup below also passes the
            // version it read.
            atOnce([&] { aOk = a.IUConta(added); }, [&] { bOk = b.ExcluirContaGrupo(target); });
            QVERIFY(!(aOk && bOk));
            const qint32 accounts = scalar(u"select count(*) from ASSOCIADO_CONTA where GRP_I_COD = %1"_s.arg(target));
            const qint32 exists
                = scalar(u"select count(*) from ASSOCIADO_CONTA_GRP where GRP_I_COD = %1"_s.arg(target));
            QVERIFY2(accounts == 0 || exists == 1, "an account stored in a deleted group");
            QCOMPARE(accounts, aOk ? 1 : 0);
            QCOMPARE(exists, bOk ? 0 : 1);
            break;
        }
        case Race::EditDeletedGroup: {
            const qint32 target = newGroup();
            // Reads the group list as a desk would and keeps a copy of the target group, together
            // with the version that was read.
            const auto groups = a.LeContaGrupo(member);
            std::unique_ptr<TContaGrupo> open;
            for (const auto &g : groups->lista()) {
                if (g->id() == target)
                    open = std::make_unique<TContaGrupo>(*g);
            }
            QVERIFY(open);
            // The delete carries the version of the open copy, so it must go through.
            bOk = b.ExcluirContaGrupo(target, open->versao());
            QVERIFY(bOk);
            open->setDescricao(u"RENOMEADO"_s);
            // Saving the open editor afterwards must be refused as Deleted and must not recreate
            // the group, which the count below checks.
            aOk = a.IUContaGrupo(*open);
            QVERIFY2(!aOk, "a deleted group came back");
            QCOMPARE(a.lastRefusal(), WriteRefusal::Deleted);
            QCOMPARE(scalar(u"select count(*) from ASSOCIADO_CONTA_GRP where GRP_I_COD = %1"_s.arg(target)), 0);
            break;
        }
        case Race::WithdrawWithdraw:
        case Race::RegisterRegister: {
            const qint32 partner = newPartner();
            QVERIFY(partner > 0);
            if (race == Race::WithdrawWithdraw) {
                QVERIFY(a.InsertNegativa(u"CHEQUE"_s, 100, partner, member, 1));
                // The partner is fresh, so its single registration is found by partner alone.
                const qint32 key
                    = scalar(u"select PNG_I_COD from PARCEIRO_NEGATIVA where PAR_I_COD = %1"_s.arg(partner));
                // A refusal is noted for the thread that met it.
                WriteRefusal aTold = WriteRefusal::None;
                WriteRefusal bTold = WriteRefusal::None;
                atOnce(
                    [&] {
                        aOk = a.Positivar(key, u"PAGOU"_s, 0);
                        aTold = a.lastRefusal();
                    },
                    [&] {
                        bOk = b.Positivar(key, u"ACORDO"_s, 0);
                        bTold = b.lastRefusal();
                    });
                // Exactly one of the two withdrawals may succeed.
                QVERIFY(aOk != bOk);
                FbStatement read(a.connection(), u"select PNG_A_NEG, PNG_A_RET from PARCEIRO_NEGATIVA where "
                                                 "PNG_I_COD = :ID"_s);
                read.bindInteger(u"ID", key);
                auto rows = read.open();
                QVERIFY(rows->next());
                // The registration ends up withdrawn ('N'), and PNG_A_RET holds the reason given
                // by whichever seat won.
                QCOMPARE(rows->text(u"PNG_A_NEG"), u"N"_s);
                QCOMPARE(rows->text(u"PNG_A_RET"), aOk ? u"PAGOU"_s : u"ACORDO"_s);
                // The losing seat must have been told AlreadyWithdrawn, not some other refusal.
                QCOMPARE(aOk ? bTold : aTold, WriteRefusal::AlreadyWithdrawn);
            } else {
                // Neither desk has seen a registration of this partner.
                WriteRefusal aTold = WriteRefusal::None;
                WriteRefusal bTold = WriteRefusal::None;
                atOnce(
                    [&] {
                        aOk = a.InsertNegativa(u"CHEQUE"_s, 100, partner, member, 1);
                        aTold = a.lastRefusal();
                    },
                    [&] {
                        bOk = b.InsertNegativa(u"BOLETO"_s, 50, partner, member, 1);
                        bTold = b.lastRefusal();
                    });
                // Exactly one of the two registrations may succeed.
                QVERIFY(aOk != bOk);
                QCOMPARE(
                    scalar(u"select count(*) from PARCEIRO_NEGATIVA where PAR_I_COD = %1 and PNG_A_NEG = 'S'"_s.arg(
                        partner)),
                    1);
                // The losing seat must have been told AlreadyRegistered.
                QCOMPARE(aOk ? bTold : aTold, WriteRefusal::AlreadyRegistered);
                // A desk that saw that one, and was asked, may add a second.
                QVERIFY(b.InsertNegativa(u"DUPLICATA"_s, 70, partner, member, 2));
                QCOMPARE(
                    scalar(u"select count(*) from PARCEIRO_NEGATIVA where PAR_I_COD = %1 and PNG_A_NEG = 'S'"_s.arg(
                        partner)),
                    2);
            }
            break;
        }
        }
        if (QTest::currentTestFailed())
            return;
    }
}

// Each row names a TDM operation. Where one operation appears more than once, the row name says
// which of member 20's keys it is given.
void tst_MemberSeats::anotherMembersKeys_data()
{
    QTest::addColumn<QString>("operation");
    for (const char *operation : {"IUContaGrupo",
                                  "IUConta into its group",
                                  "IUConta of its account into mine",
                                  "IUacdPagamento",
                                  "IUacdPagamento on its account",
                                  "IUacdPagamento with its partner",
                                  "AcdBaixaPag",
                                  "AcdEstornaPag",
                                  "ExcluirPagamento",
                                  "ExcluirConta",
                                  "ExcluirContaGrupo",
                                  "IUParceiro",
                                  "GravaParceiro",
                                  "IUParcFones",
                                  "ExcluirParceiro",
                                  "InsertNegativa",
                                  "Positivar",
                                  "LeContaGrupo",
                                  "LeConta",
                                  "PesqNegativas",
                                  "ConsDREop",
                                  "ConsDREfi",
                                  "PesqPagamento of its account"})
        QTest::newRow(operation) << QString::fromLatin1(operation);
}

void tst_MemberSeats::anotherMembersKeys()
{
    QFETCH(QString, operation);
    TDM &dm = m_modules->dm();
    // Taken before anything else runs. The group created next belongs to member 10, so it does not
    // appear in this snapshot.
    const QString before = otherMembersRows();
    const qint32 myGroup = newGroup();
    QVERIFY(myGroup > 0);
    // Messages raised by the refused calls are collected here, and this test does not check them.
    MessageRecorder messages;

    // Each operation is handed member 20's keys (with the versions they
    // carry, as a desk of 20 would have read them): nothing of 20 is read,
    // written or deleted.
    bool ok = false;
    // Write operations leave this at -1. Read operations set it to the number of rows they return,
    // and the check below requires that number to be at most 0.
    qint32 rows = -1;
    if (operation == u"IUContaGrupo") {
        TContaGrupo group;
        // Group 2 belongs to member 20 in the fixture, and the group is also given member 20 as
        // its parent.
        group.setId(2);
        group.setId_pai(otherMember);
        group.setDescricao(u"TOMADO"_s);
        ok = dm.IUContaGrupo(group);
    } else if (operation == u"IUConta into its group") {
        TConta account;
        account.setDescricao(u"INTRUSA"_s);
        account.setId_pai(2);
        ok = dm.IUConta(account);
    } else if (operation == u"IUConta of its account into mine") {
        TConta account;
        // Account 21 belongs to member 20. Here it is being moved into a group of member 10.
        account.setId(21);
        account.setDescricao(u"TOMADA"_s);
        account.setId_pai(myGroup);
        ok = dm.IUConta(account);
    } else if (operation.startsWith(u"IUacdPagamento")) {
        TAcdPagamento entry;
        entry.setDescricao(u"TOMADO"_s);
        entry.setStatus(u"A"_s);
        entry.setVlr_parc(1);
        entry.setDt_div(day(2026, 1, 5));
        entry.setDt_venc(day(2026, 1, 10));
        // Every variant also claims member 20 as the owner of the entry.
        entry.setId_acd(otherMember);
        if (operation == u"IUacdPagamento") {
            // Entry 2001 is member 20's open entry, and account 21 is member 20's account.
            entry.setId(2001);
            entry.setId_conta(21);
        } else if (operation == u"IUacdPagamento on its account") {
            entry.setId_conta(21);
        } else {
            // This variant uses member 10's own fresh account but member 20's partner 200.
            entry.setId_conta(newAccount(myGroup));
            entry.setId_parceiro(200);
        }
        ok = dm.IUacdPagamento(entry);
    } else if (operation == u"AcdBaixaPag") {
        TListaAcdBaixaPag list;
        auto baixa = std::make_unique<TAcdBaixaPag>();
        // Entry 2001 is member 20's open entry of 350, and this settles it in full.
        baixa->setId(2001);
        baixa->setVlrdiv(350);
        baixa->setVlrpago(350);
        list.lista().append(std::move(baixa));
        ok = dm.AcdBaixaPag(list);
    } else if (operation == u"AcdEstornaPag") {
        TAcdBaixaPag reversal;
        // Entry 2002 is member 20's settled entry ('B', with 80 paid), which this tries to
        // reverse.
        reversal.setId(2002);
        ok = dm.AcdEstornaPag(reversal);
    } else if (operation == u"ExcluirPagamento") {
        ok = dm.ExcluirPagamento(2001);
    } else if (operation == u"ExcluirConta") {
        ok = dm.ExcluirConta(21);
    } else if (operation == u"ExcluirContaGrupo") {
        ok = dm.ExcluirContaGrupo(2);
    } else if (operation == u"IUParceiro" || operation == u"GravaParceiro") {
        TParceiro partner;
        partner.setId(200);
        partner.setNome(u"TOMADO"_s);
        partner.setId_acd(otherMember);
        ok = operation == u"IUParceiro" ? dm.IUParceiro(partner) : dm.GravaParceiro(partner);
    } else if (operation == u"IUParcFones") {
        TParceiro partner;
        partner.setId(200);
        auto contact = std::make_unique<TFones>();
        contact->setId(2000);
        contact->setNome(u"TOMADO"_s);
        partner.fones().append(std::move(contact));
        auto removed = std::make_unique<TFones>();
        removed->setId(2000);
        removed->setExcluir(true);
        partner.fones().append(std::move(removed));
        ok = dm.IUParcFones(partner);
    } else if (operation == u"ExcluirParceiro") {
        ok = dm.ExcluirParceiro(200);
    } else if (operation == u"InsertNegativa") {
        ok = dm.InsertNegativa(u"DE OUTRO"_s, 10, 200, otherMember);
    } else if (operation == u"Positivar") {
        // Registration 2100 is member 20's active negative registration of partner 200.
        ok = dm.Positivar(2100, u"RETIRADA ALHEIA"_s);
    } else if (operation == u"LeContaGrupo") {
        rows = dm.LeContaGrupo(otherMember)->lista().count();
    } else if (operation == u"LeConta") {
        rows = dm.LeConta(otherMember)->lista().count();
    } else if (operation == u"PesqNegativas") {
        rows = dm.PesqNegativas(0, false, DateTime(), DateTime(), otherMember)->lista().count();
    } else if (operation.startsWith(u"ConsDRE")) {
        // Both reports are run for member 20 over January 2026.
        const auto lines = operation == u"ConsDREop" ? dm.ConsDREop(otherMember, day(2026, 1, 1), day(2026, 1, 31))
                                                     : dm.ConsDREfi(otherMember, day(2026, 1, 1), day(2026, 1, 31));
        // No group of 20, nothing of its amounts.
        rows = 0;
        // Only a line that is not a zero "RESULTADO" counts. A report made of nothing but a zero
        // result line therefore gives 0.
        for (const auto &line : lines->lista())
            rows += line->descricao() != u"RESULTADO" || line->valor() != 0;
    } else if (operation == u"PesqPagamento of its account") {
        // Keys 2 and 21 are member 20's group and account in the fixture.
        rows = dm.PesqPagamento(u"A"_s, tpLancamento, day(2026, 1, 1), day(2026, 1, 31), 2, 21, QString(), QString())
                   ->lista()
                   .count();
    }

    // No write may report success.
    QVERIFY(!ok);
    QVERIFY(rows <= 0);
    QCOMPARE(otherMembersRows(), before);
    // Nothing was written for member 10 either on 20's behalf.
    QCOMPARE(scalar(u"select count(*) from ASSOCIADO_PAGAMENTO where PAG_A_DSC = 'TOMADO'"_s), 0);
    QCOMPARE(scalar(u"select count(*) from ASSOCIADO_CONTA where CON_A_DSC = 'INTRUSA'"_s), 0);
}

// Judging by the expected messages, amounts are accepted from -999.999.999,99 to 999.999.999,99
// and due dates from 01/01/1900 to 31/12/2099. The rows probe just inside and just outside both
// ranges.
void tst_MemberSeats::amountsAndDatesAreCheckedBeforeWriting_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<DateTime>("due");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<qint64>("storedCents");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const DateTime fine = day(2026, 12, 10);
    QTest::newRow("not a number") << nan << fine << false << qint64(0);
    QTest::newRow("infinity") << inf << fine << false << qint64(0);
    QTest::newRow("minus infinity") << -inf << fine << false << qint64(0);
    QTest::newRow("1e308") << 1e308 << fine << false << qint64(0);
    QTest::newRow("one billion") << 1e9 << fine << false << qint64(0);
    // 999999999.99 is the largest accepted amount and is stored as 99999999999 cents.
    QTest::newRow("the largest amount") << 999999999.99 << fine << true << qint64(99999999999);
    QTest::newRow("the largest debt") << -999999999.99 << fine << true << qint64(-99999999999);
    // 10.005 must be stored as 1001 cents, so the half cent is rounded up.
    QTest::newRow("a fraction of a cent, rounded") << 10.005 << fine << true << qint64(1001);
    QTest::newRow("due 31/12/9999") << 10.0 << day(9999, 12, 31) << false << qint64(0);
    QTest::newRow("due 01/01/2100") << 10.0 << day(2100, 1, 1) << false << qint64(0);
    QTest::newRow("due 31/12/1899") << 10.0 << day(1899, 12, 29) << false << qint64(0);
    QTest::newRow("due 31/12/2099") << 10.0 << day(2099, 12, 31) << true << qint64(1000);
    QTest::newRow("due 01/01/1900") << 10.0 << day(1900, 1, 1) << true << qint64(1000);
}

void tst_MemberSeats::amountsAndDatesAreCheckedBeforeWriting()
{
    QFETCH(double, amount);
    QFETCH(DateTime, due);
    QFETCH(bool, stored);
    QFETCH(qint64, storedCents);

    TDM &dm = m_modules->dm();
    const qint32 account = newAccount(newGroup());
    // The description is unique, so the stored row, if there is one, is found by description
    // alone.
    const QString description = u"VALOR %1"_s.arg(++m_serial);
    MessageRecorder messages;

    TAcdPagamento written;
    written.setId_conta(account);
    written.setDescricao(description);
    written.setDt_div(day(2026, 12, 1));
    written.setDt_venc(due);
    written.setVlr_parc(amount);
    written.setStatus(u"A"_s);
    // The writer's answer must match the expected outcome.
    QCOMPARE(dm.IUacdPagamento(written), stored);
    FbStatement read(dm.connection(), u"select PAG_N_DIV from ASSOCIADO_PAGAMENTO where PAG_A_DSC = :D"_s);
    read.bindText(u"D", description);
    auto rows = read.open();
    // A row must exist exactly when the write was accepted.
    QCOMPARE(rows->next(), stored);
    if (stored) {
        QCOMPARE(Cents::of(rows->number(u"PAG_N_DIV")), storedCents);
        // An accepted write raises no message.
        QVERIFY(messages.messages.isEmpty());
        return;
    }
    // Told in Portuguese, not in the database's words.
    QCOMPARE(messages.messages.size(), 1);
    const QString &text = messages.messages.at(0).text;
    QVERIFY2(text.contains(u"os valores vão de -999.999.999,99 a 999.999.999,99"_s)
                 || text.contains(u"as datas vão de 01/01/1900 a 31/12/2099"_s),
             qPrintable(text));

    // The same amounts on the negative list and in a settlement.
    if (due != day(2026, 12, 10))
        return;
    messages.clear();
    const qint32 partner = newPartner();
    // The same out-of-range amount must also be refused as the value of a negative registration,
    // leaving no row for the fresh partner.
    QVERIFY(!dm.InsertNegativa(u"VALOR"_s, amount, partner, member, 1));
    QCOMPARE(scalar(u"select count(*) from PARCEIRO_NEGATIVA where PAR_I_COD = %1"_s.arg(partner)), 0);
    const auto open = newEntry(account, 100);
    TListaAcdBaixaPag list;
    auto baixa = std::make_unique<TAcdBaixaPag>();
    baixa->setId(open->id());
    baixa->setVersao(open->versao());
    baixa->setVlrdiv(100);
    // The bad amount is also given as the paid value in a settlement of a fresh, open entry of
    // 100.
    baixa->setVlrpago(amount);
    list.lista().append(std::move(baixa));
    QVERIFY(!dm.AcdBaixaPag(list));
    // The refused settlement must leave the entry open.
    QCOMPARE(entry(open->id()).status, u"A"_s);
}

// Each search gets text one character longer than its limit. That is 101 characters against 100
// for the two name and description searches, and 15 against 14 for the document search.
void tst_MemberSeats::searchTextLongerThanItsColumn()
{
    MessageRecorder messages;
    const QString tooLong(101, u'A');
    // An over-long search returns an empty result rather than running with the long text.
    QCOMPARE(m_modules->dm()
                 .PesqPagamento(u"A"_s, tpLancamento, day(2026, 1, 1), day(2026, 12, 31), 0, 0, tooLong, QString())
                 ->lista()
                 .count(),
             0);
    QCOMPARE(m_modules->dm().PesqParceiro(tpMeus, tpNome, tpTodosParc, tooLong)->Lista().count(), 0);
    QCOMPARE(m_modules->dm().PesqConsNegativa(tpDocumento, u"123456789012345"_s)->Lista().count(), 0);
    // One message per search, in the order the searches were called.
    QCOMPARE(messages.texts(), (QStringList{u"O texto pesquisado tem 101 caracteres; o máximo é 100."_s,
                                            u"O texto pesquisado tem 101 caracteres; o máximo é 100."_s,
                                            u"O texto pesquisado tem 15 caracteres; o máximo é 14."_s}));
    for (const auto &message : messages.messages)
        QCOMPARE(message.kind, Feedback::Kind::Information);
}

// Creates an account and a partner first, while both packages are held, so the calls made without
// the packages have real keys to work on.
void tst_MemberSeats::packagesHoldInTheDataLayer()
{
    TDM &dm = m_modules->dm();
    const qint32 account = newAccount(newGroup());
    const qint32 partner = newPartner();
    const QString financeiro = u"Pacote Financeiro não contratado. Fale com a sua associação."_s;
    const QString negativacao = u"Pacote Negativação não contratado. Fale com a sua associação."_s;
    {
        // While this object lives, member 10 works without either package. The final check below
        // relies on the object being gone once the block ends.
        MemberInWork withoutPackages(member, 1, u"N"_s, u"N"_s);
        MessageRecorder messages;
        TAcdPagamento entry;
        entry.setId_conta(account);
        entry.setStatus(u"A"_s);
        entry.setDescricao(u"SEM PACOTE"_s);
        // Refused with the Financeiro message.
        QVERIFY(!dm.IUacdPagamento(entry));
        // The group created above exists, yet the read without the Financeiro package returns
        // none.
        QCOMPARE(dm.LeContaGrupo(member)->lista().count(), 0);
        // Refused with the Negativação message, like the search on the next line.
        QVERIFY(!dm.InsertNegativa(u"SEM PACOTE"_s, 10, partner, member));
        QCOMPARE(dm.PesqNegativas(0, false, DateTime(), DateTime(), member)->lista().count(), 0);
        // Two Financeiro messages, one for the write and one for the read, then two Negativação
        // messages.
        QCOMPARE(messages.texts(), (QStringList{financeiro, financeiro, negativacao, negativacao}));
    }
    // Nothing was written while the packages were missing.
    QCOMPARE(scalar(u"select count(*) from ASSOCIADO_PAGAMENTO where PAG_A_DSC = 'SEM PACOTE'"_s), 0);
    QCOMPARE(scalar(u"select count(*) from PARCEIRO_NEGATIVA where PAR_I_COD = %1"_s.arg(partner)), 0);
    // With the packages, the same calls go through.
    QVERIFY(dm.LeContaGrupo(member)->lista().count() > 0);
}

// Runs without a GUI application object. The .moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(tst_MemberSeats)
#include "tst_memberseats.moc"
