/*
 * Reduces one file's chart to the days it has bars on and the buy-or-sell state its signals leave
 * at the end of a day. ReadFileBreadth walks the data lines first, which settles that they are in
 * date order, and only then dates the signals through their lines.
 */
#include "analysis/breadth/file_breadth.h"

#include "analysis/breadth/line_time.h"
#include "analysis/quotes/day_number.h"
#include "runtime/errors.h"

namespace vorlix::analysis {

namespace {

std::int32_t LineDay(const ColumnReport& report, int line) {
    const BarTime time = RequiredLineTime(report, line);
    return DayNumber({time.year, time.month, time.day});
}

} // namespace

FileBreadth ReadFileBreadth(const ColumnReport& report, const ChartSignals& found) {
    FileBreadth breadth;
    if (!report.settings) {
        return breadth;
    }
    std::int64_t previousKey = 0;
    for (int line = report.settings->firstLine; line <= report.settings->lastLine; ++line) {
        const BarTime time = RequiredLineTime(report, line);
        if (time.Key() < previousKey) {
            EConvertError error("the line is dated before the line above it; bars must be in "
                                "date order to be set beside other files'");
            error.SetLine(line);
            throw error;
        }
        // Equal keys pass the test above, so several bars may share one date and time.
        previousKey = time.Key();
        const std::int32_t day = DayNumber({time.year, time.month, time.day});
        if (breadth.days.empty() || breadth.days.back() != day) {
            breadth.days.push_back(day);
        }
    }
    for (const Signal& signal : found.signals) {
        const bool buy = IsBuy(signal.kind);
        if (!buy && !IsSell(signal.kind)) {
            continue;
        }
        const std::int32_t day = LineDay(report, SignalLine(report, signal));
        // A later signal of the same day replaces the earlier: a buy followed by a sell leaves one
        // state, not on buy. Only the last state is compared, so this relies on signals of one day
        // being adjacent.
        if (!breadth.states.empty() && breadth.states.back().day == day) {
            breadth.states.back().onBuy = buy;
        } else {
            breadth.states.push_back({day, buy});
        }
    }
    return breadth;
}

} // namespace vorlix::analysis
