#pragma once

#include "runtime/float_text.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace vorlix::testing {

// What GetPointsChange gives, from its definition rather than its code: the move stored as a
// double, divided by the box (1 for a box of 0) in extended precision, truncated, taken through
// the integer range, and a backward move of fewer boxes than the reversal counted as none. The
// answer as text: the boxes, or the message of the error raised, whose number has the settings'
// separator.
inline std::string PointsChangeReference(std::int32_t reversal, char mark, double level,
                                         double price, double box,
                                         const TFormatSettings& settings) {
    if (price == level) {
        return "0";
    }
    const long double difference = mark == 'x' ? static_cast<long double>(price) - level
                                               : static_cast<long double>(level) - price;
    const double move = static_cast<double>(difference);
    if (std::isinf(move)) {
        return "Floating point overflow";
    }
    const long double quotient = move / (box == 0 ? 1.0L : static_cast<long double>(box));
    if (std::isinf(quotient)) {
        return "Floating point overflow";
    }
    const long double boxes = std::trunc(quotient);
    if (boxes < INT32_MIN || boxes > INT32_MAX) {
        // Appended in turn: GCC 12 at -O3 takes "'" + text for an overlapping copy (-Wrestrict).
        std::string message = "'";
        message += FloatToStr(boxes, settings);
        message += "' is not a valid integer value";
        return message;
    }
    const auto n = static_cast<std::int64_t>(boxes);
    return std::to_string(n < 0 && -n < reversal ? 0 : n);
}

} // namespace vorlix::testing
