/*
 * Turns each signal into one TAB-separated line, taking date and time from its data line and the
 * price from its box level. The watch list uses the same price text, so a change to it alters both
 * outputs.
 */
#include "analysis/writers/signal_table.h"

#include "runtime/float_text.h"
#include "runtime/int_text.h"
#include "runtime/string_segment.h"

#include <string>

namespace vorlix::analysis {

// Dereferences report.settings unchecked, so the report must hold settings. The decimal mark
// follows settings.format, where the csv and json prices always have a point.
std::string SignalPriceText(const ColumnReport& report, std::int64_t box) {
    const ColumnSettings& settings = *report.settings;
    return FloatToStrF(report.LevelPrice(box), ffFixed, 8, settings.priceDigits, settings.format);
}

void WriteSignalTable(std::ostream& out, const ColumnReport& report, const ChartSignals& found) {
    if (found.signals.empty()) {
        return;
    }
    // Signals come only from columns, which only a computation that started builds.
    const auto price = [&report](std::int64_t box) { return SignalPriceText(report, box); };
    // The assignment at the top of the loop restarts the text, so one string serves every signal.
    std::string line;
    for (const Signal& signal : found.signals) {
        const int signalLine = SignalLine(report, signal);
        const BarStamp stamp = report.stamps.Of(signalLine);
        line = IntToStr(signal.column);
        line += '\t';
        line += IntToStr(signalLine);
        line += '\t';
        line += stamp.date;
        line += '\t';
        line += stamp.time;
        line += '\t';
        line += SignalName(signal.kind);
        line += '\t';
        line += price(signal.box);
        line += '\t';
        line += signal.objective ? price(*signal.objective) : "-";
        line += '\t';
        line += signal.horizontal ? price(*signal.horizontal) : "-";
        line += '\n';
        out << line;
    }
}

} // namespace vorlix::analysis
