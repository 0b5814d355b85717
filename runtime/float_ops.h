#pragma once

namespace vorlix {

// Extended-precision arithmetic that raises the floating point errors instead of producing
// infinities or NaNs.

// Rounds to the nearest double; EOverflow when the value lies beyond the doubles,
// EInvalidOp for a NaN.
double StoreDouble(long double value);

// a / b in extended precision; EZeroDivide for b = 0, EInvalidOp for 0 / 0.
long double Divide(long double a, long double b);

} // namespace vorlix
