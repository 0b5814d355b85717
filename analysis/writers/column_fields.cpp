/*
 * Defines the table that drives the column output: each entry pairs a name and a text flag with a
 * function that appends the value. Writers loop over the table, so header names, json keys and
 * values stay in step without a second list.
 */
#include "analysis/writers/column_fields.h"

#include "analysis/writers/report_text.h"
#include "runtime/int_text.h"

namespace vorlix::analysis {

namespace {

// Without settings there is no decimal count to follow, so prices fall back to 0 decimals.
int PriceDigits(const ColumnReport& report) {
    return report.settings ? report.settings->priceDigits : 0;
}

} // namespace

// The order here is the order of the output, so moving an entry moves its header name and its
// value together. The lambdas capture nothing, which lets them convert to the plain function
// pointers of ColumnField; whatever they need must come through the report and the column.
const std::array<ColumnField, 10> kColumnFields{{
    {"column", false,
     [](std::string& out, const ColumnReport&, const ReportColumn& column) {
         out += IntToStr(column.number);
     }},
    {"mark", true,
     [](std::string& out, const ColumnReport&, const ReportColumn& column) {
         out += column.MarkText();
     }},
    {"boxes", false,
     [](std::string& out, const ColumnReport&, const ReportColumn& column) {
         out += IntToStr(column.boxes);
     }},
    {"high", false,
     [](std::string& out, const ColumnReport& report, const ReportColumn& column) {
         AppendPrice(out, column.high, PriceDigits(report));
     }},
    {"low", false,
     [](std::string& out, const ColumnReport& report, const ReportColumn& column) {
         AppendPrice(out, column.low, PriceDigits(report));
     }},
    {"first_line", false,
     [](std::string& out, const ColumnReport&, const ReportColumn& column) {
         out += IntToStr(column.firstLine);
     }},
    {"last_line", false,
     [](std::string& out, const ColumnReport&, const ReportColumn& column) {
         out += IntToStr(column.lastLine);
     }},
    {"first_date", true,
     [](std::string& out, const ColumnReport& report, const ReportColumn& column) {
         // A column holds line numbers, not dates, so the text is looked up in the report by line.
         // It goes out unescaped; quoting is left to the writer.
         out += LineStampText(report, column.firstLine);
     }},
    {"last_date", true,
     [](std::string& out, const ColumnReport& report, const ReportColumn& column) {
         out += LineStampText(report, column.lastLine);
     }},
    {"avg_volume", false,
     [](std::string& out, const ColumnReport&, const ReportColumn& column) {
         AppendAverageVolume(out, column);
     }},
}};

} // namespace vorlix::analysis
