/*
 * Appends a TAB-separated line for each signal dated at or after a limit, marked with the file's
 * name so that several files can share one text. The date is read before the filter, so an
 * unreadable one raises even for a signal that might have been left out, and lines already
 * appended stay in out.
 */
#include "analysis/writers/watch_list.h"

#include "analysis/breadth/line_time.h"
#include "analysis/writers/signal_table.h"

namespace vorlix::analysis {

namespace {

// A bar without a time stands for its whole day, so a limit within that day takes it in.
bool DatedSince(const BarTime& time, const BarTime& since) {
    if (time.hasTime) {
        return time.Key() >= since.Key();
    }
    // Drops the limit's time: with a limit of 2024-03-12 17:02, a bar dated just 2024-03-12
    // passes, while one stamped 16:59 that day does not.
    const BarTime sinceDay{.year = since.year, .month = since.month, .day = since.day};
    return time.Key() >= sinceDay.Key();
}

} // namespace

void AppendWatchList(std::string& out, std::string_view file, const ColumnReport& report,
                     const ChartSignals& found, const BarTime& since) {
    for (const Signal& signal : found.signals) {
        const BarTime time = RequiredLineTime(report, SignalLine(report, signal));
        if (!DatedSince(time, since)) {
            continue;
        }
        std::string stamp;
        AppendIsoTime(stamp, time);
        // Turning the space into a TAB splits "2024-03-12 17:02" into DATE and TIME; a stamp
        // without one is a date alone.
        const std::size_t space = stamp.find(' ');
        out += file;
        out += '\t';
        if (space == std::string::npos) {
            out += stamp;
            out += "\t-";
        } else {
            stamp[space] = '\t';
            out += stamp;
        }
        out += '\t';
        out += SignalName(signal.kind);
        out += '\t';
        out += SignalPriceText(report, signal.box);
        out += '\t';
        out += signal.objective ? SignalPriceText(report, *signal.objective) : "-";
        out += '\t';
        out += signal.horizontal ? SignalPriceText(report, *signal.horizontal) : "-";
        out += '\n';
    }
}

} // namespace vorlix::analysis
