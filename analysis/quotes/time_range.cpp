/*
 * Finds the run of lines that falls between two optional time limits. The limits become integer
 * keys at construction, each line's time becomes a key as it is added, and only two line indices
 * are kept. Lines must be added in rising index order, and the range asked for after the last of
 * them, since that is where an empty result turns into an error text.
 */
#include "analysis/quotes/time_range.h"

#include "runtime/errors.h"

#include <cstdint>

namespace vorlix::analysis {

namespace {

std::int64_t EndOfLimit(BarTime to) {
    if (!to.hasTime) {
        to.hour = 23;
        to.minute = 59;
        to.second = 59;
    }
    return to.Key();
}

} // namespace

// A missing limit becomes the smallest or largest key, so the comparisons in Add need no special
// case.
TimeRangeScan::TimeRangeScan(const QuoteLayout& layout, DateOrder order, const TimeLimits& limits)
    : layout_(layout)
    , order_(order)
    , from_(limits.from ? limits.from->Key() : INT64_MIN)
    , to_(limits.to ? EndOfLimit(*limits.to) : INT64_MAX) {}

void TimeRangeScan::Add(int index, std::string_view line) {
    BarTime time;
    const TimeReading reading = ReadLineTime(layout_, line, order_, time);
    if (reading == TimeReading::NeedsDateOrder) {
        EConvertError failure(UnreadableDateMessage(reading, StampOfLine(layout_, line).date));
        failure.SetLine(index + 1);
        throw failure;
    }
    // Other unread lines, such as undated ones, move neither end but stay inside a range that
    // encloses them.
    if (reading != TimeReading::Read) {
        return;
    }
    anyDate_ = true;
    const std::int64_t key = time.Key();
    // The first match is kept, while last_ below moves on with each later match.
    if (!first_ && key >= from_) {
        first_ = index;
    }
    if (key <= to_) {
        last_ = index;
    }
}

std::optional<IndexRange> TimeRangeScan::Range(std::string& error) const {
    if (!anyDate_) {
        error = "no line has a date of a known form, which --from and --to need";
        return std::nullopt;
    }
    // Both ends can be set with nothing between: for lines dated the 1st and the 5th and limits of
    // the 2nd and the 4th, first_ is 1 and last_ is 0.
    if (!first_ || !last_ || *first_ > *last_) {
        error = "no line lies between --from and --to";
        return std::nullopt;
    }
    return IndexRange{*first_, *last_};
}

std::optional<IndexRange> LinesWithin(const std::function<std::string_view(int index)>& lineAt,
                                      IndexRange lines, const QuoteLayout& layout, DateOrder order,
                                      const TimeLimits& limits, std::string& error) {
    TimeRangeScan scan(layout, order, limits);
    for (int index = lines.first; index <= lines.last; ++index) {
        scan.Add(index, lineAt(index));
    }
    return scan.Range(error);
}

} // namespace vorlix::analysis
