/*
 * Tests the money helpers and the amount field in a dialog. Money::text formats a double as a real
 * string, and Money::parse reads typed text under strict grouping rules. Money::cents and
 * Money::fromCents must make sums exact, and MoneyEdit must take Brazilian typing. The dialog
 * tests build an AmountDialog, type into its edtValor field, leave it by OK or Enter, and read any
 * refusal back through a MessageDialogHook's texts(). The last test answers a real modal box
 * through ModalAnswer to check the typed text across the loss of focus.
 */
#include "Controls.h"
#include "InputConventions.h"
#include "KeyTyping.h"
#include "MessageDialogHook.h"
#include "ModalAnswer.h"
#include "Money.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A form as the edit dialogs have it: a field before the amount, OK after
// it, Enter as Tab, and the money fields checked first in accept().
class AmountDialog : public QDialog
{
public:
    explicit AmountDialog(double minimum)
    {
        auto *layout = new QVBoxLayout(this);
        // The three controls go in in form order, so the amount sits between another field and OK;
        // the layout reparents them to the dialog, which then owns them.
        for (QWidget *control : std::initializer_list<QWidget *>{description, amount, ok})
            layout->addWidget(control);
        // typeInto finds the field by this object name, so the two must match.
        amount->setObjectName(u"edtValor"_s);
        // The minimum is what makes the minus key and the lower-limit refusal differ between rows.
        amount->setMinimum(minimum);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        InputConventions::install(this);
    }

    // OK, and any other path into accept(), closes the dialog only when confereCampos agrees;
    // otherwise the dialog stays visible, which the refusal rows check.
    void accept() override
    {
        if (MoneyEdit::confereCampos(this))
            QDialog::accept();
    }

    QLineEdit *description = new QLineEdit;
    MoneyEdit *amount = new MoneyEdit;
    QPushButton *ok = new QPushButton(u"OK"_s);
};

// How the field is left before OK is clicked: ByOk clicks at once, ByEnter presses Return first
// and checks where the focus went.
enum class Leave { ByOk, ByEnter };

} // namespace

// Needed so Leave can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Leave)

class tst_money : public QObject
{
    Q_OBJECT

private slots:
    void showsTheBrazilianWay_data();
    void showsTheBrazilianWay();
    void parsesWhatIsTyped_data();
    void parsesWhatIsTyped();
    void sumsInCentsAddUp();
    void editTakesBrazilianTyping();
    void dialogTakesOrRefusesWhatIsTyped_data();
    void dialogTakesOrRefusesWhatIsTyped();
    void refusedTextOutlivesARealMessageBox();
};

void tst_money::showsTheBrazilianWay_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("shown");
    QTest::newRow("zero") << 0.0 << u"R$ 0,00"_s;
    QTest::newRow("thousands") << 1234.56 << u"R$ 1.234,56"_s;
    QTest::newRow("millions") << 1234567.8 << u"R$ 1.234.567,80"_s;
    // The double nearest 1.005 lies a hair below it, yet 1,01 is expected, so text must round the
    // half cent up rather than cut the binary value.
    QTest::newRow("half cent stored below") << 1.005 << u"R$ 1,01"_s;
    // The sign goes before the symbol, and -33.335 rounds away from zero to 33,34.
    QTest::newRow("negative") << -33.335 << u"-R$ 33,34"_s;
    // 0.1 + 0.2 is 0.30000000000000004 in binary and must still show 0,30.
    QTest::newRow("binary sum") << (0.1 + 0.2) << u"R$ 0,30"_s;
}

void tst_money::showsTheBrazilianWay()
{
    QFETCH(double, amount);
    QFETCH(QString, shown);
    QCOMPARE(Money::text(amount), shown);
}

void tst_money::parsesWhatIsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("amount");
    QTest::newRow("grouped") << u"1.234,56"_s << true << 1234.56;
    QTest::newRow("plain") << u"1234,5"_s << true << 1234.5;
    QTest::newRow("whole") << u"1234"_s << true << 1234.0;
    QTest::newRow("with symbol") << u"R$ 1.234,56"_s << true << 1234.56;
    // Parse rounds a third decimal rather than refusing it: 10,005 becomes 10,01.
    QTest::newRow("more decimals rounds") << u"10,005"_s << true << 10.01;
    QTest::newRow("negative") << u"-R$ 5,00"_s << true << -5.0;
    QTest::newRow("the largest") << u"999.999.999,99"_s << true << 999999999.99;
    QTest::newRow("the largest, negative") << u"-999.999.999,99"_s << true << -999999999.99;
    QTest::newRow("letters") << u"dez"_s << false << 0.0;
    QTest::newRow("empty") << QString() << false << 0.0;
    // Nothing guessed: a dot is a thousands separator of exact groups of
    // three, a comma the one decimal separator.
    QTest::newRow("dot as decimals") << u"10.5"_s << false << 0.0;
    QTest::newRow("dot, group of two") << u"1.23,4"_s << false << 0.0;
    QTest::newRow("group after a zero") << u"0.500"_s << false << 0.0;
    QTest::newRow("two commas") << u"1,2,3"_s << false << 0.0;
    QTest::newRow("blank inside") << u"1 234,56"_s << false << 0.0;
    QTest::newRow("beyond the limit") << u"1.000.000.000,00"_s << false << 0.0;
    QTest::newRow("beyond the limit by rounding") << u"999.999.999,995"_s << false << 0.0;
}

void tst_money::parsesWhatIsTyped()
{
    QFETCH(QString, typed);
    QFETCH(bool, valid);
    QFETCH(double, amount);
    // ok starts opposite to the expected value, so the test fails if parse never writes it.
    bool ok = !valid;
    // Refused rows also expect parse to return 0.0.
    QCOMPARE(Money::parse(typed, &ok), amount);
    QCOMPARE(ok, valid);
}

void tst_money::sumsInCentsAddUp()
{
    // Ten times 0,10 is exactly 1,00 when added in cents.
    qint64 total = 0;
    for (int i = 0; i < 10; ++i)
        total += Money::cents(0.1);
    QCOMPARE(total, qint64(100));
    QCOMPARE(Money::fromCents(total), 1.0);
}

void tst_money::editTakesBrazilianTyping()
{
    MoneyEdit edit;
    edit.show();
    edit.setFocus();
    edit.selectAll();
    QTest::keyClicks(&edit, u"1234,56"_s);
    // Commits the typed text to the amount before it is read back.
    edit.interpretText();
    QCOMPARE(edit.amount(), 1234.56);
    // After interpretation the field shows grouping but no currency symbol.
    QCOMPARE(edit.text(), u"1.234,56"_s);
}

void tst_money::dialogTakesOrRefusesWhatIsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<Leave>("leave");
    QTest::addColumn<QString>("shown"); // what the keys left in the field
    QTest::addColumn<double>("stored"); // when OK takes it
    QTest::addColumn<QString>("refusal"); // when OK refuses it

    // The %1 is filled with the text exactly as typed.
    const QString unreadable = u"Valor inválido: \"%1\". Digite o valor como 1.234,56."_s;
    const QString tooLarge = u"Valor acima do limite de R$ 999.999.999,99."_s;

    QTest::newRow("grouped") << u"1.234,56"_s << 0.0 << Leave::ByOk << u"1.234,56"_s << 1234.56 << QString();
    QTest::newRow("plain") << u"1234,56"_s << 0.0 << Leave::ByEnter << u"1234,56"_s << 1234.56 << QString();
    QTest::newRow("one decimal") << u"10,5"_s << 0.0 << Leave::ByOk << u"10,5"_s << 10.5 << QString();
    QTest::newRow("whole") << u"1234"_s << 0.0 << Leave::ByOk << u"1234"_s << 1234.0 << QString();
    QTest::newRow("with the symbol") << u"R$ 1.234,56"_s << 0.0 << Leave::ByOk << u"R$ 1.234,56"_s << 1234.56
                                     << QString();
    QTest::newRow("the largest") << u"999.999.999,99"_s << 0.0 << Leave::ByEnter << u"999.999.999,99"_s << 999999999.99
                                 << QString();
    QTest::newRow("negative where allowed") << u"-5,00"_s << -100.0 << Leave::ByOk << u"-5,00"_s << -5.0 << QString();
    // Refused at the key: letters, a minus where the field starts at zero,
    // a third decimal.
    QTest::newRow("letters") << u"1a2b,c5"_s << 0.0 << Leave::ByOk << u"12,5"_s << 12.5 << QString();
    QTest::newRow("minus where not allowed") << u"-5,00"_s << 0.0 << Leave::ByOk << u"5,00"_s << 5.0 << QString();
    // The 7 is dropped at the key, so the field holds 1234,56 and OK takes it.
    QTest::newRow("third decimal") << u"1234,567"_s << 0.0 << Leave::ByOk << u"1234,56"_s << 1234.56 << QString();
    // Kept as typed and refused by OK, however the field is left.
    QTest::newRow("dot as decimals") << u"10.5"_s << 0.0 << Leave::ByOk << u"10.5"_s << 0.0 << unreadable.arg(u"10.5");
    QTest::newRow("dot as decimals, Enter")
        << u"10.5"_s << 0.0 << Leave::ByEnter << u"10.5"_s << 0.0 << unreadable.arg(u"10.5");
    QTest::newRow("two commas") << u"1,2,3"_s << 0.0 << Leave::ByOk << u"1,2,3"_s << 0.0 << unreadable.arg(u"1,2,3");
    QTest::newRow("group of two") << u"1.23,4"_s << 0.0 << Leave::ByEnter << u"1.23,4"_s << 0.0
                                  << unreadable.arg(u"1.23,4");
    QTest::newRow("beyond the limit") << u"1.000.000.000,00"_s << 0.0 << Leave::ByOk << u"1.000.000.000,00"_s << 0.0
                                      << tooLarge;
    QTest::newRow("beyond the limit, Enter")
        << u"1000000000"_s << 0.0 << Leave::ByEnter << u"1000000000"_s << 0.0 << tooLarge;
    // The lower bound comes from the field's own minimum, written as -R$ 100,00.
    QTest::newRow("below the field's minimum")
        << u"-150,00"_s << -100.0 << Leave::ByOk << u"-150,00"_s << 0.0 << u"Valor abaixo do limite de -R$ 100,00."_s;
}

void tst_money::dialogTakesOrRefusesWhatIsTyped()
{
    QFETCH(QString, typed);
    QFETCH(double, minimum);
    QFETCH(Leave, leave);
    QFETCH(QString, shown);
    QFETCH(double, stored);
    QFETCH(QString, refusal);

    AmountDialog dialog(minimum);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    MessageDialogHook messages;
    // Typing goes through the dialog so the field gets real key events.
    typeInto(&dialog, "edtValor", typed);
    QCOMPARE(dialog.amount->text(), shown);
    // Return must move the focus to OK, as Tab would.
    if (leave == Leave::ByEnter) {
        QTest::keyClick(dialog.amount, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), dialog.ok);
        // An accepted row is already reformatted when the field is left, e.g. "1234,56" becomes
        // "1.234,56"; a refused row keeps the text as typed.
        QCOMPARE(dialog.amount->text(), refusal.isEmpty() ? Money::amountText(stored) : shown);
    }
    QTest::mouseClick(dialog.ok, Qt::LeftButton);

    // An empty refusal marks a row that OK should accept.
    if (refusal.isEmpty()) {
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.amount->amount(), stored);
        QCOMPARE(dialog.amount->text(), Money::amountText(stored));
    } else {
        // The dialog stays, the text as typed, the field in focus.
        QCOMPARE(messages.texts(), QStringList{refusal});
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.amount->text(), shown);
        QCOMPARE(QApplication::focusWidget(), dialog.amount);
    }
}

void tst_money::refusedTextOutlivesARealMessageBox()
{
    // A real box (not the test hook) takes the focus and the activation
    // from the dialog: the text stays as typed under the box and after it.
    AmountDialog dialog(0);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    typeInto(&dialog, "edtValor", u"10.5"_s);
    QString told;
    QString underTheBox;
    // The callback runs while the box is up: it records the message and the field's text, then
    // accepts the box so the click returns.
    ModalAnswer answer([&](QDialog *box) {
        told = qobject_cast<QMessageBox *>(box)->text();
        underTheBox = dialog.amount->text();
        box->accept();
    });
    QTest::mouseClick(dialog.ok, Qt::LeftButton);
    // Confirms that a box was really shown and answered.
    QVERIFY(answer.answered());
    QCOMPARE(told, u"Valor inválido: \"10.5\". Digite o valor como 1.234,56."_s);
    QCOMPARE(underTheBox, u"10.5"_s);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.amount->text(), u"10.5"_s);
}

// QTEST_MAIN supplies the application and main(); the moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(tst_money)
#include "tst_money.moc"
