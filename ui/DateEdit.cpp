#include "DateEdit.h"

#include "MessageDialog.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

const QString format = u"dd/MM/yyyy"_s;

} // namespace

DateEdit::DateEdit(QWidget *parent) : QDateEdit(parent)
{
    setDisplayFormat(format);
    setDateRange(first(), last());
}

QDate DateEdit::typedDate() const
{
    return QDate::fromString(lineEdit()->text().trimmed(), format);
}

QString DateEdit::refusal() const
{
    const QString typed = lineEdit()->text().trimmed();
    const QDate date = typedDate();
    if (!date.isValid())
        return u"Data inválida: \"%1\". Digite a data como dd/mm/aaaa."_s.arg(typed);
    if (date < minimumDate() || date > maximumDate())
        return u"Data fora do limite: %1. Digite uma data de %2 a %3."_s.arg(typed, minimumDate().toString(format),
                                                                             maximumDate().toString(format));
    return QString();
}

bool DateEdit::confereCampos(QWidget *form)
{
    for (DateEdit *field : form->findChildren<DateEdit *>()) {
        if (!field->isEnabled())
            continue;
        const QString why = field->refusal();
        if (!why.isEmpty()) {
            MessageDialog::information(why);
            field->setFocus();
            return false;
        }
    }
    return true;
}

QValidator::State DateEdit::validate(QString &input, int &pos) const
{
    const QString typed = input;
    const int cursor = pos;
    const QValidator::State state = QDateEdit::validate(input, pos);
    // The date edit refuses, key by key, a year that can't end in range:
    // "9999" would stay the year shown before. Kept as typed instead, to be
    // refused with a message; a day or month that can be no day or month is
    // still refused at the key.
    static const QRegularExpression shape(u"^(?:0[1-9]|[12][0-9]|3[01]|[0-3]?)/(?:0[1-9]|1[0-2]|[01]?)/[0-9]{0,4}$"_s);
    if (state == QValidator::Invalid && shape.match(typed).hasMatch()) {
        input = typed;
        pos = cursor;
        return QValidator::Intermediate;
    }
    return state;
}

void DateEdit::focusInEvent(QFocusEvent *event)
{
    if (refusal().isEmpty()) {
        QDateEdit::focusInEvent(event);
        return;
    }
    // The date edit would write its last date over the text, as it selects
    // a section, when the refusal gives it the focus back.
    QAbstractSpinBox::focusInEvent(event);
}

void DateEdit::focusOutEvent(QFocusEvent *event)
{
    if (refusal().isEmpty()) {
        QDateEdit::focusOutEvent(event);
        return;
    }
    // The date edit would put the last date it read in place of the text;
    // only the editor inside hears that the focus left.
    static_cast<QObject *>(lineEdit())->event(event);
    QWidget::focusOutEvent(event);
}

void DateEdit::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !refusal().isEmpty()) {
        event->ignore();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

void DateEdit::changeEvent(QEvent *event)
{
    // A message box over the window would make it replace the text too.
    if (event->type() == QEvent::ActivationChange && !refusal().isEmpty()) {
        QWidget::changeEvent(event);
        return;
    }
    QDateEdit::changeEvent(event);
}
