/*
 * Shows the backup folder and the time of the newest copy found in it, and makes a verified backup
 * with a progress bar while the window stays painted. The folder field holds the path with native
 * separators and pasta() turns it back, so each method that needs the folder reads it from the
 * field. btnCopiarClick disables the buttons and sets m_running, which reject() checks, then runs
 * VerifiedBackup on a worker thread through BackgroundWork::run. The worker's progress reports are
 * queued onto this dialog's thread before they touch the bar and the step label.
 */
#include "uCopiaSeguranca.h"

#include "BackgroundWork.h"
#include "BackupPlace.h"
#include "MessageDialog.h"
#include "VerifiedBackup.h"
#include "WindowConventions.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <stdexcept>

TfrmCopiaSeguranca::TfrmCopiaSeguranca(ConnectionSettings settings, QString iniFile, QWidget *parent)
    : QDialog(parent), m_settings(std::move(settings)), m_iniFile(std::move(iniFile))
{
    setObjectName(QStringLiteral("frmCopiaSeguranca"));
    setWindowTitle(QStringLiteral("Cópia de segurança"));
    setFont(WindowConventions::tahoma(8));

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Pasta das cópias:"), this), 0, 0);
    m_pasta = new QLineEdit(this);
    m_pasta->setObjectName(QStringLiteral("edtPasta"));
    // The field is read-only and takes no focus, so the folder changes only through btnPastaClick
    // and setPasta, and the field always shows the folder that was stored.
    m_pasta->setReadOnly(true);
    m_pasta->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(m_pasta, 0, 1);
    m_alterar = new QPushButton(QStringLiteral("&Alterar pasta..."), this);
    m_alterar->setObjectName(QStringLiteral("btnPasta"));
    grid->addWidget(m_alterar, 0, 2);
    m_ultima = new QLabel(this);
    m_ultima->setObjectName(QStringLiteral("lblUltima"));
    grid->addWidget(m_ultima, 1, 0, 1, 3);
    m_etapa = new QLabel(this);
    m_etapa->setObjectName(QStringLiteral("lblEtapa"));
    grid->addWidget(m_etapa, 2, 0, 1, 3);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("pbCopia"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    grid->addWidget(m_bar, 3, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_copiar = new QPushButton(QStringLiteral("&Fazer cópia"), this);
    m_copiar->setObjectName(QStringLiteral("btnCopiar"));
    m_copiar->setDefault(true);
    m_fechar = new QPushButton(QStringLiteral("Fe&char"), this);
    m_fechar->setObjectName(QStringLiteral("btnFechar"));
    buttons->addWidget(m_copiar);
    buttons->addWidget(m_fechar);
    grid->addLayout(buttons, 4, 0, 1, 3);

    // The field must be filled before showLastCopy, which reads the folder back from the field
    // through pasta().
    m_pasta->setText(QDir::toNativeSeparators(BackupPlace::folder(m_iniFile, m_settings)));
    showLastCopy();
    resize(560, 150);
    WindowConventions::fixDialogFrame(this);

    connect(m_alterar, &QPushButton::clicked, this, &TfrmCopiaSeguranca::btnPastaClick);
    connect(m_copiar, &QPushButton::clicked, this, &TfrmCopiaSeguranca::btnCopiarClick);
    // Fechar goes through the overridden reject(), so it is ignored while a backup runs, just like
    // Escape or the title-bar close.
    connect(m_fechar, &QPushButton::clicked, this, &TfrmCopiaSeguranca::reject);
}

QString TfrmCopiaSeguranca::pasta() const
{
    // Undoes the native separators of the field, e.g. "C:\Copias" becomes "C:/Copias", so the
    // other methods work with Qt's form of the path.
    return QDir::fromNativeSeparators(m_pasta->text());
}

QString TfrmCopiaSeguranca::ultimaCopia() const
{
    return m_ultima->text();
}

void TfrmCopiaSeguranca::showLastCopy()
{
    // Whatever its name: copies made before a restore, or of a database
    // since renamed, are copies of this folder too.
    const std::optional<DatedCopy> last = VerifiedBackup(m_settings, pasta()).folder().newestOfAnyName();
    m_ultima->setText(
        last ? QStringLiteral("Última cópia: %1").arg(last->taken.toString(QStringLiteral("dd/MM/yyyy HH:mm")))
             : QStringLiteral("Última cópia: nenhuma nesta pasta"));
}

void TfrmCopiaSeguranca::setPasta(const QString &folder)
{
    // The folder is stored first. If storing throws runtime_error, the message is shown and the
    // return below leaves the field and the last-copy label on the old folder.
    try {
        BackupPlace::remember(m_iniFile, folder);
    } catch (const std::runtime_error &error) {
        MessageDialog::error(
            QStringLiteral("A pasta não pôde ser guardada: %1").arg(QString::fromStdString(error.what())));
        return;
    }
    m_pasta->setText(QDir::toNativeSeparators(folder));
    showLastCopy();
}

void TfrmCopiaSeguranca::btnPastaClick()
{
    const QString folder
        = QFileDialog::getExistingDirectory(this, QStringLiteral("Pasta das cópias de segurança"), pasta());
    // The folder dialog answers an empty string when it is cancelled, and then nothing changes.
    if (!folder.isEmpty())
        setPasta(folder);
}

void TfrmCopiaSeguranca::btnCopiarClick()
{
    // reject() reads m_running, so the dialog can't be closed from here until the flag is cleared
    // after the work.
    m_running = true;
    for (QPushButton *button : {m_copiar, m_alterar, m_fechar})
        button->setEnabled(false);
    VerifiedBackup backup(m_settings, pasta());
    // The worker reports from its own thread. onThreadOf queues each report onto this dialog's
    // thread, so the bar and the label are only changed on the GUI thread.
    backup.setProgress(BackgroundWork::onThreadOf(this, [this](int percent, const QString &step) {
        m_bar->setValue(percent);
        m_etapa->setText(step);
    }));
    // Blocks here until the worker ends, while a local event loop runs the queued progress
    // updates. `backup` is captured by reference and stays alive on this stack for the whole run.
    const VerifiedBackup::Result result = BackgroundWork::run([&] { return backup.run(); });
    for (QPushButton *button : {m_copiar, m_alterar, m_fechar})
        button->setEnabled(true);
    m_running = false;
    // Refreshed whether the backup succeeded or failed, since a failure may still have left copies
    // in the folder.
    showLastCopy();
    if (!result.ok) {
        m_etapa->setText(QStringLiteral("A cópia falhou."));
        // After a failure the bar goes back to 0 and the step label names the failure before the
        // error box opens.
        m_bar->setValue(0);
        MessageDialog::error(result.message);
        return;
    }
    QString text
        = QStringLiteral("Cópia de segurança gravada e conferida em %1.").arg(QDir::toNativeSeparators(result.file));
    // Old copies are counted in the message only when backup.run() removed any, e.g. "Cópias
    // antigas removidas: 2.".
    if (!result.removed.isEmpty())
        text += QStringLiteral("\n\nCópias antigas removidas: %1.").arg(result.removed.size());
    MessageDialog::information(text);
}

void TfrmCopiaSeguranca::reject()
{
    // Closing is ignored while a backup runs, because the work can't be stopped halfway.
    if (!m_running)
        QDialog::reject();
}
