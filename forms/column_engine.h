#pragma once

#include "forms/quote_bar.h"
#include "forms/still_band.h"
#include "runtime/float_ops.h"
#include "runtime/format_settings.h"

#include <cstdint>

namespace vorlix {

// What one bar did to the columns.
struct ColumnStep {
    std::int64_t boxes = 0; // boxes added, 0 when the bar moved nothing
    bool reversal = false;  // the boxes open a new column of the other mark
    double fromLevel = 0;   // the level the boxes build on
};

// The window's column rules, bar by bar: the mark and level of the column being built and the
// band of prices that move neither. The window's builder drives it over the selected lines of
// its list, a streamed build over the lines of a file as they are read, so both give the same
// columns.
class ColumnEngine {
public:
    // The run goes on from mark and level; a level of 0 is placed by the first bar.
    // A move too large to count is refused with a message whose numbers follow format.
    ColumnEngine(char mark, double level, std::int32_t reversal, double boxSize,
                 const TFormatSettings& format);

    // Boxes a price moves the column by from level: negative for a reversal, 0 for less than a
    // box forward or less than the reversal back.
    static std::int32_t PointsChange(std::int32_t reversal, char mark, double level, double price,
                                     double boxSize, const TFormatSettings& format);
    // The mark a run starts with when the user did not choose one: o when the first bar fell
    // further below its open than it rose above it.
    static char FirstMark(double open, double high, double low);

    // Places a level of 0 by the first bar of the run: at its high's box for o, a box above its
    // low's for x.
    void PlaceLevel(const QuoteBar& first);

    ColumnStep Step(const QuoteBar& bar) {
        const bool rising = mark_ == 'x';
        std::int64_t move = Change(rising ? bar.high : bar.low);
        if (move == 0) {
            move = Change(rising ? bar.low : bar.high);
        }
        if (move == 0) {
            return {};
        }
        const ColumnStep step{move < 0 ? -move : move, move < 0, level_};
        const long double shift = static_cast<long double>(move) * boxSize_;
        level_ = StoreDouble(mark_ == 'o' ? level_ - shift : level_ + shift);
        if (step.reversal) {
            mark_ = mark_ == 'o' ? 'x' : 'o';
        }
        still_ = StillBand(mark_, level_, reversal_, boxSize_);
        return step;
    }

    char Mark() const { return mark_; }
    double Level() const { return level_; }

private:
    std::int64_t Change(double price) const {
        return still_.Holds(price)
                   ? 0
                   : PointsChange(reversal_, mark_, level_, price, boxSize_, format_);
    }

    char mark_;
    double level_;
    std::int32_t reversal_;
    double boxSize_;
    TFormatSettings format_;
    StillBand still_;
};

} // namespace vorlix
