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

std::optional<IndexRange> LinesWithin(const std::function<std::string_view(int index)>& lineAt,
                                      IndexRange lines, const QuoteLayout& layout, DateOrder order,
                                      const TimeLimits& limits, std::string& error) {
    const std::int64_t from = limits.from ? limits.from->Key() : INT64_MIN;
    const std::int64_t to = limits.to ? EndOfLimit(*limits.to) : INT64_MAX;
    std::optional<int> first;
    std::optional<int> last;
    bool anyDate = false;
    for (int index = lines.first; index <= lines.last; ++index) {
        BarTime time;
        const TimeReading reading = ReadLineTime(layout, lineAt(index), order, time);
        if (reading == TimeReading::NeedsDateOrder) {
            EConvertError failure(
                UnreadableDateMessage(reading, StampOfLine(layout, lineAt(index)).date));
            failure.SetLine(index + 1);
            throw failure;
        }
        if (reading != TimeReading::Read) {
            continue;
        }
        anyDate = true;
        const std::int64_t key = time.Key();
        if (!first && key >= from) {
            first = index;
        }
        if (key <= to) {
            last = index;
        }
    }
    if (!anyDate) {
        error = "no line has a date of a known form, which --from and --to need";
        return std::nullopt;
    }
    if (!first || !last || *first > *last) {
        error = "no line lies between --from and --to";
        return std::nullopt;
    }
    return IndexRange{*first, *last};
}

} // namespace vorlix::analysis
