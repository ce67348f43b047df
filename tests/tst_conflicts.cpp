// Two seats on one database: what one seat writes or deletes is never undone
// or brought back by the other's write of what it read before; a row held
// by the other seat's open transaction is refused after the lock timeout,
// in words a user understands; two seats registering one document at the
// same moment end with one member. Both back ends: the embedded engine takes
// two attachments of one process, as two seats would be.

#include "AnotherSeat.h"
#include "DataModules.h"
#include "FbConnection.h"
#include "FbStatement.h"
#include "MemberInWork.h"
#include "MessageRecorder.h"
#include "Session.h"
#include "TAssociado.h"
#include "TFones.h"
#include "TListaUsuarios.h"
#include "TParceiro.h"
#include "TUsuarios.h"
#include "uDM.h"

#include <QElapsedTimer>
#include <QTest>

#include <latch>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// Key of the first of the two associations inserted in initTestCase; the second, 2, is used only
// to show that a document may repeat across associations.
constexpr int association = 1;

// Exact texts that the message recorder must capture; the four refusal kinds each have one.
const QString changedText = u"Este registro foi alterado por outro usuário. Os dados serão lidos novamente."_s;
const QString deletedText = u"Este registro foi excluído por outro usuário. Os dados serão lidos novamente."_s;
const QString inUseText = u"Registro em uso por outro usuário. Tente novamente em instantes."_s;
const QString duplicateText = u"O documento informado já esta cadastrado."_s;

// What the second seat does to a row after this seat has read it and before this seat writes it
// back.
enum class Other { Changes, Deletes };

// Executes one statement with a single integer parameter :ID; the other seat's deletes of login
// rows go through it as plain SQL.
void run(FbConnection &connection, const QString &sql, qint32 id)
{
    FbStatement statement(connection, sql);
    statement.bindInteger(u"ID", id);
    statement.execute();
}

// Counts rows of from, which may carry a where clause: "ASSOCIADO where ACD_I_COD = 7" gives
// "select count(*) from ASSOCIADO where ACD_I_COD = 7", and the first column of the first row is
// returned.
qint32 count(FbConnection &connection, const QString &from)
{
    FbStatement statement(connection, u"select count(*) from "_s + from);
    auto rows = statement.open();
    rows->next();
    return rows->integerAt(0);
}

// Number and area code are fixed, so a later check of "30001000" shows the stored number was left
// untouched.
std::unique_ptr<TFones> contact(const QString &name)
{
    auto fone = std::make_unique<TFones>();
    fone->setNome(name);
    fone->setDdd(u"11"_s);
    fone->setFone(u"30001000"_s);
    return fone;
}

} // namespace

class tst_Conflicts : public QObject
{
    Q_OBJECT

private slots:
    // Inserts the two associations, opens the second seat with the first seat's database settings
    // and selects association 1 as AssociacaoAtual for all tests.
    void initTestCase();
    // Each test function gets a fresh recorder, so messages never carry over from an earlier test.
    void init();
    void cleanup();
    void cleanupTestCase();

    void member_data();
    void member();
    void memberContact_data();
    void memberContact();
    void memberUser_data();
    void memberUser();
    void associationUser_data();
    void associationUser();
    void partner_data();
    void partner();
    void partnerContact_data();
    void partnerContact();

    void rowHeldByAnotherSeatIsRefusedAfterTheLockTimeout();
    void sameDocumentByTwoSeatsAtOnce();
    void partnerDocumentIsOncePerMember();

private:
    // A new member (with one contact and one login user) and a partner of
    // it (with one contact), written by the first seat; their keys.
    void writeMember();
    void writePartner();
    static void addOtherColumn();

    // The database lives across all tests, so m_serial grows with every member written to keep
    // names, logins and documents unique.
    std::unique_ptr<DataModules> m_modules;
    std::unique_ptr<TDM> m_other;
    std::unique_ptr<MessageRecorder> m_messages;
    int m_serial = 0;
    // Keys of the member and partner written last by writeMember and writePartner.
    qint32 m_member = 0;
    qint32 m_partner = 0;
};

void tst_Conflicts::initTestCase()
{
    m_modules = std::make_unique<DataModules>(u"insert into ASSOCIACAO (ASS_I_COD, ASS_A_CNPJ, ASS_A_NOM, ASS_A_ABL) "
                                              u"values (1, '11222333000181', 'ASSOCIAÇÃO DE TESTE', 'S');"
                                              u"insert into ASSOCIACAO (ASS_I_COD, ASS_A_CNPJ, ASS_A_NOM, ASS_A_ABL) "
                                              u"values (2, '11444777000161', 'OUTRA ASSOCIAÇÃO', 'S');"_s);
    QVERIFY2(m_modules->isValid(), qPrintable(m_modules->error()));
    m_other = anotherSeat(m_modules->database().settings());
    AssociacaoAtual->setId(association);
}

void tst_Conflicts::init()
{
    m_messages = std::make_unique<MessageRecorder>();
}

void tst_Conflicts::cleanup()
{
    m_messages.reset();
}

// The second seat is released before the modules whose database settings it was opened with.
void tst_Conflicts::cleanupTestCase()
{
    m_other.reset();
    m_modules.reset();
}

// Shared by the six data functions: each conflict test runs once with a change and once with a
// deletion by the other seat.
void tst_Conflicts::addOtherColumn()
{
    QTest::addColumn<Other>("other");
    QTest::newRow("changed by the other seat") << Other::Changes;
    QTest::newRow("deleted by the other seat") << Other::Deletes;
}

// The document is the serial padded to 11 digits, e.g. serial 3 gives "00000000003"; the member's
// key is read only after IUAssociado has stored it, because the contacts and the login user hang
// from it.
void tst_Conflicts::writeMember()
{
    TAssociado member;
    member.setNome(u"MEMBRO %1"_s.arg(++m_serial));
    member.setCnpj(QString::number(m_serial).rightJustified(11, u'0'));
    member.setId_ass(association);
    member.setAbilitado(u"S"_s);
    member.fones().append(contact(u"CONTATO"_s));
    QVERIFY(m_modules->dm().IUAssociado(member));
    QVERIFY(m_modules->dm().IUAcdFones(member));
    TUsuarios user;
    user.setNome(u"LOGIN"_s);
    user.setUsuario(u"LOGIN%1"_s.arg(m_serial));
    user.setSenha(u"12345"_s);
    user.setAbilitado(u"S"_s);
    user.setMst(u"S"_s);
    user.setId_pai(member.id());
    QVERIFY(m_modules->dm().IUAcdUsuarios(user));
    m_member = member.id();
}

// Writes a new member first, then a partner whose document is built from the same serial.
void tst_Conflicts::writePartner()
{
    writeMember();
    // Both seats work for that member, as its desks would.
    AssociadoAtual->setId(m_member);
    TParceiro partner;
    partner.setNome(u"PARCEIRO %1"_s.arg(m_serial));
    partner.setCnpj_cpf(QString::number(m_serial).rightJustified(11, u'0'));
    partner.setId_acd(m_member);
    partner.setAtivo(u"S"_s);
    partner.fones().append(contact(u"CONTATO"_s));
    QVERIFY(m_modules->dm().IUParceiro(partner));
    QVERIFY(m_modules->dm().IUParcFones(partner));
    m_partner = partner.id();
}

void tst_Conflicts::member_data()
{
    addOtherColumn();
}

// This seat reads the member, the other seat then changes or deletes it, and this seat's write of
// its stale copy must be refused with the matching message and refusal kind.
void tst_Conflicts::member()
{
    QFETCH(Other, other);
    writeMember();
    TDM &mine = m_modules->dm();
    const auto read = mine.LeAssociadoID(m_member);

    if (other == Other::Changes) {
        const auto theirs = m_other->LeAssociadoID(m_member);
        theirs->setNome(u"NOME DA OUTRA MESA"_s);
        QVERIFY(m_other->IUAssociado(*theirs));
    } else {
        QVERIFY(m_other->ExcluirAssociado(m_member));
    }
    // Drops anything the other seat's write reported, so only this seat's refusal is compared.
    m_messages->clear();

    // A field the other seat did not touch: the refusal is for the row as a whole, not for
    // clashing fields.
    read->setLogradouro(u"RUA DESTA MESA"_s);
    QVERIFY(!mine.IUAssociado(*read));
    QCOMPARE(m_messages->texts(), QStringList{other == Other::Changes ? changedText : deletedText});
    QCOMPARE(mine.lastRefusal(), other == Other::Changes ? WriteRefusal::Changed : WriteRefusal::Deleted);

    const auto stored = m_other->LeAssociadoID(m_member);
    if (other == Other::Changes) {
        QCOMPARE(stored->nome(), u"NOME DA OUTRA MESA"_s);
        // An empty street shows the refused write changed nothing.
        QCOMPARE(stored->logradouro(), QString());
        // Read again, the row writes.
        const auto again = mine.LeAssociadoID(m_member);
        again->setLogradouro(u"RUA DESTA MESA"_s);
        QVERIFY(mine.IUAssociado(*again));
        QCOMPARE(mine.lastRefusal(), WriteRefusal::None);
        QCOMPARE(m_other->LeAssociadoID(m_member)->logradouro(), u"RUA DESTA MESA"_s);
        // Written twice from one entity: the entity follows its row.
        again->setNumero(u"12"_s);
        // Must succeed: after a successful write the entity has to know its row's new state, or
        // this second write would be taken for a conflict.
        QVERIFY(mine.IUAssociado(*again));
    } else {
        // With the row gone the read yields id 0, and the count confirms that the refused write
        // did not bring the member back.
        QCOMPARE(stored->id(), 0);
        QCOMPARE(count(mine.connection(), u"ASSOCIADO where ACD_I_COD = %1"_s.arg(m_member)), 0);
    }
}

void tst_Conflicts::memberContact_data()
{
    addOtherColumn();
}

// Same conflict on the member's only contact: the other seat renames it or marks it for deletion
// and writes the contacts; this seat's change of the number must then be refused.
void tst_Conflicts::memberContact()
{
    QFETCH(Other, other);
    writeMember();
    TDM &mine = m_modules->dm();
    const auto read = mine.LeAssociadoID(m_member);
    QCOMPARE(read->fones().count(), 1);

    const auto theirs = m_other->LeAssociadoID(m_member);
    if (other == Other::Changes)
        theirs->fones().at(0)->setNome(u"DA OUTRA MESA"_s);
    else
        theirs->fones().at(0)->setExcluir(true);
    QVERIFY(m_other->IUAcdFones(*theirs));
    m_messages->clear();

    read->fones().at(0)->setFone(u"99999999"_s);
    QVERIFY(!mine.IUAcdFones(*read));
    QCOMPARE(m_messages->texts(), QStringList{other == Other::Changes ? changedText : deletedText});

    const auto stored = m_other->LeAssociadoID(m_member);
    if (other == Other::Changes) {
        QCOMPARE(stored->fones().count(), 1);
        QCOMPARE(stored->fones().at(0)->nome(), u"DA OUTRA MESA"_s);
        // The old number proves the refused write left the other seat's row as it was.
        QCOMPARE(stored->fones().at(0)->fone(), u"30001000"_s);
    } else {
        QCOMPARE(stored->fones().count(), 0);
    }
}

void tst_Conflicts::memberUser_data()
{
    addOtherColumn();
}

// Same conflict on the member's only login user; the other seat changes its password through the
// module or deletes its row by SQL.
void tst_Conflicts::memberUser()
{
    QFETCH(Other, other);
    writeMember();
    TDM &mine = m_modules->dm();
    const auto read = mine.LeUsuario(m_member);
    QCOMPARE(read->Lista().count(), 1);
    // A reference into read's list, valid while read lives.
    TUsuarios &user = *read->Lista().at(0);

    if (other == Other::Changes) {
        const auto theirs = m_other->LeUsuario(m_member);
        theirs->Lista().at(0)->setSenha(u"NOVASENHA"_s);
        QVERIFY(m_other->IUAcdUsuarios(*theirs->Lista().at(0)));
    } else {
        run(m_other->connection(), u"delete from ASSOCIADO_USUARIO where USU_I_COD = :ID"_s, user.id());
    }
    m_messages->clear();

    user.setNome(u"NOME DESTA MESA"_s);
    QVERIFY(!mine.IUAcdUsuarios(user));
    QCOMPARE(m_messages->texts(), QStringList{other == Other::Changes ? changedText : deletedText});

    const auto stored = m_other->LeUsuario(m_member);
    if (other == Other::Changes) {
        QCOMPARE(stored->Lista().count(), 1);
        QCOMPARE(stored->Lista().at(0)->senha(), u"NOVASENHA"_s);
        QCOMPARE(stored->Lista().at(0)->nome(), u"LOGIN"_s);
    } else {
        QCOMPARE(stored->Lista().count(), 0);
    }
}

void tst_Conflicts::associationUser_data()
{
    addOtherColumn();
}

// A new user of the association is written first; lookups go by its login because the association
// may already hold users from earlier rows.
void tst_Conflicts::associationUser()
{
    QFETCH(Other, other);
    TDM &mine = m_modules->dm();
    TUsuarios fresh;
    fresh.setNome(u"USUÁRIO %1"_s.arg(++m_serial));
    fresh.setUsuario(u"USU%1"_s.arg(m_serial));
    fresh.setSenha(u"X"_s);
    fresh.setAbilitado(u"S"_s);
    fresh.setMst(u"N"_s);
    fresh.setId_pai(association);
    QVERIFY(mine.IUUsuariosASS(fresh));

    // Returns the user with fresh's login from the list, or null; the pointer belongs to the list.
    auto findIn = [&](TListaUsuarios &list) -> TUsuarios * {
        for (const auto &u : list.Lista()) {
            if (u->usuario() == fresh.usuario())
                return u.get();
        }
        return nullptr;
    };
    const auto read = mine.LeUsuarioASS(association);
    TUsuarios *user = findIn(*read);
    QVERIFY(user);

    if (other == Other::Changes) {
        const auto theirs = m_other->LeUsuarioASS(association);
        findIn(*theirs)->setMst(u"S"_s);
        QVERIFY(m_other->IUUsuariosASS(*findIn(*theirs)));
    } else {
        run(m_other->connection(), u"delete from ASSOCIACAO_USUARIO where USU_I_COD = :ID"_s, user->id());
    }
    m_messages->clear();

    user->setNome(u"NOME DESTA MESA"_s);
    QVERIFY(!mine.IUUsuariosASS(*user));
    QCOMPARE(m_messages->texts(), QStringList{other == Other::Changes ? changedText : deletedText});

    const auto stored = m_other->LeUsuarioASS(association);
    TUsuarios *now = findIn(*stored);
    if (other == Other::Changes) {
        QVERIFY(now);
        QCOMPARE(now->mst(), u"S"_s);
        // The stored name is still the one written when the user was created, so this seat's
        // rename was not applied.
        QCOMPARE(now->nome(), fresh.nome());
    } else {
        QVERIFY(!now);
    }
}

void tst_Conflicts::partner_data()
{
    addOtherColumn();
}

// Same conflict on a partner, with this seat writing its e-mail after the other seat changed its
// name or deleted it.
void tst_Conflicts::partner()
{
    QFETCH(Other, other);
    writePartner();
    TDM &mine = m_modules->dm();
    const auto read = mine.LeParceiro(m_partner);
    QCOMPARE(read->id(), m_partner);

    if (other == Other::Changes) {
        const auto theirs = m_other->LeParceiro(m_partner);
        theirs->setNome(u"NOME DA OUTRA MESA"_s);
        QVERIFY(m_other->IUParceiro(*theirs));
    } else {
        QVERIFY(m_other->ExcluirParceiro(m_partner));
    }
    m_messages->clear();

    read->setEmail(u"DESTA@MESA"_s);
    QVERIFY(!mine.IUParceiro(*read));
    QCOMPARE(m_messages->texts(), QStringList{other == Other::Changes ? changedText : deletedText});

    const auto stored = m_other->LeParceiro(m_partner);
    if (other == Other::Changes) {
        QCOMPARE(stored->nome(), u"NOME DA OUTRA MESA"_s);
        QCOMPARE(stored->email(), QString());
    } else {
        // The count confirms that the refused write did not put the deleted partner back.
        QCOMPARE(stored->id(), 0);
        QCOMPARE(count(mine.connection(), u"PARCEIRO where PAR_I_COD = %1"_s.arg(m_partner)), 0);
    }
}

void tst_Conflicts::partnerContact_data()
{
    addOtherColumn();
}

// Same conflict on the partner's only contact.
void tst_Conflicts::partnerContact()
{
    QFETCH(Other, other);
    writePartner();
    TDM &mine = m_modules->dm();
    const auto read = mine.LeParceiro(m_partner);
    QCOMPARE(read->fones().count(), 1);

    const auto theirs = m_other->LeParceiro(m_partner);
    if (other == Other::Changes)
        theirs->fones().at(0)->setNome(u"DA OUTRA MESA"_s);
    else
        theirs->fones().at(0)->setExcluir(true);
    QVERIFY(m_other->IUParcFones(*theirs));
    m_messages->clear();

    read->fones().at(0)->setFone(u"99999999"_s);
    QVERIFY(!mine.IUParcFones(*read));
    QCOMPARE(m_messages->texts(), QStringList{other == Other::Changes ? changedText : deletedText});

    const auto stored = m_other->LeParceiro(m_partner);
    if (other == Other::Changes) {
        QCOMPARE(stored->fones().count(), 1);
        QCOMPARE(stored->fones().at(0)->nome(), u"DA OUTRA MESA"_s);
        QCOMPARE(stored->fones().at(0)->fone(), u"30001000"_s);
    } else {
        QCOMPARE(stored->fones().count(), 0);
    }
}

// This seat's write of a row the other seat holds locked must wait out the lock timeout, then be
// refused as in use, and must succeed once the lock is gone.
void tst_Conflicts::rowHeldByAnotherSeatIsRefusedAfterTheLockTimeout()
{
    writeMember();
    TDM &mine = m_modules->dm();
    // The connection starts at a lock timeout of 3 seconds.
    QCOMPARE(mine.connection().lockTimeout(), 3);
    const auto read = mine.LeAssociadoID(m_member);

    // The other seat holds the row in a transaction it keeps open: a locked
    // read keeps its transaction until its rows are closed.
    FbStatement hold(m_other->connection(), u"select ACD_I_COD from ASSOCIADO where ACD_I_COD = :ID with lock"_s);
    hold.bindInteger(u"ID", m_member);
    auto held = hold.open();
    // Fetching the row is what puts the lock in place before this seat writes.
    QVERIFY(held->next());

    // The engine counts the wait in whole seconds on a clock of its own, so
    // a wait of 2 seconds ends after 1 to 2 of them.
    mine.connection().setLockTimeout(2);
    read->setNome(u"ESPERA"_s);
    QElapsedTimer waited;
    waited.start();
    const bool stored = mine.IUAssociado(*read);
    const qint64 elapsed = waited.elapsed();
    // Restored before any check, since a failing check returns at once and would leave the shorter
    // timeout to the tests that follow.
    mine.connection().setLockTimeout(FbConnection::defaultLockTimeout);
    QVERIFY(!stored);
    QCOMPARE(m_messages->texts(), QStringList{inUseText});
    QCOMPARE(mine.lastRefusal(), WriteRefusal::InUse);
    // With a 2-second setting the wait lasts 1 to 2 seconds; 900 ms allows for clock skew and 4000
    // ms for a slow machine.
    QVERIFY2(elapsed >= 900 && elapsed < 4000, qPrintable(QString::number(elapsed)));

    // Once the other seat lets go, the same write goes through.
    held->close();
    m_messages->clear();
    // The same stale entity now writes, showing the earlier refusal came from the lock and not
    // from a change of the row.
    QVERIFY(mine.IUAssociado(*read));
    QCOMPARE(m_messages->texts(), QStringList());
    QCOMPARE(m_other->LeAssociadoID(m_member)->nome(), u"ESPERA"_s);
}

void tst_Conflicts::sameDocumentByTwoSeatsAtOnce()
{
    // The two seats insert in two threads started together, each a member
    // with the same documents in turn: every document ends with one member,
    // and the seat that came second is told so in the duplicate check's
    // words. The program's own check (a search before the insert) runs in
    // the client and cannot see the other seat's insert in flight.
    constexpr int documents = 20;
    // Documents are built from serials first to first+19; m_serial moves past them so later
    // members never take one of them.
    const int first = m_serial + 1;
    m_serial += documents;
    // Per-seat tally: inserts that went through, and documents refused for any reason other than a
    // duplicate.
    struct Seat
    {
        TDM *module;
        int stored = 0;
        QStringList otherFailures;
    };
    Seat seats[] = {{&m_modules->dm(), 0, {}}, {m_other.get(), 0, {}}};
    m_messages.reset(); // the seats' messages are told apart by the results

    // Both threads block on the latch until the other arrives, so their loops start together.
    std::latch start(2);
    auto insertAll = [&](Seat &seat) {
        start.arrive_and_wait();
        for (int i = 0; i < documents; ++i) {
            TAssociado member;
            member.setNome(u"MESMO DOCUMENTO"_s);
            // Padded to 14 digits, e.g. serial 5 gives "00000000000005", unlike the 11 digits of
            // writeMember, so these documents never equal a document written elsewhere.
            member.setCnpj(QString::number(first + i).rightJustified(14, u'0'));
            member.setId_ass(association);
            if (seat.module->IUAssociado(member))
                ++seat.stored;
            else if (seat.module->lastRefusal() != WriteRefusal::DuplicateDocument)
                seat.otherFailures << member.cnpj();
        }
    };
    // The second seat runs in its own thread, the first in this one; the thread is joined before
    // any tally is read.
    std::thread second(insertAll, std::ref(seats[1]));
    insertAll(seats[0]);
    second.join();

    QVERIFY2(seats[0].otherFailures.isEmpty(), qPrintable(seats[0].otherFailures.join(u", ")));
    QVERIFY2(seats[1].otherFailures.isEmpty(), qPrintable(seats[1].otherFailures.join(u", ")));
    // One insert per document in total, and the row count under a name used only here shows no
    // document got two members.
    QCOMPARE(seats[0].stored + seats[1].stored, documents);
    QCOMPARE(count(m_modules->dm().connection(), u"ASSOCIADO where ACD_A_NOM = 'MESMO DOCUMENTO'"_s), documents);

    // The refusal's text, told once more without the threads.
    m_messages = std::make_unique<MessageRecorder>();
    // First document of the run, in the same association: it must be refused, without a name being
    // set.
    TAssociado again;
    again.setCnpj(QString::number(first).rightJustified(14, u'0'));
    again.setId_ass(association);
    QVERIFY(!m_other->IUAssociado(again));
    QCOMPARE(m_messages->texts(), QStringList{duplicateText});
    // Another association may have a member with that document, and members
    // without a document are many.
    again.setId_ass(2);
    // The same document in association 2 is accepted.
    QVERIFY(m_other->IUAssociado(again));
    // Two members with no document are both accepted, so an empty document is never counted as a
    // duplicate.
    for (int i = 0; i < 2; ++i) {
        TAssociado blank;
        blank.setId_ass(association);
        QVERIFY(m_other->IUAssociado(blank));
    }
}

// Within one member a partner document is refused the second time, partners without a document may
// repeat, and another member may register the same document.
void tst_Conflicts::partnerDocumentIsOncePerMember()
{
    writeMember();
    const qint32 firstMember = m_member;
    writeMember();
    const qint32 secondMember = m_member;
    TDM &mine = m_modules->dm();
    auto partnerOf = [](qint32 member, const QString &document) {
        auto p = std::make_unique<TParceiro>();
        p->setNome(u"CLIENTE"_s);
        p->setCnpj_cpf(document);
        p->setId_acd(member);
        return p;
    };
    MemberInWork first(firstMember);
    QVERIFY(mine.IUParceiro(*partnerOf(firstMember, u"52998224725"_s)));
    m_messages->clear();
    QVERIFY(!mine.IUParceiro(*partnerOf(firstMember, u"52998224725"_s)));
    QCOMPARE(m_messages->texts(), QStringList{duplicateText});
    QCOMPARE(mine.lastRefusal(), WriteRefusal::DuplicateDocument);
    // Partners without a document, and the same customer of another member.
    QVERIFY(mine.IUParceiro(*partnerOf(firstMember, QString())));
    QVERIFY(mine.IUParceiro(*partnerOf(firstMember, QString())));
    // A second MemberInWork for the second member's partner.
    MemberInWork second(secondMember);
    QVERIFY(mine.IUParceiro(*partnerOf(secondMember, u"52998224725"_s)));
}

QTEST_GUILESS_MAIN(tst_Conflicts)
#include "tst_conflicts.moc"
