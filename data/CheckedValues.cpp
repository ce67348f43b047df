/*
 * Checks money amounts, days and search texts before they reach a statement. Money and days are
 * bound through FbStatement or refused with an FbError. A search text that is too long is reported
 * through Feedback instead of throwing. bindDay relies on dayInRange, and both treat the empty
 * DateTime as no day.
 */
#include "CheckedValues.h"

#include "Cents.h"
#include "FbError.h"
#include "FbStatement.h"
#include "Feedback.h"

#include <QDate>

namespace CheckedValues {

void bindMoney(FbStatement &statement, QStringView name, double amount)
{
    if (!Cents::acceptable(amount)) {
        throw FbError(QStringLiteral("Valor não aceito em %1: os valores vão de -999.999.999,99 a 999.999.999,99.")
                          .arg(name.toString().toUpper()));
    }
    // The amount is bound as a float after rounding to cents, so the statement never receives
    // fractions of a cent.
    statement.bindFloat(name, Cents::rounded(amount));
}

bool dayInRange(DateTime day)
{
    const QDate date = day.toDateTime().date();
    // The empty date fails this test, so bindDay has to check isEmpty first to bind NULL instead
    // of throwing.
    return !day.isEmpty() && date >= DateTime::firstDay() && date <= DateTime::lastDay();
}

void bindDay(FbStatement &statement, QStringView name, DateTime day)
{
    // No date is no day, not 30 December 1899.
    if (day.isEmpty()) {
        statement.bindNull(name);
        return;
    }
    if (!dayInRange(day)) {
        throw FbError(QStringLiteral("Data não aceita em %1: as datas vão de 01/01/1900 a 31/12/2099.")
                          .arg(name.toString().toUpper()));
    }
    statement.bindDate(name, day);
}

bool searchFits(const QString &text, int columnLength)
{
    // The length is counted in UTF-16 units of the QString, and a text exactly as long as the
    // column fits.
    if (text.size() <= columnLength)
        return true;
    Feedback::current().showMessage(
        Feedback::Kind::Information,
        QStringLiteral("O texto pesquisado tem %1 caracteres; o máximo é %2.").arg(text.size()).arg(columnLength));
    return false;
}

} // namespace CheckedValues
