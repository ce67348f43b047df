/*
 * A dialog for one payable or receivable entry: new, possibly split into instalments, or an edit
 * of a single instalment. The constructor fills the account list (group / account), the payment
 * forms and the partner list. `PreparaNovo` or `PreparaEdicao` then chooses the mode; `m_editado`
 * being set is what marks an edit. `accept` checks the fields, and only after that should
 * `Lancamentos` be read to build the entries to write, with the value split in cents and due dates
 * one month apart.
 */
#include "uPagamento.h"

#include "ui_uPagamento.h"

#include "DateEdit.h"
#include "Feedback.h"
#include "InputConventions.h"
#include "MessageDialog.h"
#include "Money.h"
#include "Session.h"
#include "TAcdPagamento.h"
#include "TConta.h"
#include "TContaGrupo.h"
#include "TFormaPagto.h"
#include "TListaConta.h"
#include "TListaContaGrupo.h"
#include "TListaFormaPagto.h"
#include "TListaParceiro.h"
#include "TPesqParceiro.h"
#include "Trim.h"
#include "UpperCaseValidator.h"
#include "WindowConventions.h"
#include "uDM.h"

#include <QPushButton>

TfrmPagamento::TfrmPagamento(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmPagamento>())
{
    ui->setupUi(this);
    setFont(WindowConventions::tahoma(8));
    WindowConventions::fixDialogFrame(this);
    ui->btnBotoes->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    ui->btnBotoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    connect(ui->btnBotoes, &QDialogButtonBox::accepted, this, &TfrmPagamento::accept);
    connect(ui->btnBotoes, &QDialogButtonBox::rejected, this, &TfrmPagamento::reject);

    ui->edtDescricao->setMaxLength(100);
    UpperCaseValidator::apply(ui->edtDescricao);
    UpperCaseValidator::apply(ui->edtPesqParceiro);
    ui->edtPesqParceiro->setPlaceholderText(QStringLiteral("nome ou parte"));

    LeContas();
    const std::unique_ptr<TListaFormaPagto> formas = DM->LeFormaPagto();
    // Id 0 means no payment form; `PreparaEdicao` falls back to it when the entry's form is not in
    // the list.
    ui->cbbFormaPagto->addItem(QStringLiteral("(não informada)"), 0);
    for (const auto &forma : formas->lista())
        ui->cbbFormaPagto->addItem(forma->descricao(), forma->id());
    PesquisaParceiros();

    connect(ui->cbbConta, &QComboBox::currentIndexChanged, this, &TfrmPagamento::MostraTipo);
    // Enter in the partner field moves on to the list, which then holds
    // the member's partners whose name contains what was typed.
    connect(InputConventions::install(this), &InputConventions::left, this, [this](QWidget *control) {
        if (control == ui->edtPesqParceiro)
            PesquisaParceiros();
    });
    // Called once so the type label matches the empty account selection.
    MostraTipo();
}

TfrmPagamento::~TfrmPagamento() = default;

// Groups form the outer loop, so accounts appear grouped in the groups' order. An account whose
// parent matches no group is left out. `m_tipoConta` maps each listed account to its group's type
// ("C" or "D"). Nothing is selected at the end, so `accept` demands an explicit choice.
void TfrmPagamento::LeContas()
{
    WaitCursor wait;
    const qint32 membro = AssociadoAtual->id();
    const std::unique_ptr<TListaContaGrupo> grupos = DM->LeContaGrupo(membro);
    const std::unique_ptr<TListaConta> contas = DM->LeConta(membro);
    ui->cbbConta->clear();
    for (const auto &grupo : grupos->lista()) {
        for (const auto &conta : contas->lista()) {
            if (conta->id_pai() != grupo->id())
                continue;
            ui->cbbConta->addItem(grupo->descricao() + QStringLiteral(" / ") + conta->descricao(), conta->id());
            m_tipoConta.insert(conta->id(), grupo->tipo());
        }
    }
    ui->cbbConta->setCurrentIndex(-1);
}

void TfrmPagamento::MostraTipo()
{
    // With no account chosen the lookup yields an empty type, and so an empty label.
    const QString tipo = m_tipoConta.value(ui->cbbConta->currentData().toInt());
    ui->lblTipo->setText(tipo == u"C"   ? QStringLiteral("Crédito (a receber)")
                         : tipo == u"D" ? QStringLiteral("Débito (a pagar)")
                                        : QString());
}

// The partner chosen before the search stays chosen if it is still in the list. Index 0 is "(sem
// parceiro)", so only `linha > 0` counts as found. Otherwise a single match is chosen; failing
// that, no partner.
void TfrmPagamento::PesquisaParceiros()
{
    WaitCursor wait;
    const qint32 escolhido = ui->cbbParceiro->currentData().toInt();
    const std::unique_ptr<TListaParceiro> parceiros
        = DM->PesqParceiro(tpMeus, tpNome, tpTodosParc, Trim(ui->edtPesqParceiro->text()));
    ui->cbbParceiro->clear();
    ui->cbbParceiro->addItem(QStringLiteral("(sem parceiro)"), 0);
    for (const auto &parceiro : parceiros->Lista())
        ui->cbbParceiro->addItem(parceiro->nome(), parceiro->id());
    const int linha = ui->cbbParceiro->findData(escolhido);
    // One partner found: that is the one meant.
    ui->cbbParceiro->setCurrentIndex(linha > 0 ? linha : parceiros->Lista().count() == 1 ? 1 : 0);
}

void TfrmPagamento::PreparaNovo()
{
    setWindowTitle(QStringLiteral("Novo lançamento"));
    // Clearing `m_editado` switches `accept` and `Lancamentos` back to the instalment count from
    // `spnParcelas`.
    m_editado.reset();
    ui->dtpLancamento->setDate(QDate::currentDate());
    ui->dtpVencimento->setDate(QDate::currentDate());
    ui->spnParcelas->setValue(1);
    ui->spnParcelas->setEnabled(true);
    ui->lblValor->setText(QStringLiteral("&Valor total"));
    ui->lblVencimento->setText(QStringLiteral("Primeiro ve&ncimento"));
}

void TfrmPagamento::PreparaEdicao(const TAcdPagamento &entry)
{
    // The copy keeps the instalment number, total, status and whatever else `Lancamentos` does not
    // overwrite.
    m_editado = std::make_unique<TAcdPagamento>(entry);
    setWindowTitle(QStringLiteral("Edita lançamento %1/%2").arg(entry.parc()).arg(entry.parc_tot()));
    ui->edtDescricao->setText(entry.descricao());
    ui->cbbConta->setCurrentIndex(ui->cbbConta->findData(entry.id_conta()));
    // A partner outside the current search result is added, so the entry does not lose it; partner
    // id 0 selects "(sem parceiro)".
    const int parceiro = ui->cbbParceiro->findData(entry.id_parceiro());
    if (parceiro < 0 && entry.id_parceiro() != 0)
        ui->cbbParceiro->addItem(entry.nome_parceiro(), entry.id_parceiro());
    ui->cbbParceiro->setCurrentIndex(ui->cbbParceiro->findData(entry.id_parceiro()));
    ui->cbbFormaPagto->setCurrentIndex(std::max(0, ui->cbbFormaPagto->findData(entry.id_fpg())));
    ui->edtValor->setAmount(entry.vlr_parc());
    ui->dtpLancamento->setDate(entry.dt_div().toDateTime().date());
    ui->dtpVencimento->setDate(entry.dt_venc().toDateTime().date());
    ui->spnParcelas->setValue(1);
    // An edit changes a single instalment, so the count is fixed at 1 and the value shown is that
    // instalment's.
    ui->spnParcelas->setEnabled(false);
    ui->lblValor->setText(QStringLiteral("&Valor da parcela"));
    ui->lblVencimento->setText(QStringLiteral("Ve&ncimento"));
    MostraTipo();
}

// Equal parts, with any remainder on the last one: 1000 cents in 3 gives 333, 333 and 334. A count
// below 1 gives an empty list.
QList<qint64> TfrmPagamento::DivideEmCentavos(qint64 total, int parcelas)
{
    QList<qint64> partes;
    if (parcelas < 1)
        return partes;
    const qint64 parte = total / parcelas;
    for (int i = 0; i < parcelas; ++i)
        partes << parte;
    partes.last() += total - parte * parcelas;
    return partes;
}

QDate TfrmPagamento::Vencimento(const QDate &primeiro, int indice)
{
    // Counted from the first due date each time, so 31 January gives the
    // last day of February and then 31 March again.
    return primeiro.addMonths(indice);
}

void TfrmPagamento::accept()
{
    if (!MoneyEdit::confereCampos(this) || !DateEdit::confereCampos(this))
        return;
    if (Trim(ui->edtDescricao->text()).isEmpty()) {
        MessageDialog::information(QStringLiteral("Informe a descrição."));
        ui->edtDescricao->setFocus();
        return;
    }
    if (ui->cbbConta->currentIndex() < 0) {
        MessageDialog::information(ui->cbbConta->count() == 0
                                       ? QStringLiteral("Cadastre antes um grupo e uma conta em \"Grupos e contas\".")
                                       : QStringLiteral("Informe a conta."));
        ui->cbbConta->setFocus();
        return;
    }
    // Checked in cents, so an amount that rounds to zero cents is refused.
    if (Money::cents(ui->edtValor->amount()) <= 0) {
        MessageDialog::information(QStringLiteral("Informe o valor."));
        ui->edtValor->setFocus();
        return;
    }
    // At least one cent per instalment: 2 cents in 3 would split into 0, 0 and 2.
    if (Money::cents(ui->edtValor->amount()) < ui->spnParcelas->value()) {
        MessageDialog::information(QStringLiteral("O valor não dá um centavo por parcela."));
        ui->spnParcelas->setFocus();
        return;
    }
    // Each instalment falls due within the years a date field takes.
    const int parcelas = m_editado ? 1 : ui->spnParcelas->value();
    for (int i = 0; i < parcelas; ++i) {
        const QDate vencimento = Vencimento(ui->dtpVencimento->date(), i);
        if (vencimento > DateEdit::last()) {
            MessageDialog::information(QStringLiteral("O vencimento da parcela %1 (%2) passa de %3.")
                                           .arg(i + 1)
                                           .arg(vencimento.toString(QStringLiteral("dd/MM/yyyy")),
                                                DateEdit::last().toString(QStringLiteral("dd/MM/yyyy"))));
            ui->dtpVencimento->setFocus();
            return;
        }
    }
    QDialog::accept();
}

// Does no checks of its own, so it relies on `accept` having passed. New entries get instalment
// i+1 of n and status "A"; an edit keeps those from the copy. Every entry shares the description,
// account, partner, form and entry date, gets the current member and its share of the value, and
// falls due `i` months after the first due date.
std::vector<std::unique_ptr<TAcdPagamento>> TfrmPagamento::Lancamentos() const
{
    std::vector<std::unique_ptr<TAcdPagamento>> lancamentos;
    const int parcelas = m_editado ? 1 : ui->spnParcelas->value();
    const QList<qint64> valores = DivideEmCentavos(Money::cents(ui->edtValor->amount()), parcelas);
    for (int i = 0; i < parcelas; ++i) {
        auto entry = m_editado ? std::make_unique<TAcdPagamento>(*m_editado) : std::make_unique<TAcdPagamento>();
        if (!m_editado) {
            entry->setParc(i + 1);
            entry->setParc_tot(parcelas);
            entry->setStatus(QStringLiteral("A"));
        }
        entry->setDescricao(Trim(ui->edtDescricao->text()));
        entry->setId_conta(ui->cbbConta->currentData().toInt());
        entry->setId_parceiro(ui->cbbParceiro->currentData().toInt());
        entry->setId_fpg(ui->cbbFormaPagto->currentData().toInt());
        entry->setVlr_parc(Money::fromCents(valores.at(i)));
        entry->setDt_div(DateTime::fromDate(ui->dtpLancamento->date()));
        entry->setDt_venc(DateTime::fromDate(Vencimento(ui->dtpVencimento->date(), i)));
        entry->setId_acd(AssociadoAtual->id());
        lancamentos.push_back(std::move(entry));
    }
    return lancamentos;
}
