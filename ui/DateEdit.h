#pragma once

#include "DateTime.h"

#include <QDate>
#include <QDateEdit>
#include <QString>

// A field for a date, typed and shown as dd/mm/aaaa, from 01/01/1900 to
// 31/12/2099 (the years the system keeps and prints with four digits).
// Forms name it in place of QDateEdit (a custom widget in the .ui).
//
// A text that is no date ("31/12/209") or out of those years
// ("31/12/9999") stays as typed, also when the focus leaves or Enter is
// pressed, while date() keeps the last date it could read: a window calls
// confereCampos before it writes or searches, so such a text is refused
// with a message instead of being taken as some other date.
class DateEdit : public QDateEdit
{
    Q_OBJECT

public:
    explicit DateEdit(QWidget *parent = nullptr);

    static QDate first() { return DateTime::firstDay(); }
    static QDate last() { return DateTime::lastDay(); }

    // The date the text says (valid also out of the years above), or an
    // invalid date when the text is no date.
    QDate typedDate() const;

    // Empty when the text is a date within the field's range; else why it
    // is refused, as the person reads it.
    QString refusal() const;

    // Every date field of `form` checked in turn: the first whose text is
    // refused shows why, takes the focus, and the answer is false.
    static bool confereCampos(QWidget *form);

    QValidator::State validate(QString &input, int &pos) const override;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
};
