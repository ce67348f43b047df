// The negative-list windows of the members' program against a real
// database, driven through the real windows: a partner registered from the
// dialog, from the partner list and from the partner search; the question
// before a second registration; the member's own registrations filtered by
// status and by period, withdrawn with a reason; the consultation across
// associations; and a member without the package kept out at every entry.

#include "Controls.h"
#include "DataModules.h"
#include "FbStatement.h"
#include "KeyTyping.h"
#include "LanguageControl.h"
#include "MessageDialogHook.h"
#include "ModalAnswer.h"
#include "PacoteNegativacao.h"
#include "Session.h"
#include "TListaNegativa.h"
#include "TNegativa.h"
#include "WidgetFeedback.h"
#include "WindowConventions.h"
#include "uCadParceiro.h"
#include "uConsNegativa.h"
#include "uDM.h"
#include "uDMds.h"
#include "uNegativacoes.h"
#include "uNegativar.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Association 1: members 10 (MERCADO), 11 and 12 (ARMAZEM, the one that
// registers in the tests that write); association 2: member 20. Partner 501
// of member 10 and partner 505 of member 20 are the same customer (one CPF);
// 506 is another association's customer on nobody's list.
const char fixture[] = R"(
insert into CIDADE (CID_A_COD, CID_A_DSC, CID_A_UF) values ('3550308', 'SÃO PAULO', 'SP');
insert into CIDADE (CID_A_COD, CID_A_DSC, CID_A_UF) values ('3509502', 'CAMPINAS', 'SP');
insert into ASSOCIACAO (ASS_I_COD, ASS_A_CNPJ, ASS_A_NOM, ASS_A_LGR, ASS_A_NUM, ASS_A_CPL, ASS_A_BRR, ASS_A_CEP, CID_A_COD, ASS_A_ABL)
  values (1, '11222333000181', 'ASSOCIAÇÃO UM', 'AVENIDA BRASIL', '1500', 'SALA 12', 'CENTRO', '01000000', '3550308', 'S');
insert into ASSOCIACAO (ASS_I_COD, ASS_A_CNPJ, ASS_A_NOM, ASS_A_LGR, ASS_A_NUM, ASS_A_BRR, ASS_A_CEP, CID_A_COD, ASS_A_ABL)
  values (2, '22333444000155', 'ASSOCIAÇÃO DOIS', 'RUA DAS FLORES', '230', 'JARDIM', '13000000', '3509502', 'S');
insert into ASSOCIADO (ACD_I_COD, ACD_A_CNPJ, ACD_A_NOM, ASS_I_COD, ACD_A_ABL) values (10, '45123456000187', 'MERCADO', 1, 'S');
insert into ASSOCIADO (ACD_I_COD, ACD_A_CNPJ, ACD_A_NOM, ASS_I_COD, ACD_A_ABL) values (11, '08472163000189', 'PADARIA', 1, 'S');
insert into ASSOCIADO (ACD_I_COD, ACD_A_CNPJ, ACD_A_NOM, ASS_I_COD, ACD_A_ABL) values (12, '61345089000112', 'ARMAZEM', 1, 'S');
insert into ASSOCIADO (ACD_I_COD, ACD_A_CNPJ, ACD_A_NOM, ASS_I_COD, ACD_A_ABL) values (20, '27365914000102', 'FERRAGENS', 2, 'S');
insert into PARCEIRO (PAR_I_COD, PAR_A_TIP, PAR_A_PES, PAR_A_CNPJ_CPF, PAR_A_NOM, PAR_A_NEG, PAR_A_ABL, ACD_I_COD) values (500, 'C', 'F', '12398745619', 'ANTONIO MENDES', 'N', 'S', 10);
insert into PARCEIRO (PAR_I_COD, PAR_A_TIP, PAR_A_PES, PAR_A_CNPJ_CPF, PAR_A_NOM, PAR_A_NEG, PAR_A_ABL, ACD_I_COD) values (501, 'C', 'F', '25173890479', 'CLAUDIO DEVEDOR', 'N', 'S', 10);
insert into PARCEIRO (PAR_I_COD, PAR_A_TIP, PAR_A_PES, PAR_A_CNPJ_CPF, PAR_A_NOM, PAR_A_NEG, PAR_A_ABL, ACD_I_COD) values (504, 'C', 'J', '55301298000161', 'PAPELARIA LIMEIRENSE', 'N', 'S', 10);
insert into PARCEIRO (PAR_I_COD, PAR_A_TIP, PAR_A_PES, PAR_A_CNPJ_CPF, PAR_A_NOM, PAR_A_NEG, PAR_A_ABL, ACD_I_COD) values (502, 'C', 'J', '33652147000115', 'DISTRIBUIDORA DO VIZINHO', 'N', 'S', 11);
insert into PARCEIRO (PAR_I_COD, PAR_A_TIP, PAR_A_PES, PAR_A_CNPJ_CPF, PAR_A_NOM, PAR_A_NEG, PAR_A_ABL, ACD_I_COD) values (505, 'C', 'F', '25173890479', 'CLAUDIO R SANTOS', 'N', 'S', 20);
insert into PARCEIRO (PAR_I_COD, PAR_A_TIP, PAR_A_PES, PAR_A_CNPJ_CPF, PAR_A_NOM, PAR_A_NEG, PAR_A_ABL, ACD_I_COD) values (506, 'C', 'F', '11144477735', 'CLAUDIO DE OUTRA ASSOCIACAO', 'N', 'S', 20);
insert into PARCEIRO (PAR_I_COD, PAR_A_TIP, PAR_A_PES, PAR_A_CNPJ_CPF, PAR_A_NOM, PAR_A_NEG, PAR_A_ABL, ACD_I_COD) values (510, 'C', 'F', '52998224725', 'JOSE COMPRADOR', 'N', 'S', 12);
insert into PARCEIRO (PAR_I_COD, PAR_A_TIP, PAR_A_PES, PAR_A_CNPJ_CPF, PAR_A_NOM, PAR_A_NEG, PAR_A_ABL, ACD_I_COD) values (511, 'C', 'F', '93541134780', 'MARIA COMPRADORA', 'N', 'S', 12);
insert into PARCEIRO (PAR_I_COD, PAR_A_TIP, PAR_A_PES, PAR_A_CNPJ_CPF, PAR_A_NOM, PAR_A_NEG, PAR_A_ABL, ACD_I_COD) values (512, 'C', 'J', '19028374000143', 'LOJA DO CENTRO', 'N', 'S', 12);
insert into PARCEIRO_NEGATIVA (PNG_I_COD, PNG_D_REG, PNG_A_MOT, PNG_N_VAL, PAR_I_COD, ACD_I_COD, PNG_A_NEG) values (901, '10.11.2026 10:00:00', 'CHEQUE DEVOLVIDO', 350, 501, 10, 'S');
insert into PARCEIRO_NEGATIVA (PNG_I_COD, PNG_D_REG, PNG_A_MOT, PNG_N_VAL, PAR_I_COD, ACD_I_COD, PNG_A_NEG) values (902, '30.11.2026 23:59:00', 'DUPLICATA VENCIDA', 1234.56, 500, 10, 'S');
insert into PARCEIRO_NEGATIVA (PNG_I_COD, PNG_D_REG, PNG_A_MOT, PNG_N_VAL, PAR_I_COD, ACD_I_COD, PNG_A_NEG, PNG_D_RET, PNG_A_RET) values (903, '01.12.2026 00:00:00', 'BOLETO', 80.1, 504, 10, 'N', '05.12.2026 14:00:00', 'PAGO');
insert into PARCEIRO_NEGATIVA (PNG_I_COD, PNG_D_REG, PNG_A_MOT, PNG_N_VAL, PAR_I_COD, ACD_I_COD, PNG_A_NEG) values (904, '31.10.2026 23:59:59', 'CARNE', 20, 501, 10, 'S');
insert into PARCEIRO_NEGATIVA (PNG_I_COD, PNG_D_REG, PNG_A_MOT, PNG_N_VAL, PAR_I_COD, ACD_I_COD, PNG_A_NEG) values (905, '15.10.2026 09:30:00', 'PROMISSORIA', 45, 511, 12, 'S');
insert into PARCEIRO_NEGATIVA (PNG_I_COD, PNG_D_REG, PNG_A_MOT, PNG_N_VAL, PAR_I_COD, ACD_I_COD, PNG_A_NEG) values (906, '10.11.2026 10:00:00', 'VALE', 999, 502, 11, 'S');
insert into PARCEIRO_NEGATIVA (PNG_I_COD, PNG_D_REG, PNG_A_MOT, PNG_N_VAL, PAR_I_COD, ACD_I_COD, PNG_A_NEG) values (907, '20.11.2026 08:00:00', 'CHEQUE SEM FUNDO', 500, 505, 20, 'S');
)";

// The standing registrations member `acd` holds on partner `par`, as
// stored (whatever the member in work and its packages).
int ativas(qint32 acd, qint32 par)
{
    // Counts with its own SQL rather than through DM's searches, so the figure does not depend on
    // AssociadoAtual or the package flag. The tests read it before and after a dialog to prove
    // whether a row was written. A count(*) query always returns exactly one row, so next() and
    // integerAt(0) need no empty check.
    FbStatement count(DM->connection(), QStringLiteral("select count(*) from PARCEIRO_NEGATIVA where "
                                                       "(ACD_I_COD = :A) and (PAR_I_COD = :P) and (PNG_A_NEG = 'S')"));
    count.bindInteger(u"A", acd);
    count.bindInteger(u"P", par);
    auto rows = count.open();
    rows->next();
    return rows->integerAt(0);
}

// Scans the whole list and overwrites found on every match, so the last entry for the partner in
// the list's own order wins. It returns nullptr when the partner is absent.
const TNegativa *ultima(const TListaNegativa &lista, qint32 par)
{
    const TNegativa *found = nullptr;
    for (const auto &negativa : lista.lista())
        if (negativa->id_par() == par)
            found = negativa.get();
    return found;
}

// Fills the registration dialog and presses OK.
ModalAnswer::Answer preenche(const QString &motivo, const QString &valor)
{
    // Captures motivo and valor by value, so the returned answer can be stored in a ModalAnswer or
    // called later from inside another answer (as registerPartner does) after the caller's strings
    // are gone.
    return [motivo, valor](QDialog *dialog) {
        typeInto(dialog, "edtPNG_A_MOT", motivo);
        typeInto(dialog, "edtPNG_N_VAL", valor);
        QTest::mouseClick(child<QPushButton>(dialog, "btnOK"), Qt::LeftButton);
    };
}

// Returns the column row by row in the table's current order, so comparing the result against a
// list checks the order as well as the membership.
QList<int> keys(const MemTable *table, QStringView column)
{
    QList<int> result;
    for (int row = 0; row < table->recordCount(); ++row)
        result << table->value(row, table->columnIndex(column)).toInt();
    return result;
}

// The same walk as keys, but keeps each value as text. An empty table gives an empty list, which
// is what the "on nobody's list" row expects.
QStringList texts(const MemTable *table, QStringView column)
{
    QStringList result;
    for (int row = 0; row < table->recordCount(); ++row)
        result << table->value(row, table->columnIndex(column)).toString();
    return result;
}

// Walks the header's visual sections and maps each one to its logical column. The titles therefore
// come out in on-screen order with hidden columns skipped, and one comparison checks both which
// columns show and how they are arranged.
QStringList shownTitles(QTableView *grid)
{
    QStringList titles;
    for (int section = 0; section < grid->model()->columnCount(); ++section) {
        const int column = grid->horizontalHeader()->logicalIndex(section);
        if (!grid->isColumnHidden(column))
            titles << grid->model()->headerData(column, Qt::Horizontal).toString();
    }
    return titles;
}

// Key clicks later go to QApplication::focusWidget(), which belongs to the active window. After a
// modal dialog closes, the test window may not be active again, so it is raised first. Because
// QVERIFY only returns from this helper, a failure is recorded while the calling test carries on.
void activate(QWidget *window)
{
    if (!window->isActiveWindow()) {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
}

} // namespace

// All tests share one database loaded once in initTestCase and never reset, and QtTest runs the
// slots in declaration order. Later expectations count on earlier writes: withdraw retires 902 and
// withdrawnMeanwhileByAnotherSeat retires 904. That leaves 901 as member 10's only standing
// registration on partner 501, which withoutPackage checks as 1.
class tst_NegativeList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void registerPartner();
    void requiredFields_data();
    void requiredFields();
    void secondRegistration_data();
    void secondRegistration();
    void anotherMembersPartnerRefused();
    void fromPartnerList();
    void fromPartnerSearch();

    // From here on, member 10's rows 901 to 904 are read and then changed. myRegistrations must
    // run before withdraw, because it still expects 902 and 904 as standing.
    void myRegistrations_data();
    void myRegistrations();
    void periodOutOfTheYearsRefused();
    void withdraw();
    void withdrawnMeanwhileByAnotherSeat();

    void consultationAcrossAssociations_data();
    void consultationAcrossAssociations();
    void noStandingRegistration_data();
    void noStandingRegistration();
    void wrongDocumentRefused();

    void withoutPackage();

private:
    void asMember(qint32 id);

    // Owns the database and data modules; it is destroyed last in cleanupTestCase, after the hooks
    // that watch the windows.
    std::unique_ptr<DataModules> m_modules;
    std::unique_ptr<WidgetFeedback> m_feedback;
    // Records every message box the code shows and supplies queued answers to questions. cleanup
    // empties it, so texts() only ever holds the current test's messages.
    std::unique_ptr<MessageDialogHook> m_messages;
};

void tst_NegativeList::initTestCase()
{
    // Installed before any window is built, so the captions and messages compared below come out
    // in the program's language.
    LanguageControl::install();
    // Builds the data modules over a database seeded with the fixture. QString::fromUtf8 keeps the
    // accented association and city names intact.
    m_modules = std::make_unique<DataModules>(QString::fromUtf8(fixture), DataModules::WithPresentation);
    QVERIFY2(m_modules->isValid(), qPrintable(m_modules->error()));
    // Makes association 1, looked up by its CNPJ, the association in work for every test.
    QVERIFY(DM->LeAssociacao(QStringLiteral("11222333000181")));
    UsuarioLogado.id = 100;
    UsuarioLogado.nome = QStringLiteral("CARLOS");
    m_feedback = std::make_unique<WidgetFeedback>();
    m_messages = std::make_unique<MessageDialogHook>();
}

void tst_NegativeList::cleanupTestCase()
{
    m_messages.reset();
    m_feedback.reset();
    m_modules.reset();
}

// Every test starts as member 10 with the package enabled. This also undoes withoutPackage's
// setting to "N" and any asMember switch left by the previous test.
void tst_NegativeList::init()
{
    asMember(10);
    AssociadoAtual->setPct02(QStringLiteral("S"));
}

void tst_NegativeList::cleanup()
{
    m_messages->clear();
}

// Changes only the member id; the package flag set in init stays as it was.
void tst_NegativeList::asMember(qint32 id)
{
    AssociadoAtual->setId(id);
}

void tst_NegativeList::registerPartner()
{
    // Member 12 owns partners 510, 511 and 512, so the tests that register use it. That leaves
    // member 10's fixture rows, which myRegistrations sums, untouched.
    asMember(12);
    QString nome, documento;
    ModalAnswer answer([&](QDialog *dialog) {
        nome = child<QLabel>(dialog, "txtPAR_A_NOM")->text();
        documento = child<QLabel>(dialog, "txtPAR_A_CNPJ_CPF")->text();
        // The label values are read before the form is filled, while the dialog is still showing
        // the partner it was opened for.
        preenche(u"cheque devolvido"_s, u"1234,567"_s)(dialog);
    });
    QVERIFY(TfrmNegativar::Negativar(510));
    QVERIFY(answer.answered());
    QCOMPARE(nome, u"JOSE COMPRADOR"_s);
    // The stored CPF 52998224725 is shown with its punctuation as 529.982.247-25.
    QCOMPARE(documento, u"529.982.247-25"_s);
    // Exactly one message is expected: the confirmation, with no warning before it.
    QCOMPARE(m_messages->texts(), QStringList{u"Parceiro negativado."_s});

    const auto lista = DM->PesqNegativas(1, false, DateTime(), DateTime(), 12);
    const TNegativa *negativa = ultima(*lista, 510);
    QVERIFY(negativa);
    // The reason was typed in lower case and comes back upper case.
    QCOMPARE(negativa->motivo(), u"CHEQUE DEVOLVIDO"_s);
    // Two decimals are all the field takes.
    QCOMPARE(negativa->valor(), 1234.56);
    // The registration takes today's date, not any date from the dialog.
    QCOMPARE(negativa->dt_reg().date(), QDate::currentDate());
    QCOMPARE(negativa->sts(), u"S"_s);
}

void tst_NegativeList::requiredFields_data()
{
    QTest::addColumn<QString>("motivo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("mensagem");

    QTest::newRow("no reason") << u""_s << u"10,00"_s << u"O campo motivo tem que ser preenchido."_s;
    QTest::newRow("blanks for a reason") << u"   "_s << u"10,00"_s << u"O campo motivo tem que ser preenchido."_s;
    QTest::newRow("no amount") << u"VALE"_s << u"0"_s << u"O campo valor tem que ser maior que zero."_s;
    // 0,004 amounts to less than a cent and, at two decimals, counts as zero, so it gets the same
    // message as 0.
    QTest::newRow("less than a cent") << u"VALE"_s << u"0,004"_s << u"O campo valor tem que ser maior que zero."_s;
    // Neither read as some other amount nor cut: refused as typed.
    QTest::newRow("dot for decimals") << u"VALE"_s << u"10.5"_s
                                      << u"Valor inválido: \"10.5\". Digite o valor como 1.234,56."_s;
    QTest::newRow("two commas") << u"VALE"_s << u"1,2,3"_s
                                << u"Valor inválido: \"1,2,3\". Digite o valor como 1.234,56."_s;
    QTest::newRow("beyond the limit") << u"VALE"_s << u"1.000.000.000,00"_s
                                      << u"Valor acima do limite de R$ 999.999.999,99."_s;
}

// Partner 512 belongs to member 12. The fixture gives it no registration, so antes starts at 0
// unless an earlier row of this test changed it.
void tst_NegativeList::requiredFields()
{
    QFETCH(QString, motivo);
    QFETCH(QString, valor);
    QFETCH(QString, mensagem);

    asMember(12);
    const int antes = ativas(12, 512);
    bool stillOpen = false;
    ModalAnswer answer([&](QDialog *dialog) {
        preenche(motivo, valor)(dialog);
        // Recorded after OK is pressed: a refused entry must leave the dialog open. Cancel is then
        // pressed, so that Negativar returns false instead of the test hanging.
        stillOpen = dialog->isVisible();
        QTest::mouseClick(child<QPushButton>(dialog, "btnCancela"), Qt::LeftButton);
    });
    QVERIFY(!TfrmNegativar::Negativar(512));
    QVERIFY(answer.answered());
    QVERIFY(stillOpen);
    // Each row expects exactly its own message and nothing else.
    QCOMPARE(m_messages->texts(), QStringList{mensagem});
    QCOMPARE(ativas(12, 512), antes);
}

void tst_NegativeList::secondRegistration_data()
{
    QTest::addColumn<bool>("sim");
    // The "Não" row runs first and must write nothing. The "Sim" row then finds the same single
    // standing registration, 905.
    QTest::newRow("Não: nothing asked, nothing written") << false;
    QTest::newRow("Sim: a second registration") << true;
}

void tst_NegativeList::secondRegistration()
{
    QFETCH(bool, sim);

    asMember(12);
    // Fixture row 905 gives member 12 a standing registration on partner 511, dated 15.10.2026.
    const int antes = ativas(12, 511);
    QCOMPARE(antes >= 1, true);
    // Queued before Negativar, so the confirmation question is answered with Yes or No without a
    // real click.
    m_messages->queueAnswer(sim ? QMessageBox::Yes : QMessageBox::No);
    bool opened = false;
    ModalAnswer answer(
        [&](QDialog *dialog) {
            opened = true;
            preenche(u"OUTRA DIVIDA"_s, u"12,30"_s)(dialog);
        },
        sim ? 5000 : 300);
    QCOMPARE(TfrmNegativar::Negativar(511), sim);
    QCOMPARE(opened, sim);

    QVERIFY(!m_messages->shown.isEmpty());
    // The question is the first message shown, ahead of any confirmation that follows a Yes.
    const auto &question = m_messages->shown.first();
    // The date of the oldest standing registration, as the fixture wrote it.
    QCOMPARE(question.text,
             u"Este parceiro já está negativado por você desde 15/10/2026. Registrar outra negativação?"_s);
    QCOMPARE(question.kind, MessageDialog::Kind::Confirmation);
    QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
    // Example: with antes 1, "Não" leaves 1 and "Sim" leaves 2.
    QCOMPARE(ativas(12, 511), antes + (sim ? 1 : 0));
}

void tst_NegativeList::anotherMembersPartnerRefused()
{
    // Partner 500 is member 10's; member 12 may not register it.
    asMember(12);
    bool opened = false;
    ModalAnswer answer([&](QDialog *) { opened = true; }, 300);
    // Negativar refuses with "not found" rather than opening the dialog, so another member's
    // partner cannot even be seen from here.
    QVERIFY(!TfrmNegativar::Negativar(500));
    QVERIFY(!opened);
    QCOMPARE(m_messages->texts(), QStringList{u"Parceiro não localizado."_s});
    QCOMPARE(ativas(12, 500), 0);
}

void tst_NegativeList::fromPartnerList()
{
    asMember(12);
    const int antes = ativas(12, 512);
    // A stack object, so WA_DeleteOnClose is switched off to keep Qt from deleting it when it
    // closes.
    TfrmCadParceiro window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *grid = child<QTableView>(&window, "dbgrdPar");
    grid->setFocus();
    // F2 runs the search. It is pressed again after the combo box changes, so that the list
    // reflects the wider scope.
    QTest::keyClick(grid, Qt::Key_F2);

    // Every partner of the association shows; only the member's own can be registered.
    child<QComboBox>(&window, "cbbCadastro")->setCurrentIndex(1);
    QTest::keyClick(grid, Qt::Key_F2);
    const MemTable *lista = DMds->cdsPesqParceiro;
    // QVERIFY inside the lambda only leaves the lambda. Selecting moves the grid's current index,
    // which is what enables or disables the action.
    const auto select = [&](qint32 id) {
        const int row = keys(lista, u"PAR_I_COD").indexOf(id);
        QVERIFY(row >= 0);
        grid->setCurrentIndex(lista->index(row, lista->columnIndex(u"PAR_A_NOM")));
    };
    select(500);
    // Partner 500 belongs to member 10 and is listed only because the scope was widened. Both the
    // action and its button must be off for it.
    QVERIFY(!window.actNegativa()->isEnabled());
    QVERIFY(!child<QPushButton>(&window, "btnNegativa")->isEnabled());
    select(512);
    QVERIFY(window.actNegativa()->isEnabled());
    QCOMPARE(child<QPushButton>(&window, "btnNegativa")->text(), u"[F8] Negativar"_s);

    ModalAnswer answer(preenche(u"DUPLICATA"_s, u"99,90"_s));
    // F8 triggers the same registration as the button labelled "[F8] Negativar". The answer fills
    // the dialog with 99,90.
    QTest::keyClick(grid, Qt::Key_F8);
    QVERIFY(answer.answered());
    QCOMPARE(ativas(12, 512), antes + 1);
    // The PesqNegativas result is used only for this line, and the value typed as 99,90 must be
    // stored as 99.90.
    QCOMPARE(ultima(*DM->PesqNegativas(1, false, DateTime(), DateTime(), 12), 512)->valor(), 99.90);
}

void tst_NegativeList::fromPartnerSearch()
{
    asMember(12);
    const int antes = ativas(12, 510);
    QStringList found;
    // Two answers, used in the order the dialogs appear: first the partner search, then the
    // registration dialog opened for the partner chosen there.
    ModalAnswer answer({[&](QDialog *search) {
                            // Enter in the search field searches; on the grid it chooses.
                            typeInto(search, "edtPesq", u"jose"_s);
                            QTest::keyClick(child(search, "edtPesq"), Qt::Key_Return);
                            // The search results are read before Return on the grid chooses a row
                            // and closes the search.
                            found = texts(DMds->cdsPesqNegParceiro, u"PAR_A_NOM");
                            QTest::keyClick(child<QTableView>(search, "dbgrdPar"), Qt::Key_Return);
                        },
                        preenche(u"CHEQUE"_s, u"10"_s)});
    QVERIFY(TfrmNegativar::NegativarParceiro());
    QVERIFY(answer.answered());
    // Confirms that the search dialog came first and the registration dialog second, with no other
    // dialog in between.
    QCOMPARE(answer.dialogClasses(), (QStringList{u"TfrmPesqParceiroNeg"_s, u"TfrmNegativar"_s}));
    // Only the member's own partners.
    QCOMPARE(found, QStringList{u"JOSE COMPRADOR"_s});
    // The chosen partner is 510, the only "jose" among member 12's partners.
    QCOMPARE(ativas(12, 510), antes + 1);
}

void tst_NegativeList::myRegistrations_data()
{
    QTest::addColumn<int>("situacao"); // Ativas, Retiradas, Todas
    QTest::addColumn<QDate>("inicio"); // null: no period
    QTest::addColumn<QDate>("fim");
    QTest::addColumn<QList<int>>("registros");
    QTest::addColumn<QString>("total");

    const QDate none;
    // Member 10's standing rows are 901 (350), 902 (1234.56) and 904 (20), for a total of 1604.56.
    QTest::newRow("standing") << 0 << none << none << QList<int>{901, 902, 904} << u"R$ 1.604,56"_s;
    // 903 is withdrawn and lists, but the total shows R$ 0,00, so totals count standing
    // registrations only.
    QTest::newRow("withdrawn") << 1 << none << none << QList<int>{903} << u"R$ 0,00"_s;
    // Adding 903 (80.1, withdrawn) to the list leaves the total at 1604.56.
    QTest::newRow("all") << 2 << none << none << QList<int>{901, 902, 903, 904} << u"R$ 1.604,56"_s;
    // 902 was registered at 23:59 on the last day of the period.
    QTest::newRow("November, 23:59 on the last day")
        << 0 << QDate(2026, 11, 1) << QDate(2026, 11, 30) << QList<int>{901, 902} << u"R$ 1.584,56"_s;
    QTest::newRow("the day before excludes it")
        << 0 << QDate(2026, 11, 1) << QDate(2026, 11, 29) << QList<int>{901} << u"R$ 350,00"_s;
    QTest::newRow("one day") << 2 << QDate(2026, 11, 30) << QDate(2026, 11, 30) << QList<int>{902} << u"R$ 1.234,56"_s;
    QTest::newRow("December, all") << 2 << QDate(2026, 12, 1) << QDate(2026, 12, 31) << QList<int>{903} << u"R$ 0,00"_s;
}

void tst_NegativeList::myRegistrations()
{
    QFETCH(int, situacao);
    QFETCH(QDate, inicio);
    QFETCH(QDate, fim);
    QFETCH(QList<int>, registros);
    QFETCH(QString, total);

    std::unique_ptr<TfrmNegativacoes> window(TfrmNegativacoes::cria());
    QVERIFY(window);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QCOMPARE(window->windowTitle(), u"Minhas negativações"_s);

    child<QComboBox>(window.get(), "cbbSituacao")->setCurrentIndex(situacao);
    auto *periodo = child<QCheckBox>(window.get(), "chkPeriodo");
    // The date fields stay disabled until chkPeriodo is checked, so a row with no period searches
    // all dates.
    QVERIFY(!child<QDateEdit>(window.get(), "dtpInicio")->isEnabled());
    // A null inicio marks a row with no period, and the check box is then left alone.
    if (inicio.isValid()) {
        periodo->setChecked(true);
        child<QDateEdit>(window.get(), "dtpInicio")->setDate(inicio);
        child<QDateEdit>(window.get(), "dtpFim")->setDate(fim);
    }
    auto *grid = child<QTableView>(window.get(), "dbgrdNeg");
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F2);

    // keys keeps the grid's order, so this also checks the order the rows come in.
    QCOMPARE(keys(DMds->cdsNegativas, u"PNG_I_COD"), registros);
    QCOMPARE(window->total(), total);
    // No message may appear, including for the rows that find only withdrawn registrations.
    QCOMPARE(m_messages->texts(), QStringList());
    // Checked for every row, so the columns are the same whatever the situation and period.
    QCOMPARE(shownTitles(grid), (QStringList{u"Data"_s, u"Parceiro"_s, u"Motivo"_s, u"Valor (R$)"_s, u"Situação"_s,
                                             u"Data da retirada"_s, u"Motivo da retirada"_s}));
}

void tst_NegativeList::periodOutOfTheYearsRefused()
{
    std::unique_ptr<TfrmNegativacoes> window(TfrmNegativacoes::cria());
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    child<QCheckBox>(window.get(), "chkPeriodo")->setChecked(true);
    auto *inicio = child<QDateEdit>(window.get(), "dtpInicio");
    inicio->setFocus(Qt::TabFocusReason);
    // Typed key by key instead of using setDate, so the date edit receives a year outside its
    // range as typed text.
    typeText(inicio, u"01011899"_s);
    auto *grid = child<QTableView>(window.get(), "dbgrdNeg");
    grid->setFocus();
    // An empty list shows whether a search ran.
    DMds->cdsNegativas->empty();
    QTest::keyClick(grid, Qt::Key_F2);

    QCOMPARE(m_messages->texts(),
             QStringList{u"Data fora do limite: 01/01/1899. Digite uma data de 01/01/1900 a 31/12/2099."_s});
    // The refused date is left in the field as typed, not replaced or clamped.
    QCOMPARE(inicio->text(), u"01/01/1899"_s);
    // Focus returns to the start date so it can be corrected.
    QCOMPARE(QApplication::focusWidget(), inicio);
    QCOMPARE(DMds->cdsNegativas->recordCount(), 0);
}

void tst_NegativeList::withdraw()
{
    std::unique_ptr<TfrmNegativacoes> window(TfrmNegativacoes::cria());
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto *grid = child<QTableView>(window.get(), "dbgrdNeg");
    // Index 2 is Todas, by the column note in myRegistrations_data, so the withdrawn 903 stays in
    // view.
    child<QComboBox>(window.get(), "cbbSituacao")->setCurrentIndex(2);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F2);
    // Confirms the starting total before the withdrawal: 350 + 1234.56 + 20.
    QCOMPARE(window->total(), u"R$ 1.604,56"_s);

    MemTable *lista = DMds->cdsNegativas;
    const auto select = [&](qint32 id) {
        const int row = keys(lista, u"PNG_I_COD").indexOf(id);
        QVERIFY(row >= 0);
        grid->setCurrentIndex(lista->index(row, lista->columnIndex(u"PAR_A_NOM")));
    };
    // A withdrawn row can't be withdrawn again.
    select(903);
    QVERIFY(!window->actRetirar()->isEnabled());
    select(902);
    QVERIFY(window->actRetirar()->isEnabled());

    QString parceiro;
    QStringList whileOpen;
    // OK is pressed first with the reason empty. whileOpen captures the warning that this produces
    // while the dialog stays open, and only then is the reason typed and OK pressed again.
    ModalAnswer answer([&](QDialog *dialog) {
        parceiro = child<QLabel>(dialog, "txtPAR_A_NOM")->text();
        QTest::mouseClick(child<QPushButton>(dialog, "btnOK"), Qt::LeftButton);
        whileOpen = m_messages->texts();
        typeInto(dialog, "edtPNG_A_RET", u"acordo quitado"_s);
        QTest::mouseClick(child<QPushButton>(dialog, "btnOK"), Qt::LeftButton);
    });
    // The window is raised again after the earlier dialogs, so that F6 reaches a widget inside it.
    activate(window.get());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QVERIFY(answer.answered());
    // 902 is partner 500's registration, shown in the dialog by name.
    QCOMPARE(parceiro, u"ANTONIO MENDES"_s);
    QCOMPARE(whileOpen, QStringList{u"O campo motivo da retirada tem que ser preenchido."_s});
    // Only the last message is checked, because the empty-reason warning came before it.
    QCOMPARE(m_messages->texts().last(), u"Negativação retirada."_s);

    // Still listed (Todas), now grey and withdrawn; the total lost its amount.
    const int row = keys(lista, u"PNG_I_COD").indexOf(902);
    QVERIFY(row >= 0);
    // The selection stays on the withdrawn row instead of jumping after the list is refreshed.
    QCOMPARE(lista->currentRow(), row);
    QCOMPARE(lista->text(u"PNG_A_NEG"), u"N"_s);
    // The reason was typed in lower case and is stored upper case.
    QCOMPARE(lista->text(u"PNG_A_RET"), u"ACORDO QUITADO"_s);
    QCOMPARE(lista->dateTime(u"PNG_D_RET").date(), QDate::currentDate());
    QCOMPARE(grid->model()->index(row, 0).data(Qt::ForegroundRole).value<QColor>(),
             WindowConventions::inactiveRowColour());
    // A standing row such as 901 has no foreground colour of its own, so it keeps the default.
    QVERIFY(!grid->model()->index(keys(lista, u"PNG_I_COD").indexOf(901), 0).data(Qt::ForegroundRole).isValid());
    // Example: 1604.56 minus 902's 1234.56 leaves 901's 350 plus 904's 20, which is 370.
    QCOMPARE(window->total(), u"R$ 370,00"_s);
    // The withdrawn 902 is still selected, so the action switches off straight away.
    QVERIFY(!window->actRetirar()->isEnabled());
}

void tst_NegativeList::withdrawnMeanwhileByAnotherSeat()
{
    // No F2 is pressed: 904 must already be in the list that cria loads.
    std::unique_ptr<TfrmNegativacoes> window(TfrmNegativacoes::cria());
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    MemTable *lista = DMds->cdsNegativas;
    auto *grid = child<QTableView>(window.get(), "dbgrdNeg");
    const int row = keys(lista, u"PNG_I_COD").indexOf(904);
    QVERIFY(row >= 0);
    grid->setCurrentIndex(lista->index(row, lista->columnIndex(u"PAR_A_NOM")));

    ModalAnswer answer([&](QDialog *dialog) {
        // Another seat withdraws it while this one types its reason.
        QVERIFY(DM->Positivar(904, u"PAGO NO CAIXA"_s));
        typeInto(dialog, "edtPNG_A_RET", u"ACORDO"_s);
        QTest::mouseClick(child<QPushButton>(dialog, "btnOK"), Qt::LeftButton);
    });
    activate(window.get());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QVERIFY(answer.answered());
    QCOMPARE(m_messages->texts(), QStringList{u"Esta negativação já foi retirada."_s});
    // The first withdrawal's reason stands; the list shows it gone.
    const auto todas = DM->PesqNegativas(2, false, DateTime(), DateTime(), 10);
    const auto it = std::find_if(todas->lista().begin(), todas->lista().end(),
                                 [](const auto &negativa) { return negativa->id() == 904; });
    QVERIFY(it != todas->lista().end());
    // The reason stored is still the first withdrawal's, so the second OK did not overwrite it.
    QCOMPARE((*it)->motivo_ret(), u"PAGO NO CAIXA"_s);
    QVERIFY(!keys(lista, u"PNG_I_COD").contains(904));
}

void tst_NegativeList::consultationAcrossAssociations_data()
{
    QTest::addColumn<QString>("typed");
    // Three ways of typing reach the same customer: the CPF with its mask, the bare digits, and
    // part of the name.
    QTest::newRow("CPF with its punctuation") << u"251.738.904-79"_s;
    QTest::newRow("CPF as stored") << u"25173890479"_s;
    QTest::newRow("part of the name") << u"claudio"_s;
}

void tst_NegativeList::consultationAcrossAssociations()
{
    QFETCH(QString, typed);

    std::unique_ptr<TfrmConsNegativa> window(TfrmConsNegativa::cria());
    QVERIFY(window);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    typeInto(window.get(), "edtPesq", typed);
    // In this window Return runs the search; noStandingRegistration uses F2 to the same effect.
    QTest::keyClick(child(window.get(), "edtPesq"), Qt::Key_Return);

    // One customer however many members sell to it; another association's
    // customer on nobody's list is not shown.
    QCOMPARE(texts(DMds->cdsConsParceiro, u"PAR_A_CNPJ_CPF"), QStringList{u"25173890479"_s});
    // Member 10 registered it twice: one row per registering member, in the
    // order they first registered it.
    const MemTable *rows = DMds->cdsConsNegativa;
    // The members' names, associations, cities and streets come from the fixture's ASSOCIADO,
    // ASSOCIACAO and CIDADE rows.
    QCOMPARE(texts(rows, u"ACD_A_NOM"), (QStringList{u"MERCADO"_s, u"FERRAGENS"_s}));
    QCOMPARE(texts(rows, u"ASS_A_NOM"), (QStringList{u"ASSOCIAÇÃO UM"_s, u"ASSOCIAÇÃO DOIS"_s}));
    QCOMPARE(texts(rows, u"CID_A_DSC"), (QStringList{u"SÃO PAULO"_s, u"CAMPINAS"_s}));
    QCOMPARE(texts(rows, u"ASS_A_LGR"), (QStringList{u"AVENIDA BRASIL"_s, u"RUA DAS FLORES"_s}));
    // When registrations are found, the notice label stays empty.
    QCOMPARE(window->aviso(), QString());
    auto *grid = child<QTableView>(window.get(), "dbgrdNeg");
    const int cep = rows->columnIndex(u"ASS_A_CEP");
    auto *delegate = qobject_cast<QStyledItemDelegate *>(grid->itemDelegateForColumn(cep));
    QVERIFY(delegate);
    // The delegate is the CEP column's own. It shows the stored 01000000 as 01000-000, while the
    // value in the table stays unformatted.
    QCOMPARE(delegate->displayText(rows->value(0, cep), QLocale()), u"01000-000"_s);
    // Who registered, never how much or why.
    const QStringList titles = shownTitles(grid);
    QCOMPARE(titles, (QStringList{u"Associado"_s, u"Associação"_s, u"Endereço"_s, u"Número"_s, u"Complemento"_s,
                                  u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"CEP"_s}));
    QCOMPARE(m_messages->texts(), QStringList());
}

void tst_NegativeList::noStandingRegistration_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");

    // Of the association, withdrawn only: listed, and the notice.
    QTest::newRow("withdrawn only") << u"55.301.298/0001-61"_s << QStringList{u"PAPELARIA LIMEIRENSE"_s};
    // Another association's customer on nobody's list: not even listed.
    QTest::newRow("on nobody's list") << u"111.444.777-35"_s << QStringList{};
}

void tst_NegativeList::noStandingRegistration()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, found);

    std::unique_ptr<TfrmConsNegativa> window(TfrmConsNegativa::cria());
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    typeInto(window.get(), "edtPesq", typed);
    // F2 in the search field searches as Return does.
    QTest::keyClick(child(window.get(), "edtPesq"), Qt::Key_F2);

    QCOMPARE(texts(DMds->cdsConsParceiro, u"PAR_A_NOM"), found);
    // In both rows no registration row is shown, whether or not the partner itself was found.
    QCOMPARE(DMds->cdsConsNegativa->recordCount(), 0);
    // In the window, not as a message.
    QCOMPARE(window->aviso(), u"Nenhuma negativação ativa para este documento."_s);
    QCOMPARE(child<QLabel>(window.get(), "txtAviso")->text(), u"Nenhuma negativação ativa para este documento."_s);
    QCOMPARE(m_messages->texts(), QStringList());
}

void tst_NegativeList::wrongDocumentRefused()
{
    std::unique_ptr<TfrmConsNegativa> window(TfrmConsNegativa::cria());
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // It differs from the registered 251.738.904-79 only in its last digit. It is refused before
    // any search, so no partner row is loaded.
    typeInto(window.get(), "edtPesq", u"251.738.904-70"_s);
    QTest::keyClick(child(window.get(), "edtPesq"), Qt::Key_Return);
    QCOMPARE(m_messages->texts(), QStringList{u"CPF inválido"_s});
    QCOMPARE(DMds->cdsConsParceiro->recordCount(), 0);
}

void tst_NegativeList::withoutPackage()
{
    // Only this test turns the package off; the next init turns it back on.
    AssociadoAtual->setPct02(QStringLiteral("N"));
    const QString why = u"Pacote Negativação não contratado. Fale com a sua associação."_s;
    QCOMPARE(PacoteNegativacao::naoContratado(), why);

    bool opened = false;
    ModalAnswer answer([&](QDialog *) { opened = true; }, 300);
    // Each of the four entry points refuses on its own, so each one adds one copy of the same
    // message.
    QVERIFY(!TfrmNegativacoes::cria());
    QVERIFY(!TfrmConsNegativa::cria());
    QVERIFY(!TfrmNegativar::Negativar(500));
    QVERIFY(!TfrmNegativar::NegativarParceiro());
    QCOMPARE(m_messages->texts(), (QStringList{why, why, why, why}));
    QVERIFY(!opened);
    // Nothing was written. The 1 is what remains after the earlier tests withdrew 904: only 901
    // still stands.
    QCOMPARE(ativas(10, 501), 1);

    // The partner list offers no registration.
    TfrmCadParceiro window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The search still works without the package; only the registration action is withheld, with
    // the reason given as its tooltip.
    QTest::keyClick(child<QTableView>(&window, "dbgrdPar"), Qt::Key_F2);
    QVERIFY(DMds->cdsPesqParceiro->recordCount() > 0);
    QVERIFY(!window.actNegativa()->isEnabled());
    QCOMPARE(child<QPushButton>(&window, "btnNegativa")->toolTip(), why);
}

QTEST_MAIN(tst_NegativeList)
#include "tst_negativelist.moc"
