#pragma once

#include "analysis/quotes/bar_time.h"
#include "analysis/quotes/quote_layout.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vorlix::analysis {

// Data lines by list index, first to last inclusive.
struct IndexRange {
    int first = 0;
    int last = 0;
};

// The limits of --from and --to; a limit without a time takes in the whole day.
struct TimeLimits {
    std::optional<BarTime> from;
    std::optional<BarTime> to;
};

// The lines within the limits, found as the lines are given one by one in order, as
// LinesWithin says.
class TimeRangeScan {
public:
    TimeRangeScan(const QuoteLayout& layout, DateOrder order, const TimeLimits& limits);
    // Raises EConvertError, naming the line, for a date that needs an order not given.
    void Add(int index, std::string_view line);
    std::optional<IndexRange> Range(std::string& error) const;

private:
    QuoteLayout layout_;
    DateOrder order_;
    std::int64_t from_;
    std::int64_t to_;
    std::optional<int> first_;
    std::optional<int> last_;
    bool anyDate_ = false;
};

// The lines from the first one dated on or after from to the last one dated on or before to,
// among lines first to last of a file of that layout: a contiguous range, undated lines and
// repeated times within it included. nullopt, with why in error, when no line lies between.
// Raises EConvertError, naming the line, for a date that needs an order not given.
std::optional<IndexRange> LinesWithin(const std::function<std::string_view(int index)>& lineAt,
                                      IndexRange lines, const QuoteLayout& layout, DateOrder order,
                                      const TimeLimits& limits, std::string& error);

} // namespace vorlix::analysis
