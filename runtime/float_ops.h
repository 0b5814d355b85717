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

} // namespace vorlix
