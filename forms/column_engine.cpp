#include "forms/column_engine.h"

#include "runtime/float_text.h"
#include "runtime/int_text.h"

#include <cmath>

namespace vorlix {

ColumnEngine::ColumnEngine(char mark, double level, std::int32_t reversal, double boxSize,
                           const TFormatSettings& format)
    : mark_(mark)
    , level_(level)
    , reversal_(reversal)
    , boxSize_(boxSize)
    , format_(format)
    , still_(mark, level, reversal, boxSize) {}

std::int32_t ColumnEngine::PointsChange(std::int32_t reversal, char mark, double level,
                                        double price, double boxSize,
                                        const TFormatSettings& format) {
    if (price == level) {
        return 0;
    }
    const double to = mark == 'x' ? price : level;
    const double from = mark == 'x' ? level : price;
    // Within a factor of two of each other two doubles differ exactly (Sterbenz), so the
    // extended difference rounds to that same double: no trip through the x87 unit then.
    const double move =
        DifferExactly(to, from) ? to - from : StoreDouble(static_cast<long double>(to) - from);
    // Most bars move less than a box forward or less than the reversal back: that answer needs
    // no division.
    if (StillBand(mark, level, reversal, boxSize).Within(move)) {
        return 0;
    }
    const double box = boxSize == 0 ? 1.0 : boxSize;
    const long double boxes = TruncExtended(Divide(move, box));
    std::int32_t n = 0;
    // FloatToStr writes a whole number of the 32-bit range as its plain digits, so the text
    // round trip is needed only to reject the others with their text. Such a number is a
    // double exactly, and converting that needs no change of the x87 rounding mode.
    if (boxes >= INT32_MIN && boxes <= INT32_MAX) {
        n = static_cast<std::int32_t>(static_cast<double>(boxes));
    } else {
        n = StrToInt(FloatToStr(boxes, format));
    }
    if (n < 0 && -static_cast<std::int64_t>(n) < reversal) {
        return 0;
    }
    return n;
}

char ColumnEngine::FirstMark(double open, double high, double low) {
    const long double belowOpen = static_cast<long double>(open) - low;
    const long double aboveOpen = static_cast<long double>(high) - open;
    return belowOpen > aboveOpen ? 'o' : 'x';
}

void ColumnEngine::PlaceLevel(const QuoteBar& first) {
    if (level_ != 0) {
        return;
    }
    if (mark_ == 'o') {
        level_ = StoreDouble(std::trunc(Divide(first.high, boxSize_)) * boxSize_);
    } else {
        level_ = StoreDouble(std::trunc(Divide(first.low, boxSize_)) * boxSize_ + boxSize_);
    }
    still_ = StillBand(mark_, level_, reversal_, boxSize_);
}

} // namespace vorlix
