#pragma once

#include <cmath>

namespace vorlix {

// Extended-precision arithmetic that raises the floating point errors instead of producing
// infinities or NaNs.

// Raises the error for a value that StoreDouble cannot store.
[[noreturn]] void RaiseStoreError(long double value);

// Rounds to the nearest double; EOverflow when the value lies beyond the doubles,
// EInvalidOp for a NaN. Inline: the column builder stores a value for every quote line.
inline double StoreDouble(long double value) {
    const double stored = static_cast<double>(value);
    if (!std::isfinite(stored)) [[unlikely]] {
        RaiseStoreError(value);
    }
    return stored;
}

// a / b in extended precision; EZeroDivide for b = 0, EInvalidOp for 0 / 0.
long double Divide(long double a, long double b);

// std::trunc for an extended value, without the two x87 control word changes the compiler's
// trunc makes, which stall the column builder: below 2^63 in size, adding and taking away 2^63
// rounds to the nearest whole number (the extended precision the program runs with has a unit
// of 1 there), and a step of one toward zero corrects a rounding away from it. Larger values,
// infinities and NaNs are whole or not numbers already and go to std::trunc.
inline long double TruncExtended(long double value) {
    const long double twoTo63 = 0x1p63L;
    if (!(std::fabs(value) < twoTo63)) {
        return std::trunc(value);
    }
    if (value >= 0) {
        const long double nearest = (value + twoTo63) - twoTo63;
        return nearest > value ? nearest - 1 : nearest;
    }
    const long double nearest = (value - twoTo63) + twoTo63;
    return nearest < value ? nearest + 1 : nearest;
}

} // namespace vorlix
