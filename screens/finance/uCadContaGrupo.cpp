/*
 * Registers account groups and their accounts for the member in AssociadoAtual. Groups live in
 * DMds->cdsContaGrupo and the current group's accounts in DMds->cdsConta. m_grupoContas records
 * which group the account table was filled for, so only a move to a different group reads accounts
 * again. An edit appends or edits a table row, runs TfrmContaGrupo, posts the row, writes the
 * object built from it through DM, then reads the tables again to show what is stored. Deletions
 * use DM->lastRefusal() to tell a refusal already reported apart from a deletion the database did
 * not do.
 */
#include "uCadContaGrupo.h"

#include "ui_uCadContaGrupo.h"

#include "ActionButton.h"
#include "BrowseGrid.h"
#include "Feedback.h"
#include "MessageDialog.h"
#include "RegisterWindow.h"
#include "Session.h"
#include "TConta.h"
#include "TContaGrupo.h"
#include "TListaConta.h"
#include "TListaContaGrupo.h"
#include "WindowConventions.h"
#include "uContaGrupo.h"
#include "uDM.h"
#include "uDMds.h"

#include <QAction>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The row of `table` whose `keyColumn` is `key`; -1 when none is.
int rowOf(MemTable *table, QStringView keyColumn, qint32 key)
{
    // Linear scan over the table's rows comparing the key column as an integer. The first match
    // wins.
    const int column = table->fieldIndex(keyColumn);
    for (int row = 0; row < table->recordCount(); ++row) {
        if (table->value(row, column).toInt() == key)
            return row;
    }
    return -1;
}

} // namespace

TfrmCadContaGrupo::TfrmCadContaGrupo(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmCadContaGrupo>())
{
    ui->setupUi(this);
    setFont(WindowConventions::tahoma(8));
    // The window is deleted when closed, so each opening builds it anew.
    setAttribute(Qt::WA_DeleteOnClose);
    placeInWorkArea(this);

    connect(ui->actNovoGrupo, &QAction::triggered, this, &TfrmCadContaGrupo::actNovoGrupoExecute);
    connect(ui->actEditaGrupo, &QAction::triggered, this, &TfrmCadContaGrupo::actEditaGrupoExecute);
    connect(ui->actExcluiGrupo, &QAction::triggered, this, &TfrmCadContaGrupo::actExcluiGrupoExecute);
    connect(ui->actNovaConta, &QAction::triggered, this, &TfrmCadContaGrupo::actNovaContaExecute);
    connect(ui->actEditaConta, &QAction::triggered, this, &TfrmCadContaGrupo::actEditaContaExecute);
    connect(ui->actExcluiConta, &QAction::triggered, this, &TfrmCadContaGrupo::actExcluiContaExecute);
    bindToAction(ui->btnNovoGrupo, ui->actNovoGrupo);
    bindToAction(ui->btnEditaGrupo, ui->actEditaGrupo);
    bindToAction(ui->btnExcluiGrupo, ui->actExcluiGrupo);
    bindToAction(ui->btnNovaConta, ui->actNovaConta);
    bindToAction(ui->btnEditaConta, ui->actEditaConta);
    bindToAction(ui->btnExcluiConta, ui->actExcluiConta);
    connect(ui->btnFechar, &QPushButton::clicked, this, &QWidget::close);

    // The type column turns "C" into Crédito and "D" into Débito, and shows any other stored value
    // unchanged.
    setupBrowseGrid(ui->dbgrdGrupo, DMds->cdsContaGrupo,
                    {{u"GRP_A_DSC"_s, u"Descrição"_s, 220},
                     {u"GRP_A_TIP"_s, u"Tipo"_s, 80, {}, [](const QString &tipo) {
                          return tipo == u"C" ? u"Crédito"_s : tipo == u"D" ? u"Débito"_s : tipo;
                      }}});
    setupBrowseGrid(ui->dbgrdConta, DMds->cdsConta, {{u"CON_A_DSC"_s, u"Descrição"_s, 300}});
    connect(ui->dbgrdGrupo, &QAbstractItemView::doubleClicked, this, &TfrmCadContaGrupo::actEditaGrupoExecute);
    connect(ui->dbgrdConta, &QAbstractItemView::doubleClicked, this, &TfrmCadContaGrupo::actEditaContaExecute);

    // The comparison with m_grupoContas avoids reading accounts again when the row signal fires
    // for the group already loaded. The isEditing check covers the row that append() makes current
    // during an edit.
    connect(DMds->cdsContaGrupo, &MemTable::currentRowChanged, this, [this] {
        // Only a move to another stored group reads its accounts.
        if (!DMds->cdsContaGrupo->isEditing() && grupoAtual() != m_grupoContas)
            LeContas();
    });
    // Buttons follow both tables, so emptying either one updates the actions at once.
    connect(DMds->cdsContaGrupo, &MemTable::changed, this, &TfrmCadContaGrupo::HabilitaBotoes);
    connect(DMds->cdsConta, &MemTable::changed, this, &TfrmCadContaGrupo::HabilitaBotoes);
    LeGrupos();
}

TfrmCadContaGrupo::~TfrmCadContaGrupo() = default;

QAction *TfrmCadContaGrupo::actNovoGrupo() const
{
    return ui->actNovoGrupo;
}
QAction *TfrmCadContaGrupo::actEditaGrupo() const
{
    return ui->actEditaGrupo;
}
QAction *TfrmCadContaGrupo::actExcluiGrupo() const
{
    return ui->actExcluiGrupo;
}
QAction *TfrmCadContaGrupo::actNovaConta() const
{
    return ui->actNovaConta;
}
QAction *TfrmCadContaGrupo::actEditaConta() const
{
    return ui->actEditaConta;
}
QAction *TfrmCadContaGrupo::actExcluiConta() const
{
    return ui->actExcluiConta;
}

qint32 TfrmCadContaGrupo::grupoAtual() const
{
    const MemTable *grupos = DMds->cdsContaGrupo;
    // Answers 0 when there are no groups. Callers treat 0 as "no group".
    return grupos->recordCount() > 0 ? grupos->integer(u"GRP_I_COD") : 0;
}

void TfrmCadContaGrupo::HabilitaBotoes()
{
    const bool temGrupo = DMds->cdsContaGrupo->recordCount() > 0;
    const bool temConta = DMds->cdsConta->recordCount() > 0;
    ui->actEditaGrupo->setEnabled(temGrupo);
    ui->actExcluiGrupo->setEnabled(temGrupo);
    // A new account needs a group to belong to, so it follows temGrupo rather than temConta.
    ui->actNovaConta->setEnabled(temGrupo);
    ui->actEditaConta->setEnabled(temConta);
    ui->actExcluiConta->setEnabled(temConta);
    ui->lblContas->setText(temGrupo ? u"Contas do grupo "_s + DMds->cdsContaGrupo->text(u"GRP_A_DSC")
                                    : u"Contas do grupo"_s);
}

void TfrmCadContaGrupo::LeGrupos(qint32 grupo)
{
    WaitCursor wait;
    // Groups are read for the current member only.
    const std::unique_ptr<TListaContaGrupo> grupos = DM->LeContaGrupo(AssociadoAtual->id());
    // -1 matches no group, so if refilling or moving the row fires currentRowChanged, the accounts
    // are read. The explicit LeContas below covers a refill that fires no signal.
    m_grupoContas = -1;
    DMds->PopulacdsContaGrupo(*grupos);
    // When `grupo` is not among the groups read, the current row stays where the refill left it.
    const int row = rowOf(DMds->cdsContaGrupo, u"GRP_I_COD", grupo);
    if (row >= 0)
        DMds->cdsContaGrupo->setCurrentRow(row);
    LeContas();
}

void TfrmCadContaGrupo::LeContas(qint32 conta)
{
    WaitCursor wait;
    const qint32 grupo = grupoAtual();
    // All of the member's accounts are read, and the current group is passed to the population of
    // the account table.
    const std::unique_ptr<TListaConta> contas = DM->LeConta(AssociadoAtual->id());
    DMds->PopulacdsConta(*contas, grupo);
    // Recorded after populating, so the row-change lambda compares against the group now shown.
    m_grupoContas = grupo;
    const int row = rowOf(DMds->cdsConta, u"CON_I_COD", conta);
    if (row >= 0)
        DMds->cdsConta->setCurrentRow(row);
    HabilitaBotoes();
}

bool TfrmCadContaGrupo::EditaGrupo(bool novo)
{
    MemTable *grupos = DMds->cdsContaGrupo;
    if (novo) {
        grupos->append();
        // A new group row is tied to the current member before the editor opens.
        grupos->setInteger(u"ACD_I_COD", AssociadoAtual->id());
    } else {
        grupos->edit();
    }
    {
        TfrmContaGrupo editor(TfrmContaGrupo::Tipo::Grupo, this);
        if (editor.exec() != QDialog::Accepted) {
            // Cancelling drops the appended row or reverts the edited one, and nothing is written.
            grupos->cancel();
            return false;
        }
    }
    grupos->post();
    // Built from the posted row, so it carries what the editor left in the table.
    std::unique_ptr<TContaGrupo> grupo = DMds->PopulaObjContaGrupo();
    // The member in work owns what it writes, whatever the row said.
    grupo->setId_pai(AssociadoAtual->id());
    // A new group comes back with its key; a refused write leaves the
    // group as it is stored now, read again.
    const bool gravou = DM->IUContaGrupo(*grupo);
    // Read again and positioned on the saved group, or on the stored state when the write was
    // refused.
    LeGrupos(grupo->id());
    return gravou;
}

bool TfrmCadContaGrupo::EditaConta(bool novo)
{
    const qint32 grupo = grupoAtual();
    // Without a current group there is nowhere to put an account.
    if (grupo == 0)
        return false;
    MemTable *contas = DMds->cdsConta;
    if (novo) {
        contas->append();
        // A new account belongs to the group current when the edit began.
        contas->setInteger(u"GRP_I_COD", grupo);
    } else {
        contas->edit();
    }
    {
        TfrmContaGrupo editor(TfrmContaGrupo::Tipo::Conta, this);
        if (editor.exec() != QDialog::Accepted) {
            contas->cancel();
            return false;
        }
    }
    contas->post();
    std::unique_ptr<TConta> conta = DMds->PopulaObjConta();
    conta->setId_pai(grupo);
    const bool gravou = DM->IUConta(*conta);
    // MissingReference means the group is gone. Reading the groups again shows that, and the
    // account list follows the group that becomes current.
    if (!gravou && DM->lastRefusal() == WriteRefusal::MissingReference) {
        // The group went meanwhile: the groups as they are now.
        LeGrupos(grupo);
        return false;
    }
    // Positioned on the saved account when it is still in the current group.
    LeContas(conta->id());
    return gravou;
}

void TfrmCadContaGrupo::actNovoGrupoExecute()
{
    EditaGrupo(true);
}

void TfrmCadContaGrupo::actEditaGrupoExecute()
{
    // Double-clicking the grid calls this slot directly, bypassing the action's enabled state, so
    // the empty check is repeated here. The same holds for actEditaContaExecute.
    if (DMds->cdsContaGrupo->recordCount() > 0)
        EditaGrupo(false);
}

void TfrmCadContaGrupo::actNovaContaExecute()
{
    EditaConta(true);
}

void TfrmCadContaGrupo::actEditaContaExecute()
{
    if (DMds->cdsConta->recordCount() > 0)
        EditaConta(false);
}

void TfrmCadContaGrupo::actExcluiGrupoExecute()
{
    const qint32 grupo = grupoAtual();
    if (grupo == 0)
        return;
    // Only Ok goes on to delete.
    if (MessageDialog::warning(
            QStringLiteral("Tem certeza que deseja excluir o grupo %1?").arg(DMds->cdsContaGrupo->text(u"GRP_A_DSC")))
        != QMessageBox::Ok)
        return;
    // The row's version goes along, so a group changed by another seat since it was read is
    // refused.
    const bool excluiu = DM->ExcluirContaGrupo(grupo, DMds->cdsContaGrupo->integer(u"GRP_I_VER"));
    // Read right after the deletion, before LeGrupos makes further DM calls.
    const bool recusado = DM->lastRefusal() != WriteRefusal::None;
    // Taken before the reread, which may refill the account table.
    const bool temContas = DMds->cdsConta->recordCount() > 0;
    LeGrupos(grupo);
    // Another seat's doing has been told already.
    if (excluiu || recusado)
        return;
    // Refused: the group still holds accounts, or it is gone already.
    if (rowOf(DMds->cdsContaGrupo, u"GRP_I_COD", grupo) < 0)
        MessageDialog::information(QStringLiteral("Grupo não localizado."));
    else if (temContas || DMds->cdsConta->recordCount() > 0)
        MessageDialog::information(QStringLiteral("Não é possível excluir este grupo: ele tem contas.\r"
                                                  "Exclua as contas do grupo primeiro."));
}

void TfrmCadContaGrupo::actExcluiContaExecute()
{
    // Same guard as for editing: double-click and key paths can reach here with an empty table.
    if (DMds->cdsConta->recordCount() == 0)
        return;
    const qint32 conta = DMds->cdsConta->integer(u"CON_I_COD");
    if (MessageDialog::warning(
            QStringLiteral("Tem certeza que deseja excluir a conta %1?").arg(DMds->cdsConta->text(u"CON_A_DSC")))
        != QMessageBox::Ok)
        return;
    // Deleted with the version it was listed with, as for groups.
    const bool excluiu = DM->ExcluirConta(conta, DMds->cdsConta->integer(u"CON_I_VER"));
    const bool recusado = DM->lastRefusal() != WriteRefusal::None;
    // Read again positioned on the same account, so the check below can find whether it still
    // exists.
    LeContas(conta);
    if (excluiu || recusado)
        return;
    if (rowOf(DMds->cdsConta, u"CON_I_COD", conta) < 0)
        MessageDialog::information(QStringLiteral("Conta não localizada."));
    else
        MessageDialog::information(QStringLiteral("Não é possível excluir esta conta: há lançamentos nela."));
}
