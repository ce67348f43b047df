// The bookkeeping windows of the members' program against a real database,
// driven through the real widgets: groups and accounts with the refused
// deletions, entries in instalments, the entry list with its filters, red
// overdue rows and totals, settlement in full and in part, reversal and its
// refusal, the result statement by both bases with its chart and PDF, and
// the package gate of the main window. Member 10 is in work; member 11 keeps
// entries of the same shape that must never show.

#include "Controls.h"
#include "DataModules.h"
#include "KeyTyping.h"
#include "LanguageControl.h"
#include "MessageDialogHook.h"
#include "ModalAnswer.h"
#include "Money.h"
#include "Session.h"
#include "TAcdBaixaPag.h"
#include "TAcdPagamento.h"
#include "TConta.h"
#include "TContaGrupo.h"
#include "TListaAcdBaixaPag.h"
#include "TListaAcdPagamento.h"
#include "TListaConta.h"
#include "TListaContaGrupo.h"
#include "WidgetFeedback.h"
#include "uBaixaPag.h"
#include "uCadContaGrupo.h"
#include "uCadPagamento.h"
#include "uDM.h"
#include "uDMds.h"
#include "uDRE.h"
#include "uPagamento.h"
#include "uPrincipalAcd.h"

#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// Members 10 and 11 have groups and accounts of the same shape and entries
// in the same months. March 2024 is the month of the result statements:
//   member 10, by posting date: VENDAS 1000 + 250 (rest entry 7003 left
//   out) = 1250; SERVIÇOS 300; ALUGUEL 800; ENERGIA 0 (its entry is
//   posted in February). By payment date: VENDAS 400 (7002 paid 400 of
//   1000 on 20/03) + 150 (rest 7003, paid 25/03) = 550; SERVIÇOS 0 (paid in
//   April); ALUGUEL 800; ENERGIA 120 (paid 10/03).
// January 2025 holds open entries to settle and reverse.
const char fixture[] = R"(
insert into ASSOCIACAO (ASS_I_COD, ASS_A_CNPJ, ASS_A_NOM, ASS_A_ABL) values (1, '11222333000181', 'ASSOCIAÇÃO COMERCIAL', 'S');
insert into ASSOCIADO (ACD_I_COD, ACD_A_CNPJ, ACD_A_NOM, ASS_I_COD, ACD_A_ABL, ACD_A_PCT1) values (10, '45123456000187', 'MERCADO BOA VISTA', 1, 'S', 'S');
insert into ASSOCIADO (ACD_I_COD, ACD_A_CNPJ, ACD_A_NOM, ASS_I_COD, ACD_A_ABL, ACD_A_PCT1) values (11, '08472163000189', 'PADARIA VIZINHA', 1, 'S', 'S');
insert into PARCEIRO (PAR_I_COD, PAR_A_TIP, PAR_A_PES, PAR_A_CNPJ_CPF, PAR_A_NOM, PAR_A_ABL, ACD_I_COD) values (500, 'C', 'F', '12398745619', 'ANTONIO MENDES', 'S', 10);
insert into PARCEIRO (PAR_I_COD, PAR_A_TIP, PAR_A_PES, PAR_A_CNPJ_CPF, PAR_A_NOM, PAR_A_ABL, ACD_I_COD) values (501, 'F', 'J', '33652147000115', 'IMOBILIÁRIA CENTRAL', 'S', 10);
insert into PARCEIRO (PAR_I_COD, PAR_A_TIP, PAR_A_PES, PAR_A_CNPJ_CPF, PAR_A_NOM, PAR_A_ABL, ACD_I_COD) values (502, 'C', 'F', '25173890479', 'ANTONIO DA PADARIA', 'S', 11);

insert into ASSOCIADO_CONTA_GRP (GRP_I_COD, GRP_A_DSC, GRP_A_TIP, ACD_I_COD) values (1, 'VENDAS', 'C', 10);
insert into ASSOCIADO_CONTA_GRP (GRP_I_COD, GRP_A_DSC, GRP_A_TIP, ACD_I_COD) values (2, 'SERVIÇOS', 'C', 10);
insert into ASSOCIADO_CONTA_GRP (GRP_I_COD, GRP_A_DSC, GRP_A_TIP, ACD_I_COD) values (3, 'ALUGUEL', 'D', 10);
insert into ASSOCIADO_CONTA_GRP (GRP_I_COD, GRP_A_DSC, GRP_A_TIP, ACD_I_COD) values (4, 'ENERGIA', 'D', 10);
insert into ASSOCIADO_CONTA_GRP (GRP_I_COD, GRP_A_DSC, GRP_A_TIP, ACD_I_COD) values (5, 'SEM CONTAS', 'D', 10);
insert into ASSOCIADO_CONTA (CON_I_COD, CON_A_DSC, GRP_I_COD) values (11, 'BALCÃO', 1);
insert into ASSOCIADO_CONTA (CON_I_COD, CON_A_DSC, GRP_I_COD) values (12, 'ENTREGAS', 1);
insert into ASSOCIADO_CONTA (CON_I_COD, CON_A_DSC, GRP_I_COD) values (21, 'MANUTENÇÃO', 2);
insert into ASSOCIADO_CONTA (CON_I_COD, CON_A_DSC, GRP_I_COD) values (31, 'LOJA', 3);
insert into ASSOCIADO_CONTA (CON_I_COD, CON_A_DSC, GRP_I_COD) values (41, 'LUZ', 4);

insert into ASSOCIADO_CONTA_GRP (GRP_I_COD, GRP_A_DSC, GRP_A_TIP, ACD_I_COD) values (101, 'VENDAS', 'C', 11);
insert into ASSOCIADO_CONTA_GRP (GRP_I_COD, GRP_A_DSC, GRP_A_TIP, ACD_I_COD) values (103, 'ALUGUEL', 'D', 11);
insert into ASSOCIADO_CONTA (CON_I_COD, CON_A_DSC, GRP_I_COD) values (111, 'BALCÃO', 101);
insert into ASSOCIADO_CONTA (CON_I_COD, CON_A_DSC, GRP_I_COD) values (131, 'LOJA', 103);

insert into ASSOCIADO_PAGAMENTO (PAG_I_COD, FPG_I_COD, CON_I_COD, PAG_A_DSC, PAG_I_PAR, PAG_I_TPAR, PAG_D_DIV, PAG_N_DIV, PAG_D_VNC, PAG_D_PAG, PAG_N_PAG, PAG_A_STS, PAR_I_COD, ACD_I_COD, PAG_N_DA, PAG_I_ORI) values
  (7001, 1, 11, 'VENDA MARÇO', 1, 1, '2024-03-05', 1000, '2024-03-10', null, 0, 'A', 500, 10, 0, null);
insert into ASSOCIADO_PAGAMENTO (PAG_I_COD, FPG_I_COD, CON_I_COD, PAG_A_DSC, PAG_I_PAR, PAG_I_TPAR, PAG_D_DIV, PAG_N_DIV, PAG_D_VNC, PAG_D_PAG, PAG_N_PAG, PAG_A_STS, PAR_I_COD, ACD_I_COD, PAG_N_DA, PAG_I_ORI) values
  (7002, 1, 12, 'ENTREGA GRANDE', 1, 1, '2024-03-08', 250, '2024-03-20', '2024-03-20', 400, 'B', 500, 10, 0, null);
insert into ASSOCIADO_PAGAMENTO (PAG_I_COD, FPG_I_COD, CON_I_COD, PAG_A_DSC, PAG_I_PAR, PAG_I_TPAR, PAG_D_DIV, PAG_N_DIV, PAG_D_VNC, PAG_D_PAG, PAG_N_PAG, PAG_A_STS, PAR_I_COD, ACD_I_COD, PAG_N_DA, PAG_I_ORI) values
  (7003, 1, 12, 'ENTREGA GRANDE', 1, 1, '2024-03-08', 150, '2024-03-20', '2024-03-25', 150, 'B', 500, 10, 0, 7002);
insert into ASSOCIADO_PAGAMENTO (PAG_I_COD, FPG_I_COD, CON_I_COD, PAG_A_DSC, PAG_I_PAR, PAG_I_TPAR, PAG_D_DIV, PAG_N_DIV, PAG_D_VNC, PAG_D_PAG, PAG_N_PAG, PAG_A_STS, PAR_I_COD, ACD_I_COD, PAG_N_DA, PAG_I_ORI) values
  (7004, 2, 21, 'CONSERTO', 1, 1, '2024-03-12', 300, '2024-03-30', '2024-04-02', 300, 'B', 0, 10, 0, null);
insert into ASSOCIADO_PAGAMENTO (PAG_I_COD, FPG_I_COD, CON_I_COD, PAG_A_DSC, PAG_I_PAR, PAG_I_TPAR, PAG_D_DIV, PAG_N_DIV, PAG_D_VNC, PAG_D_PAG, PAG_N_PAG, PAG_A_STS, PAR_I_COD, ACD_I_COD, PAG_N_DA, PAG_I_ORI) values
  (7005, 3, 31, 'ALUGUEL MARÇO', 1, 1, '2024-03-01', 800, '2024-03-05', '2024-03-05', 800, 'B', 501, 10, 0, null);
insert into ASSOCIADO_PAGAMENTO (PAG_I_COD, FPG_I_COD, CON_I_COD, PAG_A_DSC, PAG_I_PAR, PAG_I_TPAR, PAG_D_DIV, PAG_N_DIV, PAG_D_VNC, PAG_D_PAG, PAG_N_PAG, PAG_A_STS, PAR_I_COD, ACD_I_COD, PAG_N_DA, PAG_I_ORI) values
  (7006, 1, 41, 'CONTA DE LUZ', 1, 1, '2024-02-20', 120, '2024-03-10', '2024-03-10', 120, 'B', 0, 10, 0, null);
insert into ASSOCIADO_PAGAMENTO (PAG_I_COD, FPG_I_COD, CON_I_COD, PAG_A_DSC, PAG_I_PAR, PAG_I_TPAR, PAG_D_DIV, PAG_N_DIV, PAG_D_VNC, PAG_D_PAG, PAG_N_PAG, PAG_A_STS, PAR_I_COD, ACD_I_COD, PAG_N_DA, PAG_I_ORI) values
  (7007, 1, 31, 'ALUGUEL ABRIL', 1, 1, '2024-03-28', 800.5, '2024-03-31', null, 0, 'A', 501, 10, 0, null);

insert into ASSOCIADO_PAGAMENTO (PAG_I_COD, FPG_I_COD, CON_I_COD, PAG_A_DSC, PAG_I_PAR, PAG_I_TPAR, PAG_D_DIV, PAG_N_DIV, PAG_D_VNC, PAG_D_PAG, PAG_N_PAG, PAG_A_STS, PAR_I_COD, ACD_I_COD, PAG_N_DA, PAG_I_ORI) values
  (8001, 1, 111, 'VENDA MARÇO', 1, 1, '2024-03-05', 5000, '2024-03-10', null, 0, 'A', 502, 11, 0, null);
insert into ASSOCIADO_PAGAMENTO (PAG_I_COD, FPG_I_COD, CON_I_COD, PAG_A_DSC, PAG_I_PAR, PAG_I_TPAR, PAG_D_DIV, PAG_N_DIV, PAG_D_VNC, PAG_D_PAG, PAG_N_PAG, PAG_A_STS, PAR_I_COD, ACD_I_COD, PAG_N_DA, PAG_I_ORI) values
  (8002, 1, 131, 'ALUGUEL MARÇO', 1, 1, '2024-03-01', 900, '2024-03-05', '2024-03-05', 900, 'B', 0, 11, 0, null);
insert into ASSOCIADO_PAGAMENTO (PAG_I_COD, FPG_I_COD, CON_I_COD, PAG_A_DSC, PAG_I_PAR, PAG_I_TPAR, PAG_D_DIV, PAG_N_DIV, PAG_D_VNC, PAG_D_PAG, PAG_N_PAG, PAG_A_STS, PAR_I_COD, ACD_I_COD, PAG_N_DA, PAG_I_ORI) values
  (8003, 1, 111, 'MENSALIDADE', 1, 1, '2025-01-02', 70, '2025-01-15', null, 0, 'A', 0, 11, 0, null);

insert into ASSOCIADO_PAGAMENTO (PAG_I_COD, FPG_I_COD, CON_I_COD, PAG_A_DSC, PAG_I_PAR, PAG_I_TPAR, PAG_D_DIV, PAG_N_DIV, PAG_D_VNC, PAG_D_PAG, PAG_N_PAG, PAG_A_STS, PAR_I_COD, ACD_I_COD, PAG_N_DA, PAG_I_ORI) values
  (9001, 1, 11, 'MENSALIDADE A', 1, 1, '2025-01-02', 100, '2025-01-15', null, 0, 'A', 500, 10, 0, null);
insert into ASSOCIADO_PAGAMENTO (PAG_I_COD, FPG_I_COD, CON_I_COD, PAG_A_DSC, PAG_I_PAR, PAG_I_TPAR, PAG_D_DIV, PAG_N_DIV, PAG_D_VNC, PAG_D_PAG, PAG_N_PAG, PAG_A_STS, PAR_I_COD, ACD_I_COD, PAG_N_DA, PAG_I_ORI) values
  (9002, 1, 11, 'MENSALIDADE B', 1, 1, '2025-01-02', 80, '2025-01-16', null, 0, 'A', 500, 10, 0, null);
insert into ASSOCIADO_PAGAMENTO (PAG_I_COD, FPG_I_COD, CON_I_COD, PAG_A_DSC, PAG_I_PAR, PAG_I_TPAR, PAG_D_DIV, PAG_N_DIV, PAG_D_VNC, PAG_D_PAG, PAG_N_PAG, PAG_A_STS, PAR_I_COD, ACD_I_COD, PAG_N_DA, PAG_I_ORI) values
  (9003, 1, 11, 'MENSALIDADE C', 1, 1, '2025-01-02', 60, '2025-01-17', null, 0, 'A', 500, 10, 0, null);
insert into ASSOCIADO_PAGAMENTO (PAG_I_COD, FPG_I_COD, CON_I_COD, PAG_A_DSC, PAG_I_PAR, PAG_I_TPAR, PAG_D_DIV, PAG_N_DIV, PAG_D_VNC, PAG_D_PAG, PAG_N_PAG, PAG_A_STS, PAR_I_COD, ACD_I_COD, PAG_N_DA, PAG_I_ORI) values
  (9004, 1, 11, 'MENSALIDADE D', 1, 1, '2025-01-02', 50, '2025-01-18', null, 0, 'A', 500, 10, 0, null);

-- The third instalment of this description is refused by the database.
alter table ASSOCIADO_PAGAMENTO add constraint CK_TERCEIRA_RECUSADA check (PAG_A_DSC is distinct from 'RECUSADA NA TERCEIRA' or PAG_I_PAR < 3);
alter sequence GEN_ASSOCIADO_CONTA_GRP_ID restart with 1000;
alter sequence GEN_ASSOCIADO_CONTA_ID restart with 1000;
alter sequence GEN_ASSOCIADO_PAGAMENTO_ID restart with 10000;
)";

// Turns a calendar date into the DateTime the data-layer searches take, so the fixed test days and
// the wide search bounds (1900 to 2999) are written as plain year, month and day.
DateTime day(int y, int m, int d)
{
    return DateTime::fromDate(QDate(y, m, d));
}

// Clicks the Ok button of the dialog's "btnBotoes" box with the mouse, as a user would, so
// whatever the dialog ties to that button runs, including its refusals, which leave the dialog
// open.
void pressOk(QDialog *dialog)
{
    QTest::mouseClick(child<QDialogButtonBox>(dialog, "btnBotoes")->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

// The entries of the member in work found by the data layer.
QList<const TAcdPagamento *> entries(const TListaAcdPagamento &list)
{
    // The pointers are taken with get() from the elements of the list, so the list passed in must
    // outlive the result; each caller keeps the search result alive in a local for as long as it
    // reads the rows.
    QList<const TAcdPagamento *> result;
    for (const auto &entry : list.lista())
        result << entry.get();
    return result;
}

// Finds the status of one entry by key, searching the open ("A") and settled ("B") entries posted
// at any date from 1900 to 2999 with no other filter, and returns "(none)" when neither search
// holds the key. A deleted entry gives "(none)": after 9004 is deleted, neither search lists it.
QString statusOf(qint32 key)
{
    for (const char *status : {"A", "B"}) {
        // One search per status, because a search takes a single status; the first search that
        // lists the key decides, so "A" is checked before "B".
        auto found = DM->PesqPagamento(QString::fromLatin1(status), tpLancamento, day(1900, 1, 1), day(2999, 12, 31), 0,
                                       0, QString(), QString());
        for (const auto &entry : found->lista())
            if (entry->id() == key)
                return entry->status();
    }
    return u"(none)"_s;
}

} // namespace

// Drives the bookkeeping windows against one database built once for the whole run. The private
// slots run in declaration order and each sees what earlier ones wrote, so their order matters:
// the new group is deleted before the deletion refusals count five groups, 9004 is deleted before
// the January lists, and 9001 is left open by the refused settlement so the next test can settle
// it.
class tst_Financeiro : public QObject
{
    Q_OBJECT

private slots:
    // Runs once: loads the schema, the reference data and the fixture, loads the association by
    // its CNPJ and makes member 10 the member in work, with its package flag set to "S".
    void initTestCase();
    void cleanupTestCase();
    // Runs before each test and each data row.
    void init();
    // Runs after each test and each data row.
    void cleanup();

    // Splitting a total in cents into instalments, checked without any window.
    void instalmentSplit_data();
    void instalmentSplit();

    void groupsAndAccountsOfTheMemberOnly();
    void newGroupAndAccountEditAndDelete();
    void refusedDeletionsSayWhy_data();
    void refusedDeletionsSayWhy();

    void newEntryInInstalments_data();
    void newEntryInInstalments();
    void instalmentsAllOrNothing();
    void entryCheckedBeforeWriting_data();
    void entryCheckedBeforeWriting();
    void listFiltersRedAndTotals_data();
    void listFiltersRedAndTotals();
    void editAndDeleteOnlyOpenEntries();

    void settlementRefusesAnUnreadableAmount();
    void settleInFullAndInPart();
    void settlementReportsWhatWasNotSettled();
    void reversalAndItsRefusal();

    void resultStatement_data();
    void resultStatement();
    void pdfHoldsTheStatement();

    void packageGate_data();
    void packageGate();

private:
    // Sends one key press to the focused widget of a window, reactivating the window first when a
    // closed dialog left it inactive.
    void press(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Sets the situation, date type and period filters of the entry list and searches with F2.
    void showList(TfrmCadPagamento &window, int situacao, int tipoData, QDate de, QDate ate);
    // The keys of the listed entries, in the order the list shows them.
    QList<qint32> listedKeys() const;
    // Selects the given listed entries in the grid; the first becomes the current row.
    void selectRows(TfrmCadPagamento &window, const QList<qint32> &keys);

    // Built in initTestCase and released in cleanupTestCase; every test uses the one database it
    // holds.
    std::unique_ptr<DataModules> m_modules;
    // Created after the modules and released before them.
    std::unique_ptr<WidgetFeedback> m_feedback;
    // Records each message box the code under test shows; init clears it, so every test counts
    // only its own messages.
    std::unique_ptr<MessageDialogHook> m_messages;
};

void tst_Financeiro::initTestCase()
{
    LanguageControl::install();
    // SchemaOnly with data/reference.sql loads the reference rows, then the fixture adds the two
    // members, their groups, accounts and entries, the check constraint and the restarted key
    // sequences. New keys therefore start at 1000 for groups and accounts and at 10000 for
    // entries.
    m_modules = std::make_unique<DataModules>(QString::fromUtf8(fixture), DataModules::WithPresentation,
                                              TestDatabase::SchemaOnly, QStringList{u"data/reference.sql"_s});
    // Nothing else can run without the database, so the reported error is printed with the
    // failure.
    QVERIFY2(m_modules->isValid(), qPrintable(m_modules->error()));
    // The association must be found by its CNPJ; its name is also what the PDF export is expected
    // to print.
    QVERIFY(DM->LeAssociacao(u"11222333000181"_s));
    // Member 10 is the member in work: every window should show its rows only, never member 11's
    // rows of the same shape.
    AssociadoAtual->setId(10);
    AssociadoAtual->setNome(u"MERCADO BOA VISTA"_s);
    // "S" grants the bookkeeping package; packageGate changes it per data row and sets it back.
    AssociadoAtual->setPct01(u"S"_s);
    // Both are created after the database, so the windows opened by the tests find them in place.
    m_feedback = std::make_unique<WidgetFeedback>();
    m_messages = std::make_unique<MessageDialogHook>();
}

void tst_Financeiro::cleanupTestCase()
{
    // Released in the reverse order of creation.
    m_messages.reset();
    m_feedback.reset();
    m_modules.reset();
}

void tst_Financeiro::init()
{
    // Clears the captured messages so a count such as the three in newGroupAndAccountEditAndDelete
    // holds only the messages of that test.
    m_messages->clear();
}

void tst_Financeiro::cleanup()
{
    // Puts member 10 back in work after every test and data row, so a test that changes it can't
    // carry the change into the next.
    AssociadoAtual->setId(10);
}

void tst_Financeiro::press(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // Offscreen, nothing gives the focus back to the window once a dialog
    // of a flow has closed; a window manager would.
    if (!window->isActiveWindow()) {
        // A failed QVERIFY here only leaves this helper; the calling test goes on and is reported
        // as failed.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    // Keys such as F5 or Shift+F7 are sent to the focused widget, falling back to the window, so
    // they reach the window's shortcuts the way typed keys would.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyClick(target, key, modifiers);
}

void tst_Financeiro::showList(TfrmCadPagamento &window, int situacao, int tipoData, QDate de, QDate ate)
{
    // Going by the data rows, index 0 of the situation lists open entries and index 1 settled
    // ones; for the date type 0 is the posting date, 1 the due date and 2 the payment date.
    child<QComboBox>(&window, "cbbSituacao")->setCurrentIndex(situacao);
    child<QComboBox>(&window, "cbbTipoData")->setCurrentIndex(tipoData);
    child<QDateEdit>(&window, "dtpInicio")->setDate(de);
    child<QDateEdit>(&window, "dtpFim")->setDate(ate);
    // F2 reads every filter at that moment, so any group or partner filter must be set before this
    // call.
    press(&window, Qt::Key_F2);
}

QList<qint32> tst_Financeiro::listedKeys() const
{
    QList<qint32> keys;
    // Reads the table the search fills, not the grid, so the keys come in the table's row order
    // and comparisons also check the order.
    const MemTable *table = DMds->cdsPesqPagamento;
    for (int row = 0; row < table->recordCount(); ++row)
        keys << table->value(row, table->fieldIndex(u"PAG_I_COD")).toInt();
    return keys;
}

void tst_Financeiro::selectRows(TfrmCadPagamento &window, const QList<qint32> &keys)
{
    auto *grid = child<QTableView>(&window, "dbgrdPag");
    const MemTable *table = DMds->cdsPesqPagamento;
    // Starts from an empty selection, so only the given keys end up selected.
    grid->selectionModel()->clearSelection();
    bool first = true;
    for (const qint32 key : keys) {
        // Looks the key up in the current list; a key that isn't listed fails the QVERIFY2 below
        // and ends this helper.
        const int row = int(listedKeys().indexOf(key));
        QVERIFY2(row >= 0, "entry not listed");
        // Any column would do, since the whole row is selected; the description column is used to
        // build the index.
        const QModelIndex index = table->index(row, table->fieldIndex(u"PAG_A_DSC"));
        if (first)
            grid->setCurrentIndex(index);
        grid->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        first = false;
    }
}

void tst_Financeiro::instalmentSplit_data()
{
    // Totals and instalments are in cents.
    QTest::addColumn<qint64>("total");
    QTest::addColumn<int>("parcelas");
    QTest::addColumn<QList<qint64>>("partes");

    // Each instalment is the total divided evenly, and the remainder goes to the last one: 10000 /
    // 3 gives 3333 with 1 left over, so the last is 3334.
    QTest::newRow("100,00 in 3") << qint64(10000) << 3 << QList<qint64>{3333, 3333, 3334};
    QTest::newRow("even") << qint64(9000) << 3 << QList<qint64>{3000, 3000, 3000};
    QTest::newRow("one") << qint64(12345) << 1 << QList<qint64>{12345};
    // 10 / 7 gives 1 with 3 left over, so six instalments of 1 and a last of 1 + 3 = 4.
    QTest::newRow("0,10 in 7") << qint64(10) << 7 << QList<qint64>{1, 1, 1, 1, 1, 1, 4};
}

void tst_Financeiro::instalmentSplit()
{
    QFETCH(qint64, total);
    QFETCH(int, parcelas);
    QFETCH(QList<qint64>, partes);
    // A static function of the instalment window, called without opening it.
    const QList<qint64> found = TfrmPagamento::DivideEmCentavos(total, parcelas);
    QCOMPARE(found, partes);
    // Besides the split itself, the parts must add back up to the total to the cent.
    QCOMPARE(std::accumulate(found.begin(), found.end(), qint64(0)), total);
}

void tst_Financeiro::groupsAndAccountsOfTheMemberOnly()
{
    // Shown on its own; showing it fills the group table for member 10.
    TfrmCadContaGrupo window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The table behind the group grid, read row by row.
    const MemTable *groups = DMds->cdsContaGrupo;
    QStringList names;
    for (int row = 0; row < groups->recordCount(); ++row)
        names << groups->value(row, groups->fieldIndex(u"GRP_A_DSC")).toString() + u'/'
                     + groups->value(row, groups->fieldIndex(u"GRP_I_COD")).toString();
    // By name, in the collation of the database; member 11's VENDAS (101) and
    // ALUGUEL (103) never.
    QCOMPARE(names, (QStringList{u"ALUGUEL/3"_s, u"ENERGIA/4"_s, u"SEM CONTAS/5"_s, u"SERVIÇOS/2"_s, u"VENDAS/1"_s}));

    // The accounts follow the chosen group.
    auto *grid = child<QTableView>(&window, "dbgrdGrupo");
    // Row 4 is VENDAS in the sorted list above; making it current should refill the accounts table
    // with that group's accounts.
    grid->setCurrentIndex(groups->index(4, groups->fieldIndex(u"GRP_A_DSC")));
    const MemTable *accounts = DMds->cdsConta;
    QStringList accountNames;
    for (int row = 0; row < accounts->recordCount(); ++row)
        accountNames << accounts->value(row, accounts->fieldIndex(u"CON_A_DSC")).toString();
    // The two accounts of group 1, BALCÃO (11) and ENTREGAS (12); member 11's BALCÃO (111) is not
    // among them.
    QCOMPARE(accountNames, (QStringList{u"BALCÃO"_s, u"ENTREGAS"_s}));
    QCOMPARE(child<QLabel>(&window, "lblContas")->text(), u"Contas do grupo VENDAS"_s);
    // Row 2 is SEM CONTAS, a group with no accounts: the accounts table empties, editing an
    // account is off, but a new account can still be added to it.
    grid->setCurrentIndex(groups->index(2, groups->fieldIndex(u"GRP_A_DSC")));
    QCOMPARE(accounts->recordCount(), 0);
    QVERIFY(!window.actEditaConta()->isEnabled());
    QVERIFY(window.actNovaConta()->isEnabled());
}

void tst_Financeiro::newGroupAndAccountEditAndDelete()
{
    TfrmCadContaGrupo window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // A new group: empty description refused, then typed in lower case.
    QString refused;
    // Runs inside the group dialog that F5 opens. The first Ok, with the description empty, must
    // be refused and leave the dialog open; the refusal is captured before the real description is
    // typed. Index 0 of the type is Crédito, so the group is stored as "C".
    ModalAnswer newGroup([&](QDialog *editor) {
        auto *tipo = child<QComboBox>(editor, "dblkcbbTipo");
        QCOMPARE(tipo->count(), 2);
        QCOMPARE(tipo->itemText(0), u"Crédito"_s);
        QCOMPARE(tipo->itemText(1), u"Débito"_s);
        pressOk(editor);
        refused = m_messages->texts().join(u'|');
        typeInto(editor, "dbedtDescricao", u"receitas diversas"_s);
        tipo->setCurrentIndex(0);
        pressOk(editor);
    });
    // F5 on the group window opens the new-group dialog handled above.
    press(&window, Qt::Key_F5);
    // answered() shows the dialog really opened and the handler ran.
    QVERIFY(newGroup.answered());
    QCOMPARE(refused, u"Informe a descrição."_s);
    // Read straight from the database, apart from the window's tables: the lower-case text typed
    // is expected stored in upper case.
    auto groups = DM->LeContaGrupo(10);
    const auto it = std::find_if(groups->lista().begin(), groups->lista().end(),
                                 [](const auto &g) { return g->descricao() == u"RECEITAS DIVERSAS"; });
    QVERIFY(it != groups->lista().end());
    const qint32 key = (*it)->id();
    QCOMPARE((*it)->tipo(), u"C"_s);
    // The parent of a group is the member in work, 10.
    QCOMPARE((*it)->id_pai(), 10);
    // The window stands on the new group.
    QCOMPARE(DMds->cdsContaGrupo->integer(u"GRP_I_COD"), key);

    // Its first account, with Shift+F5.
    ModalAnswer newAccount([&](QDialog *editor) {
        // The account dialog has no type of its own: the type belongs to its group, so the combo
        // is hidden.
        QVERIFY(!child<QComboBox>(editor, "dblkcbbTipo")->isVisible());
        typeInto(editor, "dbedtDescricao", u"ALUGUÉIS RECEBIDOS"_s);
        pressOk(editor);
    });
    // Shift+F5 adds an account to the group the window stands on, which is the new group.
    press(&window, Qt::Key_F5, Qt::ShiftModifier);
    QVERIFY(newAccount.answered());
    auto accounts = DM->LeConta(10);
    const auto account = std::find_if(accounts->lista().begin(), accounts->lista().end(),
                                      [](const auto &c) { return c->descricao() == u"ALUGUÉIS RECEBIDOS"; });
    QVERIFY(account != accounts->lista().end());
    // The new account hangs on the new group, whose key was read above.
    QCOMPARE((*account)->id_pai(), key);
    // The accounts grid follows at once and shows only that account.
    QCOMPARE(DMds->cdsConta->recordCount(), 1);

    // Renamed and made a debit group with F6; Cancel on a second edit
    // changes nothing.
    ModalAnswer edit([&](QDialog *editor) {
        // The edit dialog opens with the stored, upper-case description.
        QCOMPARE(child(editor, "dbedtDescricao")->text(), u"RECEITAS DIVERSAS"_s);
        typeInto(editor, "dbedtDescricao", u"OUTROS"_s);
        // Index 1 is Débito, so the group becomes "D".
        child<QComboBox>(editor, "dblkcbbTipo")->setCurrentIndex(1);
        pressOk(editor);
    });
    press(&window, Qt::Key_F6);
    QVERIFY(edit.answered());
    // Rejecting the second edit must leave the group as the first edit stored it, which is checked
    // below.
    ModalAnswer cancel([&](QDialog *editor) {
        typeInto(editor, "dbedtDescricao", u"NÃO GRAVAR"_s);
        editor->reject();
    });
    press(&window, Qt::Key_F6);
    QVERIFY(cancel.answered());
    groups = DM->LeContaGrupo(10);
    const auto renamed
        = std::find_if(groups->lista().begin(), groups->lista().end(), [&](const auto &g) { return g->id() == key; });
    QCOMPARE((*renamed)->descricao(), u"OUTROS"_s);
    QCOMPARE((*renamed)->tipo(), u"D"_s);
    // The window's own table is refreshed too, not only the database.
    QCOMPARE(DMds->cdsContaGrupo->text(u"GRP_A_DSC"), u"OUTROS"_s);

    // The account without entries goes, then the group without accounts.
    press(&window, Qt::Key_F7, Qt::ShiftModifier);
    // Shift+F7 deletes the current account; the account had no entries, so it goes.
    QCOMPARE(DMds->cdsConta->recordCount(), 0);
    // F7 deletes the current group, now without accounts.
    press(&window, Qt::Key_F7);
    groups = DM->LeContaGrupo(10);
    QVERIFY(
        std::none_of(groups->lista().begin(), groups->lista().end(), [&](const auto &g) { return g->id() == key; }));
    QCOMPARE(m_messages->shown.size(), 3); // the refusal above and the two confirmations
}

void tst_Financeiro::refusedDeletionsSayWhy_data()
{
    // Both rows stand on VENDAS, which has accounts, and whose accounts both have entries: 7001 on
    // BALCÃO, 7002 and 7003 on ENTREGAS.
    QTest::addColumn<int>("groupRow"); // VENDAS is the last of member 10's groups
    QTest::addColumn<bool>("account");
    // The reason shown after the confirmation; lines are joined by "\r".
    QTest::addColumn<QString>("message");

    QTest::newRow("group with accounts") << 4 << false
                                         << u"Não é possível excluir este grupo: ele tem contas.\r"
                                            "Exclua as contas do grupo primeiro."_s;
    QTest::newRow("account with entries") << 4 << true << u"Não é possível excluir esta conta: há lançamentos nela."_s;
}

void tst_Financeiro::refusedDeletionsSayWhy()
{
    QFETCH(int, groupRow);
    QFETCH(bool, account);
    QFETCH(QString, message);

    TfrmCadContaGrupo window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const MemTable *groups = DMds->cdsContaGrupo;
    // Column 0 of the group row is enough to make it current.
    child<QTableView>(&window, "dbgrdGrupo")->setCurrentIndex(groups->index(groupRow, 0));
    // Guards the row number: the test means VENDAS, and the order of the groups decides which row
    // that is.
    QCOMPARE(DMds->cdsContaGrupo->text(u"GRP_A_DSC"), u"VENDAS"_s);
    // Counted before the attempt, so it can be shown that nothing was deleted.
    const int before = int(DM->LeConta(10)->lista().count());
    // Shift+F7 aims at the account, plain F7 at the group.
    press(&window, Qt::Key_F7, account ? Qt::ShiftModifier : Qt::NoModifier);
    // The confirmation, then the reason.
    QCOMPARE(m_messages->shown.size(), 2);
    // The first message is the confirmation, a warning.
    QCOMPARE(m_messages->shown.at(0).kind, MessageDialog::Kind::Warning);
    QCOMPARE(m_messages->shown.at(1).text, message);
    QCOMPARE(DM->LeConta(10)->lista().count(), before);
    // Still five groups: VENDAS stays, and the group added by the previous test is already gone.
    QCOMPARE(DM->LeContaGrupo(10)->lista().count(), 5);
}

void tst_Financeiro::newEntryInInstalments_data()
{
    QTest::addColumn<QDate>("primeiro");
    // The due dates of three instalments.
    QTest::addColumn<QList<QDate>>("vencimentos");

    // Each due date is counted from the first, not from the one before: 31 January gives 28
    // February, then 31 March again rather than 28 March.
    QTest::newRow("31 January 2025") << QDate(2025, 1, 31)
                                     << QList<QDate>{QDate(2025, 1, 31), QDate(2025, 2, 28), QDate(2025, 3, 31)};
    // In a leap year the February instalment falls on the 29th.
    QTest::newRow("31 January 2028, leap year")
        << QDate(2028, 1, 31) << QList<QDate>{QDate(2028, 1, 31), QDate(2028, 2, 29), QDate(2028, 3, 31)};
}

void tst_Financeiro::newEntryInInstalments()
{
    QFETCH(QDate, primeiro);
    QFETCH(QList<QDate>, vencimentos);

    TfrmCadPagamento window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QString tipo;
    QStringList contas;
    ModalAnswer editor([&](QDialog *dialog) {
        // The editor opened by F5 on the entry list is titled as a new entry.
        QCOMPARE(dialog->windowTitle(), u"Novo lançamento"_s);
        auto *conta = child<QComboBox>(dialog, "cbbConta");
        // Every account offered is recorded, to check after the dialog closes that member 11's
        // accounts are not among them.
        for (int i = 0; i < conta->count(); ++i)
            contas << conta->itemText(i);
        typeInto(dialog, "edtDescricao", u"venda parcelada"_s);
        // Accounts are listed as "GROUP / ACCOUNT".
        conta->setCurrentIndex(conta->findText(u"VENDAS / BALCÃO"_s));
        // The type label follows the group of the chosen account: VENDAS is a credit group, hence
        // "Crédito (a receber)".
        tipo = child<QLabel>(dialog, "lblTipo")->text();
        // The partner is found by part of its name: Enter moves on to the
        // list, which then holds the one found.
        typeInto(dialog, "edtPesqParceiro", u"mendes"_s);
        QTest::keyClick(child(dialog, "edtPesqParceiro"), Qt::Key_Return);
        auto *parceiro = child<QComboBox>(dialog, "cbbParceiro");
        // Two items in the partner list, with the partner matching "mendes" current.
        QCOMPARE(parceiro->count(), 2);
        QCOMPARE(parceiro->currentText(), u"ANTONIO MENDES"_s);
        auto *forma = child<QComboBox>(dialog, "cbbFormaPagto");
        forma->setCurrentIndex(forma->findText(u"BOLETO"_s, Qt::MatchContains));
        // 100 in three instalments is expected as 33,33 + 33,33 + 33,34.
        child<MoneyEdit>(dialog, "edtValor")->setAmount(100);
        child<QSpinBox>(dialog, "spnParcelas")->setValue(3);
        // Posting ten days before the first due date puts all three instalments on one posting
        // day, which the search below uses.
        child<QDateEdit>(dialog, "dtpLancamento")->setDate(primeiro.addDays(-10));
        child<QDateEdit>(dialog, "dtpVencimento")->setDate(primeiro);
        pressOk(dialog);
    });
    // The dialog is modal; the handler above fills it in and presses Ok.
    press(&window, Qt::Key_F5);
    QVERIFY(editor.answered());
    // Written with no message at all.
    QCOMPARE(m_messages->texts(), QStringList());
    QCOMPARE(tipo, u"Crédito (a receber)"_s);
    // Only the member's own accounts, by group.
    QVERIFY(contas.contains(u"ALUGUEL / LOJA"_s));
    // Exactly one "VENDAS / BALCÃO": member 11 has an account of the same name, which would make
    // two.
    QCOMPARE(contas.count(u"VENDAS / BALCÃO"_s), 1);

    // Open entries posted on that one day with this description; the instalments come in the order
    // their numbers are checked.
    auto found = DM->PesqPagamento(u"A"_s, tpLancamento, DateTime::fromDate(primeiro.addDays(-10)),
                                   DateTime::fromDate(primeiro.addDays(-10)), 0, 11, QString(), u"VENDA PARCELADA"_s);
    const auto rows = entries(*found);
    QCOMPARE(rows.size(), 3);
    qint64 soma = 0;
    const double valores[] = {33.33, 33.33, 33.34};
    for (int i = 0; i < 3; ++i) {
        const TAcdPagamento &e = *rows.at(i);
        QCOMPARE(e.parc(), i + 1);
        QCOMPARE(e.parc_tot(), 3);
        // The cents of the remainder are on the last instalment, as in instalmentSplit.
        QCOMPARE(e.vlr_parc(), valores[i]);
        // The due dates of the data row, with the month-end rules above.
        QCOMPARE(e.dt_venc().toDateTime().date(), vencimentos.at(i));
        QCOMPARE(e.id_parceiro(), 500);
        // The member in work, not the partner's, is stored with the entry.
        QCOMPARE(e.id_acd(), 10);
        QCOMPARE(e.status(), u"A"_s);
        QVERIFY(e.dt_pag().isEmpty());
        // Summed in cents so the check is exact: 3333 + 3333 + 3334 = 10000.
        soma += Money::cents(e.vlr_parc());
    }
    QCOMPARE(soma, qint64(10000));
    // The form of payment picked as BOLETO was stored.
    QVERIFY(rows.at(0)->id_fpg() > 0);
}

void tst_Financeiro::instalmentsAllOrNothing()
{
    TfrmCadPagamento window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    ModalAnswer editor([&](QDialog *dialog) {
        // The fixture's check constraint refuses the third instalment of exactly this description,
        // so the database itself rejects the last of the three writes.
        typeInto(dialog, "edtDescricao", u"RECUSADA NA TERCEIRA"_s);
        auto *conta = child<QComboBox>(dialog, "cbbConta");
        conta->setCurrentIndex(conta->findText(u"ALUGUEL / LOJA"_s));
        // 90 in three instalments of 30.
        child<MoneyEdit>(dialog, "edtValor")->setAmount(90);
        child<QSpinBox>(dialog, "spnParcelas")->setValue(3);
        child<QDateEdit>(dialog, "dtpLancamento")->setDate(QDate(2025, 8, 1));
        child<QDateEdit>(dialog, "dtpVencimento")->setDate(QDate(2025, 8, 10));
        pressOk(dialog);
    });
    press(&window, Qt::Key_F5);
    QVERIFY(editor.answered());
    // The refusal is told, and the two instalments before it are not kept.
    QCOMPARE(m_messages->shown.size(), 1);
    // The message is the database refusal, prefixed with the name of the write method.
    QVERIFY(m_messages->shown.at(0).text.startsWith(u"IUacdPagamento: "_s));
    auto found = DM->PesqPagamento(u"A"_s, tpLancamento, day(2025, 8, 1), day(2025, 8, 1), 0, 0, QString(),
                                   u"RECUSADA NA TERCEIRA"_s);
    // Nothing with the description is left: the two earlier instalments were taken back with the
    // third.
    QCOMPARE(found->lista().count(), 0);
}

void tst_Financeiro::entryCheckedBeforeWriting_data()
{
    QTest::addColumn<QString>("descricao");
    // Typed as text, so the editor's own parsing of the amount is what is checked.
    QTest::addColumn<QString>("valor"); // typed into the total
    // Eight digits, day, month and year, into the date edit.
    QTest::addColumn<QString>("vencimento"); // the first due date's digits, typed
    QTest::addColumn<int>("parcelas");
    QTest::addColumn<QString>("recusa"); // none: the entry is written

    // A dot as decimal separator is refused, and the message tells how to type 1.234,56.
    QTest::newRow("amount with a dot for decimals") << u"VALOR COM PONTO"_s << u"10.5"_s << u"10012026"_s << 1
                                                    << u"Valor inválido: \"10.5\". Digite o valor como 1.234,56."_s;
    QTest::newRow("amount beyond the limit") << u"VALOR ALTO DEMAIS"_s << u"1.000.000.000,00"_s << u"10012026"_s << 1
                                             << u"Valor acima do limite de R$ 999.999.999,99."_s;
    // Dates must lie between 01/01/1900 and 31/12/2099.
    QTest::newRow("first due date in 9999")
        << u"VENCE EM 9999"_s << u"100,00"_s << u"31129999"_s << 1
        << u"Data fora do limite: 31/12/9999. Digite uma data de 01/01/1900 a 31/12/2099."_s;
    // The first due date, 15/12/2099, is accepted, but two instalments put the second on
    // 15/01/2100, beyond the limit, and the whole entry is refused.
    QTest::newRow("second instalment in 2100") << u"VENCE EM 2100"_s << u"100,00"_s << u"15122099"_s << 2
                                               << u"O vencimento da parcela 2 (15/01/2100) passa de 31/12/2099."_s;
    // Two instalments ending on 15/12/2099 stay inside the limit; 1.234,56 is 123456 cents, 61728
    // each, so 617,28 twice.
    QTest::newRow("last instalment in December 2099")
        << u"VENCE EM 2099"_s << u"1.234,56"_s << u"15112099"_s << 2 << QString();
}

void tst_Financeiro::entryCheckedBeforeWriting()
{
    QFETCH(QString, descricao);
    QFETCH(QString, valor);
    QFETCH(QString, vencimento);
    QFETCH(int, parcelas);
    QFETCH(QString, recusa);

    TfrmCadPagamento window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    bool stillOpen = false;
    QStringList shown;
    ModalAnswer editor([&](QDialog *dialog) {
        typeInto(dialog, "edtDescricao", descricao);
        auto *conta = child<QComboBox>(dialog, "cbbConta");
        // The account is picked from the combo; the remaining fields are typed.
        conta->setCurrentIndex(conta->findText(u"VENDAS / BALCÃO"_s));
        typeInto(dialog, "edtValor", valor);
        child<QSpinBox>(dialog, "spnParcelas")->setValue(parcelas);
        // Reached with Tab, the date takes its digits section by section.
        auto *primeiro = child<QDateEdit>(dialog, "dtpVencimento");
        // Tab focus on the date edit, then digits typed into it.
        primeiro->setFocus(Qt::TabFocusReason);
        typeText(primeiro, vencimento);
        pressOk(dialog);
        // Checked while still inside the handler: after a refusal the dialog is still shown, and
        // its fields are read before anything else happens.
        stillOpen = dialog->isVisible();
        // The date edit shows dd/mm/yyyy; with the slashes removed it should equal the digits
        // typed when nothing was lost.
        shown = QStringList{child(dialog, "edtDescricao")->text(), child<MoneyEdit>(dialog, "edtValor")->text(),
                            primeiro->text().remove(u'/')};
    });
    press(&window, Qt::Key_F5);
    QVERIFY(editor.answered());
    // Open entries due at any date from 1900 to 2100 with the row's description, so the last row's
    // 2099 instalments are found.
    const auto found
        = DM->PesqPagamento(u"A"_s, tpVencimento, day(1900, 1, 1), day(2100, 12, 31), 0, 0, QString(), descricao);
    const auto rows = entries(*found);

    // An empty reason means the row expects the entry to be written.
    if (!recusa.isEmpty()) {
        // Refused before the dialog closed: all that was typed is still
        // there, and nothing is written.
        QCOMPARE(m_messages->texts(), QStringList{recusa});
        QVERIFY(stillOpen);
        QCOMPARE(shown, (QStringList{descricao, valor, vencimento}));
        QCOMPARE(rows.size(), 0);
        return;
    }
    QCOMPARE(m_messages->texts(), QStringList());
    QVERIFY(!stillOpen);
    QCOMPARE(rows.size(), 2);
    // 123456 cents split in two with no remainder: 61728 each.
    QCOMPARE(rows.at(0)->vlr_parc(), 617.28);
    QCOMPARE(rows.at(1)->vlr_parc(), 617.28);
    QCOMPARE(rows.at(0)->dt_venc().toDateTime().date(), QDate(2099, 11, 15));
    // The second instalment is due a month after the first.
    QCOMPARE(rows.at(1)->dt_venc().toDateTime().date(), QDate(2099, 12, 15));
}

void tst_Financeiro::listFiltersRedAndTotals_data()
{
    QTest::addColumn<int>("situacao");
    QTest::addColumn<int>("tipoData");
    // Index 1 keeps only ALUGUEL's settled March entry in its row.
    QTest::addColumn<int>("grupo"); // index in the group list, 0 = all
    QTest::addColumn<QString>("parceiro");
    QTest::addColumn<QList<qint32>>("keys");
    // The expected total labels, formatted the Brazilian way.
    QTest::addColumn<QString>("creditos");
    QTest::addColumn<QString>("debitos");
    QTest::addColumn<QString>("saldo");

    // Open, posted in March: 7001, a 1.000,00 credit, and 7007, an 800,50 debit; 1.000,00 - 800,50
    // gives a balance of 199,50.
    QTest::newRow("open, posted in March")
        << 0 << 0 << 0 << QString() << QList<qint32>{7001, 7007} << u"Créditos: R$ 1.000,00"_s
        << u"Débitos: R$ 800,50"_s << u"Saldo: R$ 199,50"_s;
    // Settled: the totals are of what was paid.
    QTest::newRow("settled, paid in March")
        << 1 << 2 << 0 << QString() << QList<qint32>{7002, 7003, 7005, 7006} << u"Créditos: R$ 550,00"_s
        << u"Débitos: R$ 920,00"_s << u"Saldo: -R$ 370,00"_s;
    // Due in March and settled, within the group chosen by index 1: only 7005.
    QTest::newRow("settled, due in March, a debit group")
        << 1 << 1 << 1 << QString() << QList<qint32>{7005} << u"Créditos: R$ 0,00"_s << u"Débitos: R$ 800,00"_s
        << u"Saldo: -R$ 800,00"_s;
    // Part of the partner's name, any case: "imobili" matches IMOBILIÁRIA CENTRAL, whose only
    // settled March entry is 7005; its 7007 is open.
    QTest::newRow("partner name part") << 1 << 0 << 0 << u"imobili"_s << QList<qint32>{7005} << u"Créditos: R$ 0,00"_s
                                       << u"Débitos: R$ 800,00"_s << u"Saldo: -R$ 800,00"_s;
}

void tst_Financeiro::listFiltersRedAndTotals()
{
    QFETCH(int, situacao);
    QFETCH(int, tipoData);
    QFETCH(int, grupo);
    QFETCH(QString, parceiro);
    QFETCH(QList<qint32>, keys);
    QFETCH(QString, creditos);
    QFETCH(QString, debitos);
    QFETCH(QString, saldo);

    TfrmCadPagamento window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The period starts as the current month.
    const QDate hoje = QDate::currentDate();
    QCOMPARE(child<QDateEdit>(&window, "dtpInicio")->date(), QDate(hoje.year(), hoje.month(), 1));
    QCOMPARE(child<QDateEdit>(&window, "dtpFim")->date(), QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));

    // Group and partner filters go in before showList, whose F2 reads every filter.
    child<QComboBox>(&window, "cbbGrupo")->setCurrentIndex(grupo);
    typeInto(&window, "edtParceiro", parceiro);
    showList(window, situacao, tipoData, QDate(2024, 3, 1), QDate(2024, 3, 31));
    // Both which entries and their order are checked.
    QCOMPARE(listedKeys(), keys);
    QCOMPARE(window.totalCreditos(), creditos);
    QCOMPARE(window.totalDebitos(), debitos);
    QCOMPARE(window.saldo(), saldo);

    // Dates as dd/mm/aaaa, amounts the Brazilian way, the instalment as n/N.
    const MemTable *table = DMds->cdsPesqPagamento;
    auto *grid = child<QTableView>(&window, "dbgrdPag");
    // The text the grid shows for one cell: the data passed through the column's delegate, with
    // the default locale.
    const auto shown = [&](int row, const char16_t *column) {
        const QModelIndex index = table->index(row, table->fieldIndex(column));
        return static_cast<QStyledItemDelegate *>(grid->itemDelegateForIndex(index))
            ->displayText(index.data(), QLocale());
    };
    // The first key tells which row is being checked; the open case lists 7001 first.
    if (keys.first() == 7001) {
        QCOMPARE(shown(0, u"PAG_D_VNC"), u"10/03/2024"_s);
        QCOMPARE(shown(0, u"PAG_N_DIV"), u"R$ 1.000,00"_s);
        QCOMPARE(shown(0, u"PARCELA"), u"1/1"_s);
        // An open entry shows no payment date.
        QCOMPARE(shown(0, u"PAG_D_PAG"), QString());
        QCOMPARE(shown(0, u"PAG_A_STS"), u"Em aberto"_s);
    } else if (keys.first() == 7002) {
        QCOMPARE(shown(0, u"PAG_D_PAG"), u"20/03/2024"_s);
        // The paid amount 400,00, not the amount of the entry.
        QCOMPARE(shown(0, u"PAG_N_PAG"), u"R$ 400,00"_s);
        QCOMPARE(shown(0, u"PAG_A_STS"), u"Baixado"_s);
    }

    // Open entries past their due date are red; settled ones are not.
    for (int row = 0; row < table->recordCount(); ++row) {
        const QVariant colour = table->index(row, 0).data(Qt::ForegroundRole);
        if (situacao == 0)
            QCOMPARE(colour.value<QColor>(), QColor(Qt::red));
        else
            QVERIFY(!colour.isValid());
    }
}

void tst_Financeiro::editAndDeleteOnlyOpenEntries()
{
    TfrmCadPagamento window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // A settled entry can't be changed.
    showList(window, 1, 2, QDate(2024, 3, 1), QDate(2024, 3, 31));
    selectRows(window, {7005});
    QVERIFY(!window.actEdita()->isEnabled());
    QVERIFY(!window.actExclui()->isEnabled());
    // A settled entry can still be reversed.
    QVERIFY(window.actEstorno()->isEnabled());
    // Called directly, around the disabled action, the edit must still be refused with a message.
    window.actEditaExecute();
    QCOMPARE(m_messages->texts(), QStringList{u"Este lançamento está baixado: estorne a baixa antes de alterá-lo."_s});
    m_messages->clear();

    // An open one is edited: description, amount in cents.
    showList(window, 0, 1, QDate(2025, 1, 1), QDate(2025, 1, 20));
    QCOMPARE(listedKeys(), (QList<qint32>{9001, 9002, 9003, 9004}));
    selectRows(window, {9004});
    ModalAnswer edit([&](QDialog *dialog) {
        // Editing an existing instalment can't change the number of instalments.
        QVERIFY(!child<QSpinBox>(dialog, "spnParcelas")->isEnabled());
        QCOMPARE(child(dialog, "edtDescricao")->text(), u"MENSALIDADE D"_s);
        typeInto(dialog, "edtDescricao", u"MENSALIDADE D2"_s);
        // 55,556 is stored rounded to the cent, 55,56.
        child<MoneyEdit>(dialog, "edtValor")->setValue(55.556);
        pressOk(dialog);
    });
    press(&window, Qt::Key_F6);
    QVERIFY(edit.answered());
    QCOMPARE(m_messages->texts(), QStringList());
    // Found by due date and the new description; still key 9004, so the entry was updated in place
    // rather than written anew.
    auto found = DM->PesqPagamento(u"A"_s, tpVencimento, day(2025, 1, 18), day(2025, 1, 18), 0, 0, QString(),
                                   u"MENSALIDADE D2"_s);
    QCOMPARE(found->lista().count(), 1);
    QCOMPARE(found->lista().at(0)->id(), 9004);
    QCOMPARE(found->lista().at(0)->vlr_parc(), 55.56);

    // And deleted, after the confirmation.
    selectRows(window, {9004});
    // F7 deletes the selected open entry once the confirmation is answered.
    press(&window, Qt::Key_F7);
    // Gone for good: neither search by status finds it.
    QCOMPARE(statusOf(9004), u"(none)"_s);
    // The list is read again after the deletion.
    QCOMPARE(listedKeys(), (QList<qint32>{9001, 9002, 9003}));
}

void tst_Financeiro::settlementRefusesAnUnreadableAmount()
{
    TfrmCadPagamento window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Only 9001 is due on 15 January 2025 among member 10's entries.
    showList(window, 0, 1, QDate(2025, 1, 15), QDate(2025, 1, 15));
    selectRows(window, {9001});
    bool stillOpen = false;
    QString pagoShown;
    ModalAnswer baixa([&](QDialog *dialog) {
        // The paid amount of the first selected entry in the settlement dialog.
        MoneyEdit *pago = qobject_cast<TfrmBaixaPag *>(dialog)->pago(0);
        pago->setFocus(Qt::TabFocusReason);
        // Selecting all first makes the typed text replace the default amount.
        pago->selectAll();
        // A dot as decimal separator, refused as in the new-entry editor.
        typeText(pago, u"100.5"_s);
        pressOk(dialog);
        // Read inside the handler: the refused dialog must still be open, with the typed text
        // untouched.
        stillOpen = dialog->isVisible();
        pagoShown = pago->text();
    });
    // F8 opens the settlement dialog for the selected entries.
    press(&window, Qt::Key_F8);
    QVERIFY(baixa.answered());
    QCOMPARE(m_messages->texts(), QStringList{u"Valor inválido: \"100.5\". Digite o valor como 1.234,56."_s});
    QVERIFY(stillOpen);
    QCOMPARE(pagoShown, u"100.5"_s);
    // Nothing was settled: 9001 is still open, which settleInFullAndInPart relies on.
    QCOMPARE(statusOf(9001), u"A"_s);
}

void tst_Financeiro::settleInFullAndInPart()
{
    TfrmCadPagamento window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Due from 1 to 16 January 2025: 9001 (the 15th) and 9002 (the 16th); 9003 falls on the 17th.
    showList(window, 0, 1, QDate(2025, 1, 1), QDate(2025, 1, 16));
    QCOMPARE(listedKeys(), (QList<qint32>{9001, 9002})); // member 11's 8003 never
    selectRows(window, {9001, 9002});

    QString total;
    ModalAnswer baixa([&](QDialog *dialog) {
        auto *settle = qobject_cast<TfrmBaixaPag *>(dialog);
        QVERIFY(settle);
        // Paid defaults to due plus interest or discount, and follows it.
        QCOMPARE(settle->pago(0)->amount(), 100.0);
        QCOMPARE(settle->pago(1)->amount(), 80.0);
        // -5 of discount on the second entry.
        settle->acrescimo(1)->setAmount(-5);
        // The paid amount follows the due amount plus the adjustment: 80 - 5 gives 75.
        QCOMPARE(settle->pago(1)->amount(), 75.0);
        // 50,00 of 75,00 now: 25,00 stay open.
        settle->pago(1)->setAmount(50);
        // The label is read before Ok closes the dialog: 100 + 50 gives 150.
        total = child<QLabel>(dialog, "lblTotal")->text();
        pressOk(dialog);
    });
    press(&window, Qt::Key_F8);
    QVERIFY(baixa.answered());
    QCOMPARE(total, u"Total pago: R$ 150,00"_s);
    // Both entries are settled, the partly paid one included.
    QCOMPARE(m_messages->texts(), QStringList{u"Lançamentos baixados: 2."_s});
    QCOMPARE(statusOf(9001), u"B"_s);
    QCOMPARE(statusOf(9002), u"B"_s);

    // The rest is open as its own entry, listed again at once.
    const QList<qint32> keys = listedKeys();
    QCOMPARE(keys.size(), 1);
    // The rest gets a fresh key from the sequence restarted at 10000.
    QVERIFY(keys.at(0) >= 10000);
    // The rest keeps the description of the entry it came from.
    QCOMPARE(DMds->cdsPesqPagamento->text(u"PAG_A_DSC"), u"MENSALIDADE B"_s);
    // The rest's amount is what was left: 75 - 50 gives 25.
    QCOMPARE(DMds->cdsPesqPagamento->value(0, DMds->cdsPesqPagamento->fieldIndex(u"PAG_N_DIV")).toDouble(), 25.0);
    // The totals follow the new list: 25 of credit.
    QCOMPARE(window.totalCreditos(), u"Créditos: R$ 25,00"_s);

    // Settled entries by payment date of today: the settlement dates them on the day it runs.
    showList(window, 1, 2, QDate::currentDate(), QDate::currentDate());
    QVERIFY(listedKeys().contains(9001));
    QVERIFY(listedKeys().contains(9002));
}

void tst_Financeiro::settlementReportsWhatWasNotSettled()
{
    TListaAcdBaixaPag none;
    TfrmCadPagamento window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Three open entries; while the dialog is up another seat deletes the
    // second, so none is settled (all or nothing), and the window says
    // which one stopped it and why.
    auto *a = new TAcdPagamento;
    // Account 11 is BALCÃO of member 10.
    a->setId_conta(11);
    a->setId_acd(10);
    a->setStatus(u"A"_s);
    a->setDt_div(day(2025, 6, 1));
    a->setParc_tot(1);
    a->setParc(1);
    // Three entries due on 10, 11 and 12 June 2025, all of R$ 10,00.
    for (const auto &[descricao, dia] :
         {std::pair{u"PARCIAL X"_s, 10}, std::pair{u"PARCIAL Y"_s, 11}, std::pair{u"PARCIAL Z"_s, 12}}) {
        // The same object is reused for the three writes; with id 0 each write is meant to add a
        // new entry rather than change the last one.
        a->setId(0); // a new entry each time
        a->setDescricao(descricao);
        a->setVlr_parc(10);
        a->setDt_venc(day(2025, 6, dia));
        // Written straight through the data layer, without a window.
        QVERIFY(DM->IUacdPagamento(*a));
    }
    // The object belongs to this test, and the writes took it by reference.
    delete a;
    showList(window, 0, 1, QDate(2025, 6, 1), QDate(2025, 6, 30));
    const QList<qint32> keys = listedKeys();
    // The three new entries are the only open ones due in June 2025.
    QCOMPARE(keys.size(), 3);
    selectRows(window, keys);
    ModalAnswer baixa([&](QDialog *dialog) {
        // Deleted between the dialog's opening and Ok, as another seat would, so the settlement
        // meets an entry that no longer exists.
        QVERIFY(DM->ExcluirPagamento(keys.at(1)));
        pressOk(dialog);
    });
    // F8 with all three selected opens the dialog handled above.
    press(&window, Qt::Key_F8);
    QVERIFY(baixa.answered());
    QCOMPARE(m_messages->shown.size(), 1);
    // One error message and no other: no confirmation or success message comes with it.
    QCOMPARE(m_messages->shown.at(0).kind, MessageDialog::Kind::Error);
    // Lines joined by "\r": nothing was settled; the entry that stopped it, with its instalment
    // and due date, and the reason; then the list was read again.
    QCOMPARE(m_messages->shown.at(0).text, u"Nenhum lançamento foi baixado.\r"
                                           "PARCIAL Y 1/1, vencimento 11/06/2025: não existe mais (excluído por "
                                           "outro usuário)\rA lista foi lida novamente."_s);
    // All or nothing: the first and third stay open.
    QCOMPARE(statusOf(keys.at(0)), u"A"_s);
    QCOMPARE(statusOf(keys.at(2)), u"A"_s);
    // After the reread only the two remaining entries are listed, in their order.
    QCOMPARE(listedKeys(), (QList<qint32>{keys.at(0), keys.at(2)}));
}

void tst_Financeiro::reversalAndItsRefusal()
{
    TfrmCadPagamento window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // 9003 is settled in part (rest open), then the rest is settled too.
    showList(window, 0, 1, QDate(2025, 1, 17), QDate(2025, 1, 17));
    selectRows(window, {9003});
    ModalAnswer part([](QDialog *dialog) {
        // Paying 20 of 60 leaves a rest of 40 as a new open entry.
        qobject_cast<TfrmBaixaPag *>(dialog)->pago(0)->setAmount(20);
        pressOk(dialog);
    });
    press(&window, Qt::Key_F8);
    QVERIFY(part.answered());
    // The reread list, open and due on the 17th, now holds only the rest, since 9003 is settled.
    const QList<qint32> rest = listedKeys();
    QCOMPARE(rest.size(), 1);
    selectRows(window, rest);
    // The rest is settled in full at its default paid amount.
    ModalAnswer full([](QDialog *dialog) { pressOk(dialog); });
    press(&window, Qt::Key_F8);
    QVERIFY(full.answered());
    m_messages->clear();

    // Reversing 9003 first is refused with the three-line message.
    showList(window, 1, 2, QDate::currentDate(), QDate::currentDate());
    selectRows(window, {9003});
    // F9 reverses the selected settlement after the confirmation.
    press(&window, Qt::Key_F9);
    QCOMPARE(m_messages->shown.size(), 2); // the confirmation, then the refusal
    // The refusal names the key of the settled rest, which must be reversed first.
    QCOMPARE(m_messages->shown.at(1).text, u"Não foi possível estornar este débito.\r"
                                           "O valor da diferença já esta baixado.\r"
                                           "Por favor estorne o débito ID nº %1 primeiro."_s.arg(rest.at(0)));
    // The refused reversal left 9003 settled.
    QCOMPARE(statusOf(9003), u"B"_s);

    // The rest first, then 9003: open again, the rest gone.
    m_messages->clear();
    selectRows(window, {rest.at(0)});
    // The rest is reversed first.
    press(&window, Qt::Key_F9);
    selectRows(window, {9003});
    // Then 9003: it opens again, and the rest it had produced is deleted.
    press(&window, Qt::Key_F9);
    QCOMPARE(m_messages->shown.size(), 2); // two confirmations
    QCOMPARE(statusOf(9003), u"A"_s);
    QCOMPARE(statusOf(rest.at(0)), u"(none)"_s);
    // 9003, open again, drops out of the list of entries settled today.
    QVERIFY(!listedKeys().contains(9003));
}

void tst_Financeiro::resultStatement_data()
{
    QTest::addColumn<bool>("caixa");
    QTest::addColumn<QList<double>>("valores");
    QTest::addColumn<QList<double>>("porcs");

    // Lines: SERVIÇOS, VENDAS (credits), ALUGUEL, ENERGIA, SEM CONTAS
    // (debits), RESULTADO; figures of the fixture's comment.
    QTest::newRow("Por competência") << false << QList<double>{300, 1250, -1600.5, 0, 0, -50.5}
                                     << QList<double>{19.4, 80.6, -103.3, 0, 0, -3.3};
    // By payment date: credits 550; debits 800 (ALUGUEL) and 120 (ENERGIA), so the result is 550 -
    // 920 = -370. Over the 550 of credits: -800 is -145,5, -120 is -21,8, -370 is -67,3.
    QTest::newRow("Por caixa") << true << QList<double>{0, 550, -800, -120, 0, -370}
                               << QList<double>{0, 100, -145.5, -21.8, 0, -67.3};
}

void tst_Financeiro::resultStatement()
{
    QFETCH(bool, caixa);
    QFETCH(QList<double>, valores);
    QFETCH(QList<double>, porcs);

    TfrmDRE window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Month index 2 with year 2024; inicio() and fim() below show that this is March.
    child<QComboBox>(&window, "cbbMes")->setCurrentIndex(2);
    child<QSpinBox>(&window, "spnAno")->setValue(2024);
    // Index 0 is the posting-date base, index 1 the payment-date base.
    child<QComboBox>(&window, "cbbBase")->setCurrentIndex(caixa ? 1 : 0);
    QCOMPARE(window.inicio(), QDate(2024, 3, 1));
    QCOMPARE(window.fim(), QDate(2024, 3, 31));
    // F2 builds the statement; no message may come with it.
    press(&window, Qt::Key_F2);
    QCOMPARE(m_messages->texts(), QStringList());

    const MemTable *lines = DMds->cdsDRE;
    QStringList names;
    QList<double> values;
    QList<double> porcents;
    qint64 sum = 0;
    // Every line but the last is added up in cents, so the last line, RESULTADO, can be checked
    // against them.
    for (int row = 0; row < lines->recordCount(); ++row) {
        names << lines->value(row, lines->fieldIndex(u"DESCRICAO")).toString();
        values << lines->value(row, lines->fieldIndex(u"VALOR")).toDouble();
        porcents << lines->value(row, lines->fieldIndex(u"PORC")).toDouble();
        if (row + 1 < lines->recordCount())
            sum += Money::cents(values.last());
    }
    // Credit groups first, then debit groups, each by name; a group with no entries, such as SEM
    // CONTAS, still gets a line, and the result comes last.
    QCOMPARE(names,
             (QStringList{u"SERVIÇOS"_s, u"VENDAS"_s, u"ALUGUEL"_s, u"ENERGIA"_s, u"SEM CONTAS"_s, u"RESULTADO"_s}));
    QCOMPARE(values, valores);
    // The percentages come as numbers of one decimal.
    QCOMPARE(porcents.size(), porcs.size());
    for (int i = 0; i < porcs.size(); ++i)
        QCOMPARE(qRound(porcents.at(i) * 10), qRound(porcs.at(i) * 10));
    // And are shown the Brazilian way.
    const QModelIndex porc = lines->index(0, lines->fieldIndex(u"PORC"));
    auto *grid = child<QTableView>(&window, "dbgrdDRE");
    // The SERVIÇOS line: 0,0 % by payment date, since nothing of it was paid in March; 19,4 % by
    // posting date.
    QCOMPARE(static_cast<QStyledItemDelegate *>(grid->itemDelegateForIndex(porc))->displayText(porc.data(), QLocale()),
             caixa ? u"0,0 %"_s : u"19,4 %"_s);
    // The result is the sum of the lines shown, to the cent.
    QCOMPARE(Money::cents(values.last()), sum);

    // Credits and debits in two colours, the result apart.
    const QColor credit = lines->index(0, 0).data(Qt::ForegroundRole).value<QColor>();
    const QColor debit = lines->index(2, 0).data(Qt::ForegroundRole).value<QColor>();
    QVERIFY(credit.isValid() && debit.isValid() && credit != debit);
    QCOMPARE(lines->index(1, 0).data(Qt::ForegroundRole).value<QColor>(), credit);
    QCOMPARE(lines->index(4, 0).data(Qt::ForegroundRole).value<QColor>(), debit);
    // Row 5, the result, has no colour of its own.
    QVERIFY(!lines->index(5, 0).data(Qt::ForegroundRole).isValid());

    // The chart: one category per group, credits and debits as two sets.
    QChart *chart = window.grafico();
    // A single bar series holds both sets.
    QCOMPARE(chart->series().size(), 1);
    auto *series = qobject_cast<QBarSeries *>(chart->series().at(0));
    QVERIFY(series);
    QCOMPARE(series->barSets().size(), 2);
    QCOMPARE(series->barSets().at(0)->label(), u"Créditos"_s);
    QCOMPARE(series->barSets().at(1)->label(), u"Débitos"_s);
    // Five categories, one per group; the result line is not a category.
    QCOMPARE(series->barSets().at(0)->count(), 5);
    // The credit set carries VENDAS, index 1, at its value.
    QCOMPARE(series->barSets().at(0)->at(1), valores.at(1));
    // The debit set holds the magnitude: ALUGUEL's -1600,50 becomes 1600,50.
    QCOMPARE(series->barSets().at(1)->at(2), -valores.at(2));
    // A credit set bar at a debit group is zero.
    QCOMPARE(series->barSets().at(0)->at(2), 0.0);
}

void tst_Financeiro::pdfHoldsTheStatement()
{
    // pdftotext turns the PDF back into text so its content can be checked; without it the test is
    // skipped.
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(u"dre.pdf"_s);

    TfrmDRE window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // An explicit period instead of month and year.
    child<QRadioButton>(&window, "rbtPeriodo")->setChecked(true);
    child<QDateEdit>(&window, "dtpInicio")->setDate(QDate(2024, 3, 1));
    child<QDateEdit>(&window, "dtpFim")->setDate(QDate(2024, 3, 31));
    press(&window, Qt::Key_F2);
    // The base is left at its start, by posting date, so the statement is the one whose result is
    // -R$ 50,50.
    QVERIFY(window.ExportaPDF(file));
    QCOMPARE(m_messages->texts(), QStringList());

    QFile pdf(file);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // A PDF file starts with the "%PDF-" signature.
    QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
    pdf.close();

    QProcess text;
    // "-layout" keeps the columns together on each line; "-" sends the text to standard output.
    text.start(pdftotext, {u"-layout"_s, file, u"-"_s});
    QVERIFY(text.waitForFinished(30000));
    QCOMPARE(text.exitCode(), 0);
    const QString content = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(content.contains(u"MERCADO BOA VISTA"_s), qPrintable(content));
    QVERIFY(content.contains(u"ASSOCIAÇÃO COMERCIAL"_s));
    QVERIFY(content.contains(u"RESULTADO"_s));
    QVERIFY(content.contains(u"01/03/2024 a 31/03/2024"_s));
    QVERIFY(content.contains(u"Por competência"_s));
    // The result by posting date for March 2024, as checked in resultStatement.
    QVERIFY(content.contains(u"-R$ 50,50"_s));

    // At least one page.
    const QString pdfinfo = QStandardPaths::findExecutable(u"pdfinfo"_s);
    // Page counting is an extra check, only made when pdfinfo is present.
    if (!pdfinfo.isEmpty()) {
        QProcess info;
        info.start(pdfinfo, {file});
        QVERIFY(info.waitForFinished(30000));
        const QString out = QString::fromUtf8(info.readAllStandardOutput());
        // pdfinfo prints a "Pages:" line; its number must be at least 1.
        const QRegularExpression pages(u"Pages:\\s+(\\d+)"_s);
        const auto match = pages.match(out);
        QVERIFY(match.hasMatch());
        QVERIFY(match.captured(1).toInt() >= 1);
    }

    // A file that can't be written says so.
    QVERIFY(!window.ExportaPDF(dir.filePath(u"no/such/folder/dre.pdf"_s)));
    // One message in all, since the first export showed none.
    QCOMPARE(m_messages->shown.size(), 1);
    QCOMPARE(m_messages->shown.at(0).kind, MessageDialog::Kind::Error);
}

void tst_Financeiro::packageGate_data()
{
    QTest::addColumn<QString>("pct01");
    // "S" grants the bookkeeping package, "N" withholds it.
    QTest::newRow("with Financeiro") << u"S"_s;
    QTest::newRow("without") << u"N"_s;
}

void tst_Financeiro::packageGate()
{
    QFETCH(QString, pct01);
    // Set before the main window is built, so it is built under the flag of the row.
    AssociadoAtual->setPct01(pct01);
    const bool has = pct01 == u"S";
    {
        TfrmPrincipalAcd main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QMenu *menu = main.actFinanceiro()->menu();
        QVERIFY(menu);
        QStringList items;
        for (QAction *item : menu->actions())
            items << item->text().remove(u'&');
        // The three items are there whether or not the package is granted.
        QCOMPARE(items, (QStringList{u"Grupos e contas"_s, u"Lançamentos"_s, u"Resultado (DRE)"_s}));
        QCOMPARE(main.actFinanceiro()->isEnabled(), has);
        // Each item is triggered in both rows, so with "N" even a direct trigger must open
        // nothing.
        for (QAction *item : menu->actions()) {
            QCOMPARE(item->isEnabled(), has);
            // Even triggered from elsewhere, nothing opens without the package.
            item->trigger();
        }
        const auto windows = main.mdiArea()->subWindowList();
        // With the package, one subwindow per item, in menu order.
        QCOMPARE(windows.size(), has ? 3 : 0);
        if (has) {
            QVERIFY(qobject_cast<TfrmCadContaGrupo *>(windows.at(0)->widget()));
            QVERIFY(qobject_cast<TfrmCadPagamento *>(windows.at(1)->widget()));
            QVERIFY(qobject_cast<TfrmDRE *>(windows.at(2)->widget()));
            // Each item is off while its window is open.
            QVERIFY(!main.actLancamentos()->isEnabled());
            // Closing the entries window should bring its item back.
            windows.at(1)->close();
            // QTRY_VERIFY polls while events are processed, since the item only comes back once
            // the close has been handled.
            QTRY_VERIFY(main.actLancamentos()->isEnabled());
        }
    }
    // Back to "S" for the other data row and for any test after this one.
    AssociadoAtual->setPct01(u"S"_s);
}

// Builds the application object the widgets need and runs the private slots in declaration order.
QTEST_MAIN(tst_Financeiro)
#include "tst_financeiro.moc"
