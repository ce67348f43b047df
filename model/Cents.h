#pragma once

#include <QtGlobal>

#include <cmath>

// Amounts of money in whole cents: what is written and added is always a
// whole number of cents, so totals agree with their rows to the cent.
namespace Cents {

// The amount in whole cents, halves away from zero. A stored 1.005 is
// 1.00499999…: the nudge keeps it a half cent.
inline qint64 of(double amount)
{
    const double scaled = amount * 100.0;
    return qint64(std::llround(scaled + std::copysign(1e-7, scaled)));
}

inline double toAmount(qint64 cents)
{
    return double(cents) / 100.0;
}

// The amount rounded to the nearest cent.
inline double rounded(double amount)
{
    return toAmount(of(amount));
}

// The largest amount the registers take, either way: ±999.999.999,99 (the
// schema's checks hold the same bounds).
constexpr qint64 MaxCents = 99999999999;
constexpr double MaxAmount = 999999999.99;

// Finite and within ±MaxAmount once rounded to cents.
inline bool acceptable(double amount)
{
    return std::isfinite(amount) && std::fabs(amount) < 1e12 && std::llabs(of(amount)) <= MaxCents;
}

} // namespace Cents
