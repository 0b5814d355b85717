/*
 * Builds the one-line text that describes a chart column, and the price text of a single level.
 * Both print level prices through the same helper with the report's own number of digits, so a
 * level reads the same in either. The description is appended piece by piece to one string, with
 * the column's signals added last when signals are supplied.
 */
#include "analysis/scene/column_description.h"

#include "analysis/columns/bar_stamp.h"
#include "analysis/writers/report_text.h"
#include "runtime/int_text.h"

#include <algorithm>

namespace vorlix::analysis {

namespace {

void AppendLevelPrice(std::string& out, const ColumnReport& report, std::int64_t level) {
    AppendPrice(out, report.LevelPrice(level), report.settings->priceDigits);
}

void AppendSignals(std::string& out, const ColumnReport& report, const ChartSignals& found,
                   int column) {
    // Signals come in the order of their columns.
    const auto before = [column](const Signal& signal) { return signal.column < column; };
    const auto within = [column](const Signal& signal) { return signal.column <= column; };
    // Two binary searches cut out the column's signals, which works only while the list is sorted
    // by column. For signals in columns 2, 5, 5 and 9, column 5 gives the second and third; a
    // column without signals gives an empty range and adds no text.
    const auto first = std::partition_point(found.signals.begin(), found.signals.end(), before);
    const auto last = std::partition_point(first, found.signals.end(), within);
    for (auto signal = first; signal != last; ++signal) {
        out += "; ";
        out += SignalName(signal->kind);
        out += " at ";
        AppendLevelPrice(out, report, signal->box);
        // Tests whether an objective is present, not its value, so a level number of 0 is still
        // printed.
        if (signal->objective) {
            out += ", objective ";
            AppendLevelPrice(out, report, *signal->objective);
        }
        if (signal->horizontal) {
            out += ", horizontal count ";
            AppendLevelPrice(out, report, *signal->horizontal);
        }
    }
}

} // namespace

std::string LevelPriceText(const ColumnReport& report, std::int64_t level) {
    std::string text;
    AppendLevelPrice(text, report, level);
    return text;
}

std::string ColumnDescription(const ColumnReport& report, const ChartSignals* signals, int column) {
    // The checked access matters for a column of 0, whose index wraps round to a huge unsigned
    // number and is refused instead of reading before the first column.
    const ReportColumn& described = report.columns.at(static_cast<std::size_t>(column - 1));
    const int digits = report.settings->priceDigits;
    std::string text;
    // Room for a usual description in one allocation; a longer one still grows as needed.
    text.reserve(256);
    text += "column ";
    AppendIntToStr(text, column);
    text += ": ";
    text += described.MarkText();
    text += ", ";
    AppendIntToStr(text, described.boxes);
    text += described.boxes == 1 ? " box, high " : " boxes, high ";
    AppendPrice(text, described.high, digits);
    text += ", low ";
    AppendPrice(text, described.low, digits);
    text += "; lines ";
    AppendIntToStr(text, described.firstLine);
    text += "\xE2\x80\x93";
    AppendIntToStr(text, described.lastLine);
    text += ", ";
    AppendStampText(text, report.stamps.Of(described.firstLine));
    text += " \xE2\x80\x93 ";
    AppendStampText(text, report.stamps.Of(described.lastLine));
    text += "; average volume ";
    AppendAverageVolume(text, described);
    text += " a box";
    if (signals != nullptr) {
        AppendSignals(text, report, *signals, column);
    }
    return text;
}

} // namespace vorlix::analysis
