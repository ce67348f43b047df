#pragma once

#include "Cents.h"

#include <QDoubleSpinBox>
#include <QString>

// Amounts of money as the windows show and take them: the Brazilian way
// ("R$ 1.234,56"), rounded to cents before anything is written or added.
// Amounts are stored as double precision; sums are made in whole cents so
// a total never differs from its rows by a cent.
namespace Money {

// The largest amount the system keeps, either way (999.999.999,99): what the
// amount columns hold in cents without loss.
inline constexpr qint64 limitCents = Cents::MaxCents;
inline constexpr double limit = Cents::MaxAmount;

// The amount rounded to the nearest cent (halves away from zero).
double rounded(double amount);
// The amount in whole cents, rounded as `rounded` does.
qint64 cents(double amount);
double fromCents(qint64 cents);

// "R$ 1.234,56" ("-R$ 1.234,56" below zero).
QString text(double amount);
// "1.234,56": the amount alone, as a field shows it.
QString amountText(double amount);

// What a typed text says as an amount.
enum class Reading {
    Amount, // an amount within the limit
    Empty, // no digit at all ("", "-", "R$")
    Unreadable, // not the Brazilian way: "10.5", "1,2,3", "1.23,4", letters
    TooLarge, // readable, but beyond the limit either way
};
// Reads the Brazilian way only: "1.234,56", "1234,56", "10,5", "1234",
// ",50", "R$ 1.234,56", with a minus in front ("-5,00", "-R$ 5,00",
// "R$ -5,00"). A dot is taken only as the thousands separator of exact
// groups of three; anything else is refused rather than guessed. Decimals
// beyond the cent are rounded (halves away from zero). *amount gets the
// amount for Reading::Amount, else 0.
Reading read(const QString &text, double *amount = nullptr);
// The amount `text` reads as (see `read`); false in *ok (and 0) for
// anything but an amount within the limit.
double parse(const QString &text, bool *ok = nullptr);

} // namespace Money

// A field for an amount in reais: typed and shown the Brazilian way
// ("1.234,56"), always two decimals, no arrows; value() is in cents already.
// Between 0 and Money::limit unless the range is changed; a minus can be
// typed only where the minimum is below zero.
//
// A text the field cannot read without guessing ("10.5", "1,2,3") or out of
// its range stays as typed, also when the focus leaves or Enter is pressed,
// and value() keeps the last amount it could read: a dialog calls
// confereCampos first in its accept(), so such a text is refused with a
// message instead of being taken as some other amount.
class MoneyEdit : public QDoubleSpinBox
{
    Q_OBJECT

public:
    explicit MoneyEdit(QWidget *parent = nullptr);

    double amount() const { return Money::rounded(value()); }
    void setAmount(double amount) { setValue(Money::rounded(amount)); }

    // Empty when the text is an amount within the field's range (or holds
    // no digit, which counts as zero); else why it is refused, as the
    // person reads it.
    QString refusal() const;

    // Every money field of `form` checked in turn: the first whose text is
    // refused shows why, takes the focus with its text selected, and the
    // answer is false. Otherwise each field's value is what its text says.
    static bool confereCampos(QWidget *form);

    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
    double valueFromText(const QString &text) const override;

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The text is to stay as typed: readable as nothing the field may take.
    bool keepsText() const;
};
