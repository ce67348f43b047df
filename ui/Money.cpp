#include "Money.h"

#include "Cents.h"
#include "MessageDialog.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QLocale &brazil()
{
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

// Whether `input` could still become an amount as more is typed: digits,
// dots and commas after an optional minus (where the field allows one) and
// an optional "R$", and no third decimal. Anything else is refused at the
// key, as the field has always refused a third decimal.
bool typeable(const QString &input, bool negativeAllowed)
{
    qsizetype i = 0;
    const qsizetype end = input.size();
    bool minus = false;
    const auto skipSpaces = [&] {
        while (i < end && input.at(i).isSpace())
            ++i;
    };
    const auto takeMinus = [&] {
        if (i < end && input.at(i) == u'-' && !minus) {
            minus = true;
            ++i;
            skipSpaces();
        }
    };
    skipSpaces();
    takeMinus();
    if (i < end && input.at(i) == u'R') {
        if (++i == end)
            return !minus || negativeAllowed;
        if (input.at(i) != u'$')
            return false;
        ++i;
        skipSpaces();
        takeMinus();
    }
    if (minus && !negativeAllowed)
        return false;
    qsizetype digits = end;
    while (digits > i && input.at(digits - 1).isSpace())
        --digits;
    for (qsizetype j = i; j < digits; ++j) {
        const QChar c = input.at(j);
        if (!(c.isDigit() && c.unicode() < 0x80) && c != u'.' && c != u',')
            return false;
    }
    const QStringView number = QStringView(input).mid(i, digits - i);
    const qsizetype comma = number.indexOf(u',');
    if (comma >= 0 && number.count(u',') == 1 && !number.mid(comma).contains(u'.') && number.size() - comma - 1 > 2)
        return false;
    return true;
}

} // namespace

namespace Money {

// The one rounding to cents, shared with the data layer.
qint64 cents(double amount)
{
    return Cents::of(amount);
}

double fromCents(qint64 cents)
{
    return Cents::toAmount(cents);
}

double rounded(double amount)
{
    return Cents::rounded(amount);
}

QString amountText(double amount)
{
    return brazil().toString(rounded(amount), 'f', 2);
}

QString text(double amount)
{
    const double value = rounded(amount);
    if (value < 0)
        return QStringLiteral("-R$ ") + amountText(-value);
    return QStringLiteral("R$ ") + amountText(value);
}

Reading read(const QString &input, double *amount)
{
    if (amount)
        *amount = 0;
    QString text = input.trimmed();
    bool negative = false;
    const auto takeMinus = [&] {
        if (!negative && text.startsWith(u'-')) {
            negative = true;
            text = text.mid(1).trimmed();
        }
    };
    takeMinus();
    if (text.startsWith(u"R$"))
        text = text.mid(2).trimmed();
    takeMinus();
    if (text.isEmpty())
        return Reading::Empty;

    // Either exact groups of three after a first group that is no zero
    // ("0.500" is someone's 0,5), or digits alone.
    static const QRegularExpression brazilian(u"^([1-9][0-9]{0,2}(?:\\.[0-9]{3})+|[0-9]*)(?:,([0-9]*))?$"_s);
    const QRegularExpressionMatch match = brazilian.match(text);
    if (!match.hasMatch())
        return Reading::Unreadable;
    QString whole = match.captured(1).remove(u'.');
    const QString decimals = match.captured(2);
    if (whole.isEmpty() && decimals.isEmpty())
        return Reading::Unreadable;
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    if (whole.size() > 9)
        return Reading::TooLarge;
    // In whole cents, so no digit is lost or invented on the way.
    qint64 total = whole.toLongLong() * 100 + QString(decimals + u"00"_s).left(2).toInt();
    if (decimals.size() > 2 && decimals.at(2) >= u'5')
        ++total;
    if (total > limitCents)
        return Reading::TooLarge;
    if (amount)
        *amount = fromCents(negative ? -total : total);
    return Reading::Amount;
}

double parse(const QString &text, bool *ok)
{
    double amount = 0;
    const bool valid = read(text, &amount) == Reading::Amount;
    if (ok)
        *ok = valid;
    return amount;
}

} // namespace Money

MoneyEdit::MoneyEdit(QWidget *parent) : QDoubleSpinBox(parent)
{
    setLocale(brazil());
    setDecimals(2);
    setRange(0.0, Money::limit);
    setGroupSeparatorShown(true);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

QString MoneyEdit::refusal() const
{
    const QString typed = lineEdit()->text().trimmed();
    double amount = 0;
    switch (Money::read(typed, &amount)) {
    case Money::Reading::Empty:
        return QString();
    case Money::Reading::Unreadable:
        return u"Valor inválido: \"%1\". Digite o valor como 1.234,56."_s.arg(typed);
    case Money::Reading::TooLarge:
        amount = typed.contains(u'-') ? -Money::limit - 1 : Money::limit + 1;
        break;
    case Money::Reading::Amount:
        break;
    }
    if (Money::cents(amount) > Money::cents(maximum()))
        return u"Valor acima do limite de %1."_s.arg(Money::text(maximum()));
    if (Money::cents(amount) < Money::cents(minimum()))
        return u"Valor abaixo do limite de %1."_s.arg(Money::text(minimum()));
    return QString();
}

bool MoneyEdit::confereCampos(QWidget *form)
{
    for (MoneyEdit *field : form->findChildren<MoneyEdit *>()) {
        const QString why = field->refusal();
        if (!why.isEmpty()) {
            MessageDialog::information(why);
            field->setFocus();
            field->selectAll();
            return false;
        }
        // What is typed but not yet taken counts (a text without digits
        // as zero).
        field->interpretText();
    }
    return true;
}

bool MoneyEdit::keepsText() const
{
    return !refusal().isEmpty();
}

QValidator::State MoneyEdit::validate(QString &input, int &) const
{
    if (!typeable(input, minimum() < 0))
        return QValidator::Invalid;
    // Whatever else is typed stays as typed until it reads as an amount in
    // range; confereCampos refuses it with a message if it never does.
    double amount = 0;
    if (Money::read(input, &amount) != Money::Reading::Amount)
        return QValidator::Intermediate;
    const qint64 typed = Money::cents(amount);
    return typed >= Money::cents(minimum()) && typed <= Money::cents(maximum()) ? QValidator::Acceptable
                                                                                : QValidator::Intermediate;
}

void MoneyEdit::fixup(QString &) const
{
    // Nothing is corrected: the spin box's own fix-up drops the dots, and
    // "10.5" would become 105.
}

double MoneyEdit::valueFromText(const QString &text) const
{
    return Money::parse(text);
}

void MoneyEdit::focusOutEvent(QFocusEvent *event)
{
    if (!keepsText()) {
        QDoubleSpinBox::focusOutEvent(event);
        return;
    }
    // The spin box would put the last amount it read in place of the text;
    // only the editor inside hears that the focus left (no event filters:
    // the spin box itself was told already).
    static_cast<QObject *>(lineEdit())->event(event);
    QWidget::focusOutEvent(event);
}

void MoneyEdit::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && keepsText()) {
        // Not corrected here either: the key goes on to the window, whose
        // OK refuses the text.
        event->ignore();
        return;
    }
    QDoubleSpinBox::keyPressEvent(event);
}

void MoneyEdit::changeEvent(QEvent *event)
{
    // A message box over the window deactivates it, which also makes the
    // spin box replace what it cannot read.
    if (event->type() == QEvent::ActivationChange && keepsText()) {
        QWidget::changeEvent(event);
        return;
    }
    QDoubleSpinBox::changeEvent(event);
}
