/*
 * Reads the date of a report's line from the stamp kept for it and turns every reading other than
 * Read into an error that carries the line's number.
 */
#include "analysis/breadth/line_time.h"

#include "runtime/errors.h"

namespace vorlix::analysis {

BarTime RequiredLineTime(const ColumnReport& report, int line) {
    const BarStamp stamp = report.stamps.Of(line);
    BarTime time;
    const TimeReading reading = ReadBarTime(stamp.date, stamp.time, report.dateOrder, time);
    if (reading != TimeReading::Read) {
        EConvertError error(NeededDateMessage(reading, stamp.date));
        error.SetLine(line);
        throw error;
    }
    return time;
}

// Empty text is tested first, so the reading matters only when the line had some date text to
// complain about.
std::string NeededDateMessage(TimeReading reading, std::string_view dateText) {
    return dateText.empty() ? std::string("the line has no date, which bars need to be set side "
                                          "by side; --fields date=N names its column")
                            : UnreadableDateMessage(reading, dateText);
}

} // namespace vorlix::analysis
