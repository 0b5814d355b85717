/*
 * Turns a quotient or narrowed value that is not finite into a thrown error.
 */
#include "runtime/float_ops.h"

#include "runtime/errors.h"

#include <cmath>

namespace vorlix {

void RaiseStoreError(long double value) {
    if (std::isnan(value)) {
        throw EInvalidOp();
    }
    // An infinity, or a finite value too large for a double, such as 1e400L.
    throw EOverflow();
}

long double Divide(long double a, long double b) {
    if (b == 0) {
        if (a == 0 || std::isnan(a)) {
            throw EInvalidOp();
        }
        throw EZeroDivide();
    }
    const long double quotient = a / b;
    if (std::isnan(quotient)) {
        throw EInvalidOp();
    }
    if (std::isinf(quotient)) {
        throw EOverflow();
    }
    return quotient;
}

} // namespace vorlix
