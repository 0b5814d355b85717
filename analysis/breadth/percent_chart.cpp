/*
 * Builds a chart report from the percent series by treating each day as a bar whose high and low
 * are both that day's percent. The stamps and settings are in the report before the column builder
 * gets it, and the bars are then added in date order. Both loops number the days from 1, so a
 * bar's line finds the stamp of its own day.
 */
#include "analysis/breadth/percent_chart.h"

#include "analysis/columns/box_grid.h"
#include "analysis/columns/textbook_columns.h"
#include "analysis/quotes/day_number.h"

#include <string>

namespace vorlix::analysis {

namespace {

// The zero that pads a month or day is part of the separator, so 3 January 2005 becomes
// "2005.01.03".
std::string DottedDate(std::int32_t day) {
    const CivilDate date = DateOfDayNumber(day);
    std::string text = std::to_string(date.year);
    for (const int part : {date.month, date.day}) {
        text += part < 10 ? ".0" : ".";
        text += std::to_string(part);
    }
    return text;
}

} // namespace

PercentChart::PercentChart(std::span<const BreadthDay> series) {
    int dayLine = 0;
    for (const BreadthDay& day : series) {
        report_.stamps.Keep(++dayLine, {DottedDate(day.day), {}});
    }
    if (series.empty()) {
        return;
    }
    report_.settings = ColumnSettings{.method = ColumnMethod::Close,
                                      .cellSize = kBox * 10'000,
                                      .boxSize = kBox,
                                      .reversal = kReversal,
                                      .priceDigits = 1,
                                      .firstLine = 1,
                                      .lastLine = static_cast<int>(series.size())};
    const BoxGrid grid(ExactPrice{kBox * ExactPrice::kOne});
    TextbookColumns columns(grid, kReversal, report_);
    int line = 0;
    for (const BreadthDay& day : series) {
        // Tenths of a percent in billionths.
        const ExactPrice percent{day.PercentTenths() * (ExactPrice::kOne / 10)};
        columns.Add({.high = percent, .low = percent, .volume = 0, .line = ++line});
    }
}

} // namespace vorlix::analysis
