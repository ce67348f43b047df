/*
 * Lists a member's payment entries filtered by status, date kind, period, group, account, partner
 * and description. DM->PesqPagamento fills DMds->cdsPesqPagamento, which the grid shows. Every
 * change of that table calls dsPesqPagamentoDataChange: open rows enable edit, delete and settle,
 * settled rows enable reversal, and the credit and debit totals are recomputed in cents. New,
 * edit, delete, settle and reversal each write through DM and then search again, so the list
 * always shows what is stored. Settlement takes several selected open rows through TfrmBaixaPag.
 */
#include "uCadPagamento.h"

#include "ui_uCadPagamento.h"

#include "ActionButton.h"
#include "BrowseGrid.h"
#include "DateEdit.h"
#include "Feedback.h"
#include "MessageDialog.h"
#include "Money.h"
#include "RegisterWindow.h"
#include "Session.h"
#include "TAcdBaixaPag.h"
#include "TAcdPagamento.h"
#include "TConta.h"
#include "TContaGrupo.h"
#include "TListaAcdBaixaPag.h"
#include "TListaAcdPagamento.h"
#include "TListaConta.h"
#include "TListaContaGrupo.h"
#include "Trim.h"
#include "UpperCaseValidator.h"
#include "WindowConventions.h"
#include "uBaixaPag.h"
#include "uDM.h"
#include "uDMds.h"
#include "uPagamento.h"

#include <QAction>
#include <QDateTime>
#include <QItemSelectionModel>
#include <QKeyEvent>

#include <set>

using namespace Qt::StringLiterals;

namespace {

// The grid hands a date column over as an ISO date-time; it shows dd/mm/aaaa.
QString dataCurta(const QString &iso)
{
    // Any text that is not a valid ISO date-time shows as an empty cell.
    const QDateTime data = QDateTime::fromString(iso, Qt::ISODate);
    return data.isValid() ? data.date().toString(u"dd/MM/yyyy"_s) : QString();
}

QString dinheiro(const QString &valor)
{
    // Text that isn't a number converts to 0 and is shown as a zero amount.
    return Money::text(valor.toDouble());
}

QString situacao(const QString &status)
{
    // Any status other than "A" is shown as settled.
    return status == u"A" ? u"Em aberto"_s : u"Baixado"_s;
}

} // namespace

TfrmCadPagamento::TfrmCadPagamento(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmCadPagamento>())
{
    ui->setupUi(this);
    setFont(WindowConventions::tahoma(8));
    setAttribute(Qt::WA_DeleteOnClose);
    placeInWorkArea(this);

    connect(ui->actPesq, &QAction::triggered, this, &TfrmCadPagamento::actPesqExecute);
    connect(ui->actNovo, &QAction::triggered, this, &TfrmCadPagamento::actNovoExecute);
    connect(ui->actEdita, &QAction::triggered, this, &TfrmCadPagamento::actEditaExecute);
    connect(ui->actExclui, &QAction::triggered, this, &TfrmCadPagamento::actExcluiExecute);
    connect(ui->actBaixa, &QAction::triggered, this, &TfrmCadPagamento::actBaixaExecute);
    connect(ui->actEstorno, &QAction::triggered, this, &TfrmCadPagamento::actEstornoExecute);
    bindToAction(ui->btnPesq, ui->actPesq);
    bindToAction(ui->btnNovo, ui->actNovo);
    bindToAction(ui->btnEdita, ui->actEdita);
    bindToAction(ui->btnExclui, ui->actExclui);
    bindToAction(ui->btnBaixa, ui->actBaixa);
    bindToAction(ui->btnEstorno, ui->actEstorno);
    connect(ui->btnFechar, &QPushButton::clicked, this, &QWidget::close);

    // The current month.
    const QDate hoje = QDate::currentDate();
    // From the first to the last day of the current month, e.g. 1 to 30 in a 30-day month.
    ui->dtpInicio->setDate(QDate(hoje.year(), hoje.month(), 1));
    ui->dtpFim->setDate(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
    // Index 1 is tpVencimento in the tipos array of actPesqExecute, so the first search is by due
    // date.
    ui->cbbTipoData->setCurrentIndex(1);
    UpperCaseValidator::apply(ui->edtParceiro);
    UpperCaseValidator::apply(ui->edtDescricao);
    // Enter in a search field searches.
    connect(ui->edtParceiro, &QLineEdit::returnPressed, this, &TfrmCadPagamento::actPesqExecute);
    connect(ui->edtDescricao, &QLineEdit::returnPressed, this, &TfrmCadPagamento::actPesqExecute);
    // Choosing a group rebuilds the account combo with that group's accounts.
    connect(ui->cbbGrupo, &QComboBox::currentIndexChanged, this, &TfrmCadPagamento::LeContasDoGrupo);

    MemTable *lista = DMds->cdsPesqPagamento;
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    setupBrowseGrid(ui->dbgrdPag, lista,
                    {{u"PAG_D_VNC"_s, u"Vencimento"_s, 75, {}, dataCurta},
                     {u"PAG_A_DSC"_s, u"Descrição"_s, 170},
                     {u"PARCELA"_s, u"Parcela"_s, 50, Qt::AlignCenter},
                     {u"PAR_A_NOM"_s, u"Parceiro"_s, 140},
                     {u"CON_A_DSC"_s, u"Conta"_s, 100},
                     {u"GRP_A_DSC"_s, u"Grupo"_s, 100},
                     {u"PAG_N_DIV"_s, u"Valor"_s, 85, direita, dinheiro},
                     {u"PAG_N_DA"_s, u"Acréscimo/Desconto"_s, 110, direita, dinheiro},
                     {u"PAG_N_PAG"_s, u"Pago"_s, 85, direita, dinheiro},
                     {u"PAG_D_PAG"_s, u"Data do pagamento"_s, 105, {}, dataCurta},
                     {u"PAG_A_STS"_s, u"Situação"_s, 70, {}, situacao}});
    // Several open entries are settled together.
    ui->dbgrdPag->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(ui->dbgrdPag, &QAbstractItemView::doubleClicked, this, &TfrmCadPagamento::actEditaExecute);

    // Open entries past their due date are red.
    const int status = lista->fieldIndex(u"PAG_A_STS");
    const int vencimento = lista->fieldIndex(u"PAG_D_VNC");
    // The stored due value is compared with today's day count, so only open rows due before today
    // turn red. Other rows keep the default colour.
    lista->setForegroundRule([lista, status, vencimento](int row) -> QVariant {
        if (lista->value(row, status).toString() == u"A"
            && lista->value(row, vencimento).toDouble() < DateTime::today().days())
            return QColor(Qt::red);
        return {};
    });

    // Connected before the first search, so filling the table already updates the actions and
    // totals.
    connect(lista, &MemTable::changed, this, &TfrmCadPagamento::dsPesqPagamentoDataChange);
    // The combos are filled before the first search, which reads their current data.
    LeGruposContas();
    // The entries due this month at once.
    actPesqExecute();
    // Called directly too, because actPesqExecute can return before filling the table (invalid
    // dates or an inverted period).
    dsPesqPagamentoDataChange();
}

TfrmCadPagamento::~TfrmCadPagamento() = default;

QAction *TfrmCadPagamento::actPesq() const
{
    return ui->actPesq;
}
QAction *TfrmCadPagamento::actNovo() const
{
    return ui->actNovo;
}
QAction *TfrmCadPagamento::actEdita() const
{
    return ui->actEdita;
}
QAction *TfrmCadPagamento::actExclui() const
{
    return ui->actExclui;
}
QAction *TfrmCadPagamento::actBaixa() const
{
    return ui->actBaixa;
}
QAction *TfrmCadPagamento::actEstorno() const
{
    return ui->actEstorno;
}

QString TfrmCadPagamento::totalCreditos() const
{
    return ui->lblCreditos->text();
}
QString TfrmCadPagamento::totalDebitos() const
{
    return ui->lblDebitos->text();
}
QString TfrmCadPagamento::saldo() const
{
    return ui->lblSaldo->text();
}

void TfrmCadPagamento::LeGruposContas()
{
    WaitCursor wait;
    const std::unique_ptr<TListaContaGrupo> grupos = DM->LeContaGrupo(AssociadoAtual->id());
    const qint32 escolhido = ui->cbbGrupo->currentData().toInt();
    // Keeps clear() and addItem() from calling LeContasDoGrupo on every change; it is called once
    // at the end instead.
    QSignalBlocker bloqueio(ui->cbbGrupo);
    ui->cbbGrupo->clear();
    ui->cbbGrupo->addItem(u"(todos)"_s, 0);
    for (const auto &grupo : grupos->lista())
        ui->cbbGrupo->addItem(grupo->descricao(), grupo->id());
    ui->cbbGrupo->setCurrentIndex(std::max(0, ui->cbbGrupo->findData(escolhido)));
    LeContasDoGrupo();
}

void TfrmCadPagamento::LeContasDoGrupo()
{
    WaitCursor wait;
    const qint32 grupo = ui->cbbGrupo->currentData().toInt();
    const qint32 escolhida = ui->cbbConta->currentData().toInt();
    const std::unique_ptr<TListaConta> contas = DM->LeConta(AssociadoAtual->id());
    ui->cbbConta->clear();
    ui->cbbConta->addItem(u"(todas)"_s, 0);
    for (const auto &conta : contas->lista()) {
        if (grupo == 0 || conta->id_pai() == grupo)
            ui->cbbConta->addItem(conta->descricao(), conta->id());
    }
    // The account chosen stays selected when it is still listed for the group; otherwise
    // "(todas)".
    ui->cbbConta->setCurrentIndex(std::max(0, ui->cbbConta->findData(escolhida)));
}

bool TfrmCadPagamento::emAberto() const
{
    // Index 0 of the status combo means open entries; any other index means settled ones.
    return ui->cbbSituacao->currentIndex() == 0;
}

void TfrmCadPagamento::actPesqExecute()
{
    if (!DateEdit::confereCampos(this))
        return;
    WaitCursor wait;
    // A period ending before it starts is refused before any database read.
    if (ui->dtpFim->date() < ui->dtpInicio->date()) {
        MessageDialog::information(u"A data final do período é anterior à inicial."_s);
        return;
    }
    // The order must match the entries of the date-kind combo. An index of −1 (nothing chosen) is
    // turned into 0.
    const TTipoDataPesq tipos[] = {tpLancamento, tpVencimento, tpPagamento};
    const std::unique_ptr<TListaAcdPagamento> lista
        = DM->PesqPagamento(emAberto() ? u"A"_s : u"B"_s, tipos[std::max(0, ui->cbbTipoData->currentIndex())],
                            DateTime::fromDate(ui->dtpInicio->date()), DateTime::fromDate(ui->dtpFim->date()),
                            ui->cbbGrupo->currentData().toInt(), ui->cbbConta->currentData().toInt(),
                            Trim(ui->edtParceiro->text()), Trim(ui->edtDescricao->text()));
    DMds->PopulacdsPesqPagamento(*lista);
}

void TfrmCadPagamento::dsPesqPagamentoDataChange()
{
    const MemTable *lista = DMds->cdsPesqPagamento;
    const bool temLinha = lista->recordCount() > 0;
    const bool aberto = temLinha && lista->text(u"PAG_A_STS") == u"A";
    ui->actEdita->setEnabled(aberto);
    ui->actExclui->setEnabled(aberto);
    ui->actBaixa->setEnabled(aberto);
    ui->actEstorno->setEnabled(temLinha && !aberto);
    Totaliza();
}

void TfrmCadPagamento::Totaliza()
{
    // Open entries add up what they are worth, settled ones what was paid:
    // the totals are those of the column "Valor" or "Pago" of the rows
    // shown, added in cents.
    const MemTable *lista = DMds->cdsPesqPagamento;
    // The search asks for a single status, so the first row stands for all rows. With no rows, the
    // status combo decides.
    const bool pagos
        = lista->recordCount() > 0 ? lista->value(0, lista->fieldIndex(u"PAG_A_STS")).toString() != u"A" : !emAberto();
    const int valor = lista->fieldIndex(pagos ? u"PAG_N_PAG" : u"PAG_N_DIV");
    const int tipo = lista->fieldIndex(u"GRP_A_TIP");
    qint64 creditos = 0;
    qint64 debitos = 0;
    for (int row = 0; row < lista->recordCount(); ++row) {
        // Added in cents, e.g. 10.10 and 20.20 give 1010 + 2020 = 3030 cents.
        const qint64 centavos = Money::cents(lista->value(row, valor).toDouble());
        // Rows whose group type is neither "C" nor "D" count in the row count but in neither
        // total.
        if (lista->value(row, tipo).toString() == u"C")
            creditos += centavos;
        else if (lista->value(row, tipo).toString() == u"D")
            debitos += centavos;
    }
    ui->lblTotais->setText(QStringLiteral("%1 lançamento(s) — totais da coluna \"%2\"")
                               .arg(lista->recordCount())
                               .arg(pagos ? u"Pago"_s : u"Valor"_s));
    ui->lblCreditos->setText(u"Créditos: "_s + Money::text(Money::fromCents(creditos)));
    ui->lblDebitos->setText(u"Débitos: "_s + Money::text(Money::fromCents(debitos)));
    // May be negative, e.g. credits 50.00 and debits 80.00 give a balance of −30.00.
    ui->lblSaldo->setText(u"Saldo: "_s + Money::text(Money::fromCents(creditos - debitos)));
}

void TfrmCadPagamento::actNovoExecute()
{
    std::vector<std::unique_ptr<TAcdPagamento>> lancamentos;
    {
        // The editor is scoped so it is closed before the write. Its entries are taken only when
        // it was accepted.
        TfrmPagamento editor(this);
        editor.PreparaNovo();
        if (editor.exec() != QDialog::Accepted)
            return;
        lancamentos = editor.Lancamentos();
    }
    // The instalments of an entry are written together or not at all.
    DM->GravaPagamentos(lancamentos);
    // The combos are rebuilt, each keeping its choice, and then the same search runs again.
    LeGruposContas();
    actPesqExecute();
}

void TfrmCadPagamento::actEditaExecute()
{
    MemTable *lista = DMds->cdsPesqPagamento;
    if (lista->recordCount() == 0)
        return;
    // Double-click reaches here even on settled rows, so the status is checked again.
    if (lista->text(u"PAG_A_STS") != u"A") {
        MessageDialog::information(u"Este lançamento está baixado: estorne a baixa antes de alterá-lo."_s);
        return;
    }
    // Built from the current row, including the version used when the entry is written.
    const std::unique_ptr<TAcdPagamento> atual = DMds->PopulaObjAcdPagamento();
    std::vector<std::unique_ptr<TAcdPagamento>> lancamentos;
    {
        TfrmPagamento editor(this);
        editor.PreparaEdicao(*atual);
        if (editor.exec() != QDialog::Accepted)
            return;
        lancamentos = editor.Lancamentos();
    }
    // Written with the version it was listed with: an entry another seat
    // settled, changed or deleted meanwhile is refused, and the list shows
    // it as it is now.
    DM->GravaPagamentos(lancamentos);
    actPesqExecute();
}

void TfrmCadPagamento::actExcluiExecute()
{
    MemTable *lista = DMds->cdsPesqPagamento;
    if (lista->recordCount() == 0)
        return;
    if (lista->text(u"PAG_A_STS") != u"A") {
        MessageDialog::information(u"Este lançamento está baixado: estorne a baixa antes de excluí-lo."_s);
        return;
    }
    if (MessageDialog::warning(QStringLiteral("Tem certeza que deseja excluir o lançamento %1 %2?")
                                   .arg(lista->text(u"PAG_A_DSC"), lista->text(u"PARCELA")))
        != QMessageBox::Ok)
        return;
    // The "no longer open" message is given only when the deletion fails with no refusal recorded.
    if (!DM->ExcluirPagamento(lista->integer(u"PAG_I_COD"), lista->integer(u"PAG_I_VER"))
        && DM->lastRefusal() == WriteRefusal::None)
        MessageDialog::information(u"O lançamento não foi excluído: ele não está mais em aberto."_s);
    actPesqExecute();
}

void TfrmCadPagamento::actBaixaExecute()
{
    MemTable *lista = DMds->cdsPesqPagamento;
    if (lista->recordCount() == 0)
        return;
    // The rows chosen, in the grid's order; the current one when none is.
    std::set<int> linhas;
    // The std::set puts the rows in grid order and drops duplicates.
    for (const QModelIndex &index : ui->dbgrdPag->selectionModel()->selectedRows())
        linhas.insert(index.row());
    if (linhas.empty())
        linhas.insert(lista->currentRow());
    std::vector<std::unique_ptr<TAcdPagamento>> lancamentos;
    for (const int linha : linhas) {
        // The current row is moved to read each chosen row, and settled rows are skipped. The list
        // ends positioned on the last chosen row.
        lista->setCurrentRow(linha);
        if (lista->text(u"PAG_A_STS") == u"A")
            lancamentos.push_back(DMds->PopulaObjAcdPagamento());
    }
    // When no chosen row is open, no dialog opens.
    if (lancamentos.empty())
        return;

    std::unique_ptr<TListaAcdBaixaPag> baixas;
    {
        TfrmBaixaPag dialogo(lancamentos, this);
        if (dialogo.exec() != QDialog::Accepted)
            return;
        baixas = dialogo.Baixas();
    }
    QList<TResultadoBaixa> resultados;
    // resultados gets one result per entry, with a reason for each entry that stopped the
    // settlement.
    const bool baixados = DM->AcdBaixaPag(*baixas, &resultados);
    // The list is read again before any message, so it already shows the stored state.
    actPesqExecute();
    if (baixados) {
        MessageDialog::information(QStringLiteral("Lançamentos baixados: %1.").arg(resultados.size()));
        return;
    }
    // All or none: say which entry stopped the settlement, and why.
    QStringList motivos;
    for (const TResultadoBaixa &resultado : resultados) {
        // Results without a reason, and ids not among the entries sent, are left out of the
        // message.
        if (resultado.motivo.isEmpty())
            continue;
        const auto lancamento = std::find_if(lancamentos.begin(), lancamentos.end(),
                                             [&](const auto &entry) { return entry->id() == resultado.id; });
        if (lancamento == lancamentos.end())
            continue;
        motivos << QStringLiteral("%1 %2/%3, vencimento %4: %5")
                       .arg((*lancamento)->descricao())
                       .arg((*lancamento)->parc())
                       .arg((*lancamento)->parc_tot())
                       .arg((*lancamento)->dt_venc().toDateTime().date().toString(u"dd/MM/yyyy"_s), resultado.motivo);
    }
    // Lines are separated with "\r". When no reason came back, only the two fixed sentences are
    // shown.
    MessageDialog::error(u"Nenhum lançamento foi baixado."_s
                         + (motivos.isEmpty() ? QString() : u"\r"_s + motivos.join(u'\r'))
                         + u"\rA lista foi lida novamente."_s);
}

void TfrmCadPagamento::actEstornoExecute()
{
    MemTable *lista = DMds->cdsPesqPagamento;
    // Only a settled current row can be reversed.
    if (lista->recordCount() == 0 || lista->text(u"PAG_A_STS") == u"A")
        return;
    if (MessageDialog::warning(QStringLiteral("Confirma o estorno da baixa do lançamento %1 %2?")
                                   .arg(lista->text(u"PAG_A_DSC"), lista->text(u"PARCELA")))
        != QMessageBox::Ok)
        return;
    // Only the key and the version of the listed row are sent for the reversal.
    TAcdBaixaPag estorno;
    estorno.setId(lista->integer(u"PAG_I_COD"));
    estorno.setVersao(lista->integer(u"PAG_I_VER"));
    DM->AcdEstornaPag(estorno);
    actPesqExecute();
}
