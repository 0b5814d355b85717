/*
 * Writes a report's columns as csv or json through the shared record writers. Both outputs use one
 * field list and one fill function, so they carry the same values in the same order. WriteRecords
 * takes the columns and a callback that fills a reusable row for each; json also needs a head
 * before the records and a tail after them.
 */
#include "analysis/writers/columns_writers.h"

#include "analysis/writers/record_writers.h"
#include "analysis/writers/report_text.h"
#include "runtime/int_text.h"

#include <array>

namespace vorlix::analysis {

namespace {

// A column's fields, in the order of the csv header. Numbers always carry a point, whatever the
// locale.
constexpr std::array<RecordField, 10> kColumnFields{{
    {"column", false},
    {"mark", true},
    {"boxes", false},
    {"high", false},
    {"low", false},
    {"first_line", false},
    {"last_line", false},
    {"first_date", true},
    {"last_date", true},
    {"avg_volume", false},
}};

using ColumnValues = std::array<RecordValue, kColumnFields.size()>;

// Each index matches a position in kColumnFields, so the two must change together. The texts are
// appended to, so they have to be empty on entry. Without settings, prices get 0 decimals.
void FillColumnValues(std::span<RecordValue> values, const ColumnReport& report,
                      const ReportColumn& column) {
    const int priceDigits = report.settings ? report.settings->priceDigits : 0;
    AppendIntToStr(values[0].text, column.number);
    values[1].text += column.MarkText();
    AppendIntToStr(values[2].text, column.boxes);
    AppendPrice(values[3].text, column.high, priceDigits);
    AppendPrice(values[4].text, column.low, priceDigits);
    AppendIntToStr(values[5].text, column.firstLine);
    AppendIntToStr(values[6].text, column.lastLine);
    values[7].text += LineStampText(report, column.firstLine);
    values[8].text += LineStampText(report, column.lastLine);
    AppendAverageVolume(values[9].text, column);
}

} // namespace

void WriteColumnsCsv(std::ostream& out, const ColumnReport& report) {
    CsvRecordWriter writer(out, kColumnFields);
    ColumnValues values;
    // The callback captures the report because a column alone lacks the price decimals and the
    // date texts.
    WriteRecords(writer, report.columns, values, [&](auto row, const ReportColumn& column) {
        FillColumnValues(row, report, column);
    });
}

void WriteColumnsJson(std::ostream& out, const ColumnReport& report) {
    // ReportJsonHead ends with a comma after the settings, so the "columns" key can follow
    // directly. The joined head is a temporary, which is enough because the constructor writes it
    // out at once.
    JsonRecordWriter writer(out, kColumnFields,
                            ReportJsonHead(report.settings) + "\n  \"columns\": ", "  ");
    ColumnValues values;
    WriteRecords(writer, report.columns, values, [&](auto row, const ReportColumn& column) {
        FillColumnValues(row, report, column);
    });
    // Closes the array and then the outer object that the head opened.
    writer.Finish("\n}\n");
}

} // namespace vorlix::analysis
