/*
 * Builds the result statement (DRE) of the current member for one month or for a free period,
 * either by payment date or by entry date. A query counts the member's credit and debit groups,
 * fills the shared table `DMds->cdsDRE` from `ConsDREfi` or `ConsDREop`, and rebuilds the bar
 * chart. `tipoLinha` turns those two counts into a row kind, and that kind drives the grid
 * colours, the bold result line, the chart bars and the printed page alike. Printing and PDF
 * export both draw through `Imprime` onto a `QPrinter`, after running a query first if the table
 * is empty.
 */
#include "uDRE.h"

#include "ui_uDRE.h"

#include "ActionButton.h"
#include "BrowseGrid.h"
#include "DateEdit.h"
#include "Feedback.h"
#include "ForegroundDelegate.h"
#include "MessageDialog.h"
#include "Money.h"
#include "RegisterWindow.h"
#include "Session.h"
#include "TContaGrupo.h"
#include "TListaContaGrupo.h"
#include "TListaDRE.h"
#include "WindowConventions.h"
#include "uDM.h"
#include "uDMds.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QValueAxis>

using namespace Qt::StringLiterals;

namespace {

// Shared by the grid's foreground rule, the chart's bar sets and the printout, so the three always
// agree.
const QColor corCredito(0, 110, 40);
const QColor corDebito(180, 20, 20);

// Brazilian format with one decimal, so 12.36 becomes "12,4 %".
QString percentual(double porc)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(porc, 'f', 1) + u" %"_s;
}

// The description column of the statement: the result line in bold.
class DescricaoDelegate : public ForegroundDelegate
{
public:
    // `destaque` is asked per row number; the window passes one that is true only for result rows.
    DescricaoDelegate(QObject *parent, std::function<bool(int)> destaque)
        : ForegroundDelegate(parent), m_destaque(std::move(destaque))
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base class sets the colour first; bold is only added on top of it.
        ForegroundDelegate::initStyleOption(option, index);
        if (m_destaque(index.row()))
            option->font.setBold(true);
    }

private:
    std::function<bool(int)> m_destaque;
};

} // namespace

TfrmDRE::TfrmDRE(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmDRE>())
{
    ui->setupUi(this);
    setFont(WindowConventions::tahoma(8));
    setAttribute(Qt::WA_DeleteOnClose);
    placeInWorkArea(this);

    connect(ui->actConsulta, &QAction::triggered, this, &TfrmDRE::actConsultaExecute);
    connect(ui->actExportaPDF, &QAction::triggered, this, &TfrmDRE::actExportaPDFExecute);
    connect(ui->actImprime, &QAction::triggered, this, &TfrmDRE::actImprimeExecute);
    bindToAction(ui->btnConsulta, ui->actConsulta);
    bindToAction(ui->btnExportaPDF, ui->actExportaPDF);
    bindToAction(ui->btnImprime, ui->actImprime);
    connect(ui->btnFechar, &QPushButton::clicked, this, &QWidget::close);

    const QDate hoje = QDate::currentDate();
    // The month combo is zero-based, so January is index 0.
    ui->cbbMes->setCurrentIndex(hoje.month() - 1);
    // The years a date field takes.
    ui->spnAno->setRange(DateEdit::first().year(), DateEdit::last().year());
    ui->spnAno->setValue(hoje.year());
    ui->dtpInicio->setDate(QDate(hoje.year(), hoje.month(), 1));
    ui->dtpFim->setDate(hoje);
    // In month mode only month and year can be edited, otherwise only the two dates; it is run
    // once here so the initial radio state is honoured.
    auto modo = [this] {
        const bool mes = ui->rbtMes->isChecked();
        ui->cbbMes->setEnabled(mes);
        ui->spnAno->setEnabled(mes);
        ui->dtpInicio->setEnabled(!mes);
        ui->dtpFim->setEnabled(!mes);
    };
    connect(ui->rbtMes, &QRadioButton::toggled, this, modo);
    modo();

    // The table belongs to `DMds`, not to this window, so the destructor has to undo the colour
    // rule set here.
    MemTable *linhas = DMds->cdsDRE;
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    setupBrowseGrid(ui->dbgrdDRE, linhas,
                    {{u"DESCRICAO"_s, u"Descrição"_s, 170},
                     {u"VALOR"_s, u"Valor"_s, 100, direita, [](const QString &v) { return Money::text(v.toDouble()); }},
                     {u"PORC"_s, u"%"_s, 60, direita, [](const QString &v) { return percentual(v.toDouble()); }}});
    ui->dbgrdDRE->setItemDelegateForColumn(
        0, new DescricaoDelegate(ui->dbgrdDRE, [this](int row) { return tipoLinha(row) == Linha::Resultado; }));
    // An empty `QVariant` for result rows leaves them in the grid's default colour.
    linhas->setForegroundRule([this](int row) -> QVariant {
        switch (tipoLinha(row)) {
        case Linha::Credito:
            return corCredito;
        case Linha::Debito:
            return corDebito;
        case Linha::Resultado:
            break;
        }
        return {};
    });
    linhas->empty();

    // The chart view fills `pnlGrafico` without margins; a first, empty-data chart is set so
    // `m_chartView->chart()` is never null.
    m_chartView = new QChartView(ui->pnlGrafico);
    m_chartView->setObjectName(u"chtGrupos"_s);
    m_chartView->setRenderHint(QPainter::Antialiasing);
    auto *layout = new QVBoxLayout(ui->pnlGrafico);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_chartView);
    m_chartView->setChart(MontaGrafico());
    // The statement of the current month at once.
    actConsultaExecute();
}

TfrmDRE::~TfrmDRE()
{
    // The statement's table outlives the window; its colours are the window's.
    DMds->cdsDRE->setForegroundRule({});
}

QAction *TfrmDRE::actConsulta() const
{
    return ui->actConsulta;
}
QAction *TfrmDRE::actExportaPDF() const
{
    return ui->actExportaPDF;
}
QAction *TfrmDRE::actImprime() const
{
    return ui->actImprime;
}

QChart *TfrmDRE::grafico() const
{
    return m_chartView->chart();
}

// In month mode the start is day 1 of the chosen month, so index 1 means the first of February of
// the year in `spnAno`.
QDate TfrmDRE::inicio() const
{
    if (ui->rbtPeriodo->isChecked())
        return ui->dtpInicio->date();
    return QDate(ui->spnAno->value(), ui->cbbMes->currentIndex() + 1, 1);
}

// In month mode the end is the month's last day taken from `daysInMonth`, so February ends on the
// 29th in a leap year.
QDate TfrmDRE::fim() const
{
    if (ui->rbtPeriodo->isChecked())
        return ui->dtpFim->date();
    const QDate primeiro = inicio();
    return QDate(primeiro.year(), primeiro.month(), primeiro.daysInMonth());
}

// Index 1 of the basis combo is cash basis (payment date); anything else is accrual, matching
// `textoBase`.
bool TfrmDRE::porCaixa() const
{
    return ui->cbbBase->currentIndex() == 1;
}

QString TfrmDRE::textoPeriodo() const
{
    return inicio().toString(u"dd/MM/yyyy"_s) + u" a "_s + fim().toString(u"dd/MM/yyyy"_s);
}

QString TfrmDRE::textoBase() const
{
    return porCaixa() ? u"Por caixa (data de pagamento)"_s : u"Por competência (data de lançamento)"_s;
}

// With 3 credit and 2 debit groups, rows 0–2 are credits, rows 3–4 debits, and every row from 5 on
// is a result row. This relies on the statement's rows coming in that order.
TfrmDRE::Linha TfrmDRE::tipoLinha(int row) const
{
    // The statement lists the credit groups, then the debit groups, then
    // the result.
    if (row < m_creditos)
        return Linha::Credito;
    if (row < m_creditos + m_debitos)
        return Linha::Debito;
    return Linha::Resultado;
}

// Fields are checked, then the period; groups are recounted before the table is refilled, because
// the grid's colour rule and the chart both read `m_creditos` and `m_debitos`.
void TfrmDRE::actConsultaExecute()
{
    if (!DateEdit::confereCampos(this))
        return;
    WaitCursor wait;
    if (fim() < inicio()) {
        MessageDialog::information(u"A data final do período é anterior à inicial."_s);
        return;
    }
    const qint32 membro = AssociadoAtual->id();
    const std::unique_ptr<TListaContaGrupo> grupos = DM->LeContaGrupo(membro);
    // Only types "C" and "D" are counted; a group of any other type moves the boundary of neither.
    m_creditos = 0;
    m_debitos = 0;
    for (const auto &grupo : grupos->lista()) {
        if (grupo->tipo() == u"C")
            ++m_creditos;
        else if (grupo->tipo() == u"D")
            ++m_debitos;
    }
    const DateTime de = DateTime::fromDate(inicio());
    const DateTime ate = DateTime::fromDate(fim());
    // Cash basis uses the `fi` query and accrual the `op` one, with the same member and dates.
    const std::unique_ptr<TListaDRE> linhas
        = porCaixa() ? DM->ConsDREfi(membro, de, ate) : DM->ConsDREop(membro, de, ate);
    DMds->PopulacdsDRE(*linhas);
    ui->lblTitulo->setText(textoBase() + u", "_s + textoPeriodo());
    // `setChart` hands the old chart back without deleting it, so it is deleted here only after
    // the new one is in place.
    QChart *anterior = m_chartView->chart();
    m_chartView->setChart(MontaGrafico());
    delete anterior;
}

// Returns a new chart owned by the caller. Each non-result row is one category, and both bar sets
// get a value for every category (zero in the set that doesn't match), so the bars line up with
// their labels. Values are rounded and taken as absolute, so debits stand upward. The Y axis
// leaves 10 % headroom: a largest bar of 2500 gives a top of 2750, and all-zero data gives 0 to
// 100.
QChart *TfrmDRE::MontaGrafico() const
{
    auto *chart = new QChart();
    chart->setTitle(u"Resultado por grupo"_s);
    auto *creditos = new QBarSet(u"Créditos"_s);
    auto *debitos = new QBarSet(u"Débitos"_s);
    creditos->setColor(corCredito);
    debitos->setColor(corDebito);
    QStringList grupos;
    const MemTable *linhas = DMds->cdsDRE;
    const int descricao = linhas->fieldIndex(u"DESCRICAO");
    const int valor = linhas->fieldIndex(u"VALOR");
    double maior = 0;
    for (int row = 0; row < linhas->recordCount(); ++row) {
        const Linha tipo = tipoLinha(row);
        if (tipo == Linha::Resultado)
            continue;
        const double v = std::abs(Money::rounded(linhas->value(row, valor).toDouble()));
        grupos << linhas->value(row, descricao).toString();
        *creditos << (tipo == Linha::Credito ? v : 0.0);
        *debitos << (tipo == Linha::Debito ? v : 0.0);
        maior = std::max(maior, v);
    }
    auto *series = new QBarSeries();
    series->append(creditos);
    series->append(debitos);
    chart->addSeries(series);
    auto *eixoX = new QBarCategoryAxis();
    eixoX->append(grupos);
    chart->addAxis(eixoX, Qt::AlignBottom);
    series->attachAxis(eixoX);
    auto *eixoY = new QValueAxis();
    eixoY->setRange(0, maior > 0 ? maior * 1.1 : 100);
    eixoY->setLabelFormat(u"%.0f"_s);
    eixoY->setTitleText(u"R$"_s);
    chart->addAxis(eixoY, Qt::AlignLeft);
    series->attachAxis(eixoY);
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

// Returns false if the painter cannot start on the printer; otherwise returns whatever `end`
// reports.
bool TfrmDRE::Imprime(QPrinter &printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Drawn on a page 595 units wide (A4 in points), whatever the printer's
    // resolution; fonts by pixel size in those units.
    const QRectF pagina = printer.pageLayout().paintRectPixels(printer.resolution());
    const double escala = pagina.width() / 595.0;
    painter.scale(escala, escala);
    // Margins of 20 on each side leave 555 units for text and chart.
    const double largura = 595.0 - 2 * 20;
    const double esquerda = 20;
    auto fonte = [](int pixels, bool negrito = false) {
        QFont f(u"Tahoma"_s);
        f.setPixelSize(pixels);
        f.setBold(negrito);
        return f;
    };

    double y = 20;
    painter.setFont(fonte(16, true));
    painter.drawText(QRectF(esquerda, y, largura, 22), Qt::AlignLeft, u"Demonstrativo de Resultado (DRE)"_s);
    y += 30;
    painter.setFont(fonte(10));
    const QStringList cabecalho{u"Associado: "_s + AssociadoAtual->nome(),
                                u"Associação: "_s + (AssociacaoAtual ? AssociacaoAtual->nome() : QString()),
                                u"Período: "_s + textoPeriodo(), u"Base: "_s + textoBase()};
    for (const QString &linha : cabecalho) {
        painter.drawText(QRectF(esquerda, y, largura, 14), Qt::AlignLeft, linha);
        y += 15;
    }
    y += 10;

    // Description runs from 20 to 310, value from 320 to 430 and percentage from 440 to 520, which
    // is where the rules end.
    const double colValor = esquerda + 300;
    const double colPorc = esquerda + 420;
    painter.setFont(fonte(10, true));
    painter.drawText(QRectF(esquerda, y, 290, 14), Qt::AlignLeft, u"Descrição"_s);
    painter.drawText(QRectF(colValor, y, 110, 14), Qt::AlignRight, u"Valor"_s);
    painter.drawText(QRectF(colPorc, y, 80, 14), Qt::AlignRight, u"%"_s);
    y += 16;
    painter.drawLine(QPointF(esquerda, y), QPointF(colPorc + 80, y));
    y += 4;
    const MemTable *linhas = DMds->cdsDRE;
    for (int row = 0; row < linhas->recordCount(); ++row) {
        const Linha tipo = tipoLinha(row);
        // A result row is preceded by a rule and drawn in bold black; other rows take the credit
        // or debit colour.
        if (tipo == Linha::Resultado) {
            painter.setPen(Qt::black);
            painter.drawLine(QPointF(esquerda, y), QPointF(colPorc + 80, y));
            y += 4;
        }
        painter.setFont(fonte(10, tipo == Linha::Resultado));
        painter.setPen(tipo == Linha::Credito ? corCredito : tipo == Linha::Debito ? corDebito : QColor(Qt::black));
        painter.drawText(QRectF(esquerda, y, 290, 14), Qt::AlignLeft,
                         linhas->value(row, linhas->fieldIndex(u"DESCRICAO")).toString());
        painter.drawText(QRectF(colValor, y, 110, 14), Qt::AlignRight,
                         Money::text(linhas->value(row, linhas->fieldIndex(u"VALOR")).toDouble()));
        painter.drawText(QRectF(colPorc, y, 80, 14), Qt::AlignRight,
                         percentual(linhas->value(row, linhas->fieldIndex(u"PORC")).toDouble()));
        y += 16;
    }
    painter.setPen(Qt::black);
    y += 16;

    // The chart, drawn anew at a size of its own.
    QGraphicsScene cena;
    QChart *chart = MontaGrafico();
    cena.addItem(chart);
    chart->resize(760, 420);
    // The height keeps the chart's 760×420 shape within 555 units of width, about 307.
    const double alturaGrafico = largura * 420.0 / 760.0;
    // If the chart would reach past 800 (near the foot of an A4 page of 842), it moves to the top
    // of a new page.
    if (y + alturaGrafico > 800) {
        printer.newPage();
        y = 20;
    }
    cena.render(&painter, QRectF(esquerda, y, largura, alturaGrafico), QRectF(0, 0, 760, 420));
    y += alturaGrafico + 10;

    painter.setFont(fonte(8));
    painter.drawText(QRectF(esquerda, y, largura, 12), Qt::AlignLeft,
                     u"Emitido em "_s + QDateTime::currentDateTime().toString(u"dd/MM/yyyy hh:mm"_s));
    return painter.end();
}

// Success needs `Imprime` to succeed and the file to exist with a non-zero size; otherwise the
// user sees an error and false is returned.
bool TfrmDRE::ExportaPDF(const QString &arquivo)
{
    WaitCursor wait;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(arquivo);
    printer.setDocName(u"Resultado (DRE)"_s);
    if (!Imprime(printer) || !QFileInfo(arquivo).exists() || QFileInfo(arquivo).size() == 0) {
        MessageDialog::error(u"Não foi possível gravar o arquivo "_s + arquivo + u'.');
        return false;
    }
    return true;
}

void TfrmDRE::actExportaPDFExecute()
{
    // An empty table means no query has been run or it found nothing, so the statement is queried
    // again before exporting.
    if (DMds->cdsDRE->recordCount() == 0)
        actConsultaExecute();
    // The suggested name carries the period in yyyy-MM-dd form and sits in the user's documents
    // folder.
    const QString nome = u"DRE %1 a %2.pdf"_s.arg(inicio().toString(u"yyyy-MM-dd"_s), fim().toString(u"yyyy-MM-dd"_s));
    const QString sugestao = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(nome);
    QString arquivo = QFileDialog::getSaveFileName(this, u"Exportar PDF"_s, sugestao, u"Arquivos PDF (*.pdf)"_s);
    if (arquivo.isEmpty())
        return;
    // The extension is added when the user typed a name without it.
    if (!arquivo.endsWith(u".pdf"_s, Qt::CaseInsensitive))
        arquivo += u".pdf"_s;
    if (ExportaPDF(arquivo))
        MessageDialog::information(u"PDF gravado em "_s + arquivo + u'.');
}

void TfrmDRE::actImprimeExecute()
{
    // Same as for export: the statement is queried first if the table is empty.
    if (DMds->cdsDRE->recordCount() == 0)
        actConsultaExecute();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(u"Resultado (DRE)"_s);
    QPrintDialog dialogo(&printer, this);
    dialogo.setWindowTitle(u"Imprimir"_s);
    // Cancelling the print dialog ends quietly, with no message.
    if (dialogo.exec() != QDialog::Accepted)
        return;
    if (!Imprime(printer))
        MessageDialog::error(u"Não foi possível imprimir o resultado."_s);
}
