#pragma once

#include "DateTime.h"

#include <QString>
#include <QStringView>

class FbStatement;

// Values checked before they are bound, so that what the database would
// refuse in its own words, or store wrongly, is refused here in Portuguese
// before anything is written. A refusal throws FbError with the text.
namespace CheckedValues {

// An amount of money: finite and within ±999.999.999,99; bound rounded to
// cents.
void bindMoney(FbStatement &statement, QStringView name, double amount);

// A day from 01/01/1900 to 31/12/2099; the empty date (no day) is bound
// as NULL.
bool dayInRange(DateTime day);
void bindDay(FbStatement &statement, QStringView name, DateTime day);

// A search text that fits the column it is matched against; otherwise the
// user is told and the answer is false (the search then finds nothing).
bool searchFits(const QString &text, int columnLength);

} // namespace CheckedValues
