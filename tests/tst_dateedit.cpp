// The date field of the edit dialogs, driven by keys: dates from 01/01/1900
// to 31/12/2099 taken, anything else kept as typed and refused by OK with a
// message, however the field is left.

#include "DateEdit.h"
#include "InputConventions.h"
#include "KeyTyping.h"
#include "MessageDialogHook.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A form as the edit dialogs have it: the date between two controls, Enter
// as Tab, and the date fields checked first in accept().
class DateDialog : public QDialog
{
public:
    DateDialog()
    {
        auto *layout = new QVBoxLayout(this);
        for (QWidget *control : std::initializer_list<QWidget *>{description, date, ok})
            layout->addWidget(control);
        date->setDate(QDate(2026, 12, 13));
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        InputConventions::install(this);
    }

    void accept() override
    {
        if (DateEdit::confereCampos(this))
            QDialog::accept();
    }

    QLineEdit *description = new QLineEdit;
    DateEdit *date = new DateEdit;
    QPushButton *ok = new QPushButton(u"OK"_s);
};

} // namespace

class tst_DateEdit : public QObject
{
    Q_OBJECT

private slots:
    void dialogTakesOrRefusesWhatIsTyped_data();
    void dialogTakesOrRefusesWhatIsTyped();
};

void tst_DateEdit::dialogTakesOrRefusesWhatIsTyped_data()
{
    QTest::addColumn<QString>("typed"); // digits only: the field puts the bars
    QTest::addColumn<bool>("enter"); // left with Enter first, else by OK's click
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QDate>("taken");
    QTest::addColumn<QString>("refusal");

    const QString outOfRange = u"Data fora do limite: %1. Digite uma data de 01/01/1900 a 31/12/2099."_s;
    QTest::newRow("the last day") << u"31122099"_s << true << u"31/12/2099"_s << QDate(2099, 12, 31) << QString();
    QTest::newRow("the first day") << u"01011900"_s << false << u"01/01/1900"_s << QDate(1900, 1, 1) << QString();
    QTest::newRow("year 9999") << u"31129999"_s << false << u"31/12/9999"_s << QDate() << outOfRange.arg(u"31/12/9999");
    QTest::newRow("year 9999, Enter") << u"31129999"_s << true << u"31/12/9999"_s << QDate()
                                      << outOfRange.arg(u"31/12/9999");
    QTest::newRow("before 1900") << u"01011899"_s << true << u"01/01/1899"_s << QDate()
                                 << outOfRange.arg(u"01/01/1899");
    QTest::newRow("year not finished") << u"3112209"_s << false << u"31/12/209"_s << QDate()
                                       << u"Data inválida: \"31/12/209\". Digite a data como dd/mm/aaaa."_s;
}

void tst_DateEdit::dialogTakesOrRefusesWhatIsTyped()
{
    QFETCH(QString, typed);
    QFETCH(bool, enter);
    QFETCH(QString, shown);
    QFETCH(QDate, taken);
    QFETCH(QString, refusal);

    DateDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    MessageDialogHook messages;
    // Reached with Tab, the day is selected and the keys fill the field
    // from there.
    dialog.date->setFocus(Qt::TabFocusReason);
    typeText(dialog.date, typed);
    QCOMPARE(dialog.date->text(), shown);
    if (enter) {
        QTest::keyClick(dialog.date, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), dialog.ok);
        QCOMPARE(dialog.date->text(), shown);
    }
    QTest::mouseClick(dialog.ok, Qt::LeftButton);

    if (refusal.isEmpty()) {
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.date->date(), taken);
    } else {
        QCOMPARE(messages.texts(), QStringList{refusal});
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.date->text(), shown);
        QCOMPARE(QApplication::focusWidget(), dialog.date);
    }
}

QTEST_MAIN(tst_DateEdit)
#include "tst_dateedit.moc"
