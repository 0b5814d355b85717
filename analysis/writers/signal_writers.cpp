/*
 * Writes signals as csv or json through the shared record writers. Both formats take names and
 * quoting from one field table, and WriteRecords has FillSignalValues refill a single array of
 * values for each signal. The json path also puts the trend into the head and has to finish the
 * document itself.
 */
#include "analysis/writers/signal_writers.h"

#include "analysis/columns/bar_stamp.h"
#include "analysis/writers/record_writers.h"
#include "analysis/writers/report_text.h"
#include "runtime/int_text.h"

#include <array>
#include <string>

namespace vorlix::analysis {

namespace {

// A signal's fields, in the order of the csv header.
constexpr std::array<RecordField, 8> kSignalFields{{
    {"column", false},
    {"line", false},
    {"date", true},
    {"time", true},
    {"name", true},
    {"price", false},
    {"objective", false},
    {"horizontal_objective", false},
}};

using SignalValues = std::array<RecordValue, kSignalFields.size()>;

// The indexes follow the order of kSignalFields, so the two must change together. WriteRecords
// hands the values over emptied and marked present, which is why this only appends.
void FillSignalValues(std::span<RecordValue> values, const ColumnReport& report,
                      const Signal& signal) {
    // Reached only when there is a signal, so a report without settings can still be written as
    // long as it has none.
    const ColumnSettings& settings = *report.settings;
    const int line = SignalLine(report, signal);
    const DateTimeTexts stamp = LineDateTime(report, line);
    AppendIntToStr(values[0].text, signal.column);
    AppendIntToStr(values[1].text, line);
    values[2].text += stamp.date;
    values[3].text += stamp.time;
    values[4].text += SignalName(signal.kind);
    AppendPrice(values[5].text, report.LevelPrice(signal.box), settings.priceDigits);
    // Without an objective the text stays empty, giving an empty csv field or a json null.
    values[6].present = signal.objective.has_value();
    if (signal.objective) {
        AppendPrice(values[6].text, report.LevelPrice(*signal.objective), settings.priceDigits);
    }
    values[7].present = signal.horizontal.has_value();
    if (signal.horizontal) {
        AppendPrice(values[7].text, report.LevelPrice(*signal.horizontal), settings.priceDigits);
    }
}

// The quotes belong to the result, as it enters the head as raw json; no trend gives a bare null.
std::string_view TrendJson(Trend trend) {
    switch (trend) {
    case Trend::Up:
        return "\"up\"";
    case Trend::Down:
        return "\"down\"";
    case Trend::None:
        break;
    }
    return "null";
}

} // namespace

void WriteSignalsCsv(std::ostream& out, const ColumnReport& report, const ChartSignals& found) {
    CsvRecordWriter writer(out, kSignalFields);
    SignalValues values;
    WriteRecords(writer, found.signals, values,
                 [&](auto row, const Signal& signal) { FillSignalValues(row, report, signal); });
}

void WriteSignalsJson(std::ostream& out, const ColumnReport& report, const ChartSignals& found) {
    // This text ends after the comma behind "settings", so "trend" can follow directly.
    std::string head = ReportJsonHead(report.settings);
    head += "\n  \"trend\": ";
    head += TrendJson(found.trend);
    head += ",\n  \"signals\": ";
    JsonRecordWriter writer(out, kSignalFields, head, "  ");
    SignalValues values;
    WriteRecords(writer, found.signals, values,
                 [&](auto row, const Signal& signal) { FillSignalValues(row, report, signal); });
    writer.Finish("\n}\n");
}

} // namespace vorlix::analysis
