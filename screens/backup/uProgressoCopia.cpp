/*
 * A modal progress window whose bar and step label are moved by callbacks queued onto its own
 * thread from whatever thread the work reports. reject() is ignored until finish() sets m_done.
 * The run() template calls finish() through a scoped guard, so it runs both when the work ends and
 * when the work throws.
 */
#include "uProgressoCopia.h"

#include "WindowConventions.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TfrmProgressoCopia::TfrmProgressoCopia(const QString &title, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmProgressoCopia"));
    setWindowTitle(title);
    setFont(WindowConventions::tahoma(8));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    m_step = new QLabel(QStringLiteral("Preparando..."), this);
    m_step->setObjectName(QStringLiteral("lblEtapa"));
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("pbCopia"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    layout->addWidget(m_step);
    layout->addWidget(m_bar);
    resize(420, 90);
    WindowConventions::fixDialogFrame(this);
}

BackupProgress TfrmProgressoCopia::progress()
{
    // Each call answers a new callback. The callback captures `this`, so the dialog must outlive
    // the work that reports through it.
    return BackgroundWork::onThreadOf(this, [this](int percent, const QString &step) {
        m_bar->setValue(percent);
        m_step->setText(step);
    });
}

int TfrmProgressoCopia::value() const
{
    return m_bar->value();
}

QString TfrmProgressoCopia::step() const
{
    return m_step->text();
}

void TfrmProgressoCopia::reject()
{
    // Escape and the close button do nothing until finish() has set m_done.
    if (m_done)
        QDialog::reject();
}

void TfrmProgressoCopia::finish()
{
    m_done = true;
    hide();
}
