/*
 * Settlement dialog with one table row per open entry. The last two columns are MoneyEdit widgets
 * for the interest or discount and for the paid amount. m_linhas keeps, by row index, the entry's
 * id, its version, the rounded amount due, the two widgets, and whether the paid amount was typed.
 * Changing the interest or discount recomputes the paid amount in cents until the paid amount is
 * typed, and every change updates the total. accept() requires valid fields and a positive paid
 * amount on every row, and Baixas() turns the rows into the list that is written.
 */
#include "uBaixaPag.h"

#include "ui_uBaixaPag.h"

#include "InputConventions.h"
#include "MessageDialog.h"
#include "Money.h"
#include "TAcdBaixaPag.h"
#include "TAcdPagamento.h"
#include "TListaAcdBaixaPag.h"
#include "WindowConventions.h"

#include <QHeaderView>
#include <QPushButton>

using namespace Qt::StringLiterals;

TfrmBaixaPag::TfrmBaixaPag(const std::vector<std::unique_ptr<TAcdPagamento>> &lancamentos, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmBaixaPag>())
{
    ui->setupUi(this);
    setFont(WindowConventions::tahoma(8));
    WindowConventions::fixDialogFrame(this);
    ui->btnBotoes->button(QDialogButtonBox::Ok)->setText(u"OK"_s);
    ui->btnBotoes->button(QDialogButtonBox::Cancel)->setText(u"Cancelar"_s);
    connect(ui->btnBotoes, &QDialogButtonBox::accepted, this, &TfrmBaixaPag::accept);
    connect(ui->btnBotoes, &QDialogButtonBox::rejected, this, &TfrmBaixaPag::reject);

    QTableWidget *grade = ui->grdBaixa;
    const QStringList titulos{
        u"Vencimento"_s, u"Descrição"_s, u"Parcela"_s, u"Valor devido"_s, u"Acréscimo (+) / Desconto (−)"_s,
        u"Valor pago"_s};
    // Column count and widths both follow titulos, so larguras must keep one width per title, six
    // in all.
    grade->setColumnCount(int(titulos.size()));
    grade->setHorizontalHeaderLabels(titulos);
    grade->setRowCount(int(lancamentos.size()));
    grade->verticalHeader()->hide();
    // The cells only show text. Editing happens in the MoneyEdit widgets placed in columns 4 and
    // 5.
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionMode(QAbstractItemView::NoSelection);
    const int larguras[] = {75, 190, 55, 90, 160, 100};
    for (int i = 0; i < int(titulos.size()); ++i)
        grade->setColumnWidth(i, larguras[i]);

    for (int linha = 0; linha < int(lancamentos.size()); ++linha) {
        const TAcdPagamento &lancamento = *lancamentos.at(std::size_t(linha));
        // Rounded once here and reused for the due cell, the discount limit, the paid amount and
        // Baixas().
        const double devido = Money::rounded(lancamento.vlr_parc());
        auto item = [&](int coluna, const QString &texto, Qt::Alignment alinhamento = Qt::AlignLeft) {
            auto *celula = new QTableWidgetItem(texto);
            celula->setTextAlignment(alinhamento | Qt::AlignVCenter);
            grade->setItem(linha, coluna, celula);
        };
        item(0, lancamento.dt_venc().toDateTime().date().toString(u"dd/MM/yyyy"_s));
        item(1, lancamento.descricao());
        item(2, QStringLiteral("%1/%2").arg(lancamento.parc()).arg(lancamento.parc_tot()), Qt::AlignHCenter);
        item(3, Money::text(devido), Qt::AlignRight);
        auto *acrescimo = new MoneyEdit(grade);
        // A discount can't exceed the amount due, so due plus adjustment never goes below zero,
        // e.g. due 100.00 allows discounts down to −100.00.
        acrescimo->setMinimum(-devido);
        acrescimo->setAmount(lancamento.vlr_da());
        auto *pago = new MoneyEdit(grade);
        // Starts as due plus the stored adjustment, e.g. 100.00 + 2.50 = 102.50.
        pago->setAmount(devido + Money::rounded(lancamento.vlr_da()));
        grade->setCellWidget(linha, 4, acrescimo);
        grade->setCellWidget(linha, 5, pago);
        // The lambdas below capture the row index rather than a reference to the element, because
        // later push_back calls may move the vector's elements.
        m_linhas.push_back({lancamento.id(), lancamento.versao(), devido, acrescimo, pago});

        const std::size_t indice = std::size_t(linha);
        connect(acrescimo, &QDoubleSpinBox::valueChanged, this, [this, indice] {
            Linha &l = m_linhas[indice];
            if (!l.pagoDigitado) {
                // Without the blocker, setAmount would emit pago's valueChanged, mark the amount
                // as typed, and stop it from following the adjustment.
                const QSignalBlocker bloqueio(l.pago);
                // Added in cents to avoid floating error, e.g. due 100.00 and discount −0.10 give
                // 10000 − 10 = 9990, shown as 99.90.
                l.pago->setAmount(Money::fromCents(Money::cents(l.devido) + Money::cents(l.acrescimo->amount())));
            }
            Totaliza();
        });
        connect(pago, &QDoubleSpinBox::valueChanged, this, [this, indice] {
            // From now on, changes to this row's adjustment leave the typed paid amount alone.
            m_linhas[indice].pagoDigitado = true;
            Totaliza();
        });
    }
    InputConventions::install(this);
    // Sets the total before the dialog is shown, since no valueChanged has fired yet.
    Totaliza();
}

TfrmBaixaPag::~TfrmBaixaPag() = default;

MoneyEdit *TfrmBaixaPag::acrescimo(int linha) const
{
    return m_linhas.at(std::size_t(linha)).acrescimo;
}

MoneyEdit *TfrmBaixaPag::pago(int linha) const
{
    return m_linhas.at(std::size_t(linha)).pago;
}

void TfrmBaixaPag::Totaliza()
{
    // Summed in cents so that many rows add up exactly, e.g. 10.10 + 20.20 gives 1010 + 2020 =
    // 3030 cents.
    qint64 total = 0;
    for (const Linha &linha : m_linhas)
        total += Money::cents(linha.pago->amount());
    ui->lblTotal->setText(u"Total pago: "_s + Money::text(Money::fromCents(total)));
}

void TfrmBaixaPag::accept()
{
    if (!MoneyEdit::confereCampos(this))
        return;
    for (const Linha &linha : m_linhas) {
        // A paid amount of zero or less stops the acceptance and moves focus to the first such
        // field.
        if (Money::cents(linha.pago->amount()) <= 0) {
            MessageDialog::information(u"Informe o valor pago de cada lançamento."_s);
            linha.pago->setFocus();
            return;
        }
    }
    QDialog::accept();
}

// Elements follow the row order of the entries passed in, and devido is the rounded amount due.
std::unique_ptr<TListaAcdBaixaPag> TfrmBaixaPag::Baixas() const
{
    auto baixas = std::make_unique<TListaAcdBaixaPag>();
    for (const Linha &linha : m_linhas) {
        auto baixa = std::make_unique<TAcdBaixaPag>();
        baixa->setId(linha.id);
        baixa->setVersao(linha.versao);
        baixa->setVlrdiv(linha.devido);
        baixa->setVlrda(linha.acrescimo->amount());
        baixa->setVlrpago(linha.pago->amount());
        baixas->lista().append(std::move(baixa));
    }
    return baixas;
}
