#pragma once

#include "analysis/columns/box_grid.h"
#include "analysis/columns/column_report.h"
#include "analysis/columns/exact_price.h"
#include "analysis/quotes/bar_time.h"
#include "analysis/quotes/quote_layout.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorlix::analysis {

// A bar's time and close, from its 1-based line of the file.
struct ClosingBar {
    BarTime time;
    ExactPrice close;
    int line = 0;
};

// The closes of lines first to last (1-based) of a file of that layout. Raises EConvertError,
// naming the line, for a line without a readable date, dated before the line above it, or with a
// close that is no price.
std::vector<ClosingBar> ReadClosingBars(const std::function<std::string_view(int line)>& lineAt,
                                        int first, int last, const QuoteLayout& layout,
                                        DateOrder order);

// One bar of the ratio: the file's close over the benchmark's times 100.
struct RatioBar {
    BarTime time;
    ExactPrice ratio;
};

// Joins the two files' bars on date and time where both have times and on the date alone
// otherwise (the first of repeated keys wins) and takes each ratio, rounded half away from
// zero to 4 decimals; the bars are in date order. Raises EConvertError naming the benchmark's
// line for a close of 0 or a ratio beyond the prices read, and with no line when fewer than two
// bars join.
std::vector<RatioBar> RelativeStrength(std::span<const ClosingBar> benchmark,
                                       std::span<const ClosingBar> file);

// The ratio charted by the close method on grid with settings' reversal and number text. Each
// ratio bar is a data line "yyyy.mm.dd,hh:mm,ratio", so every writer reads its date.
class RatioChart {
public:
    static constexpr int kRatioDecimals = 4;

    RatioChart(std::span<const RatioBar> ratios, const BoxGrid& grid, ColumnSettings settings);

    const ColumnReport& Report() const { return report_; }

private:
    ColumnReport report_;
};

} // namespace vorlix::analysis
