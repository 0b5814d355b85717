/*
 * Turns the prices, average volumes, plain numbers and line dates of a column report into text.
 * The number functions append to the caller's string and share one format with a point as decimal
 * mark. LineStampText gets its texts from LineDateTime, so both raise alike for a bad date.
 */
#include "analysis/writers/report_text.h"

#include "analysis/columns/bar_stamp.h"
#include "runtime/errors.h"
#include "runtime/float_text.h"

namespace vorlix::analysis {

namespace {

const TFormatSettings kPoint{'.'};

} // namespace

void AppendPrice(std::string& out, double price, int priceDigits) {
    out += FloatToStrF(price, ffFixed, 15, priceDigits, kPoint);
}

void AppendAverageVolume(std::string& out, const ReportColumn& column) {
    const long double average = static_cast<long double>(column.volume) / column.boxes;
    out += FloatToStrF(average, ffFixed, 18, 1, kPoint);
}

void AppendNumber(std::string& out, double value) {
    out += FloatToStr(value, kPoint);
}

std::string LineStampText(const ColumnReport& report, int line) {
    const DateTimeTexts texts = LineDateTime(report, line);
    return StampText({texts.date, texts.time});
}

DateTimeTexts LineDateTime(const ColumnReport& report, int line) {
    const BarStamp stamp = report.stamps.Of(line);
    try {
        return ScriptDateTime(stamp.date, stamp.time, report.dateOrder);
    } catch (Exception& error) {
        // The conversion is given only the texts, so the line is added here; rethrowing passes on
        // the same exception object with it.
        error.SetLine(line);
        throw;
    }
}

} // namespace vorlix::analysis
