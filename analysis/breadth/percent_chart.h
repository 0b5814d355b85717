#pragma once

#include "analysis/breadth/bullish_percent.h"
#include "analysis/columns/column_report.h"

#include <span>

namespace vorlix::analysis {

// The bullish percent as a point-and-figure chart, drawn as the classic ones are: the percent
// with one decimal as a close, a box of 2 and a reversal of 3. Each day is a data line that
// reads "yyyy.mm.dd", so the picture marks months and years as on a chart of prices.
class PercentChart {
public:
    static constexpr int kBox = 2;
    static constexpr int kReversal = 3;
    // Where the market is overbought and oversold.
    static constexpr double kHighZone = 70;
    static constexpr double kLowZone = 30;

    explicit PercentChart(std::span<const BreadthDay> series);

    const ColumnReport& Report() const { return report_; }

private:
    ColumnReport report_;
};

} // namespace vorlix::analysis
