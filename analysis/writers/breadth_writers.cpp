/*
 * Writes a series of daily breadth figures as a TAB-separated table, as csv or as json. The table
 * is put together here by hand, while csv and json share one field list and one fill function and
 * leave the layout to the record writers. All three use the same day and percent helpers, so they
 * differ in layout and decimal mark but not in the figures.
 */
#include "analysis/writers/breadth_writers.h"

#include "analysis/quotes/bar_time.h"
#include "analysis/quotes/day_number.h"
#include "analysis/writers/record_writers.h"
#include "runtime/int_text.h"

#include <array>

namespace vorlix::analysis {

namespace {

constexpr std::array<RecordField, 4> kBreadthFields{{
    {"date", true},
    {"files", false},
    {"on_buy", false},
    {"percent", false},
}};

using BreadthValues = std::array<RecordValue, kBreadthFields.size()>;

// The indexes follow the order of kBreadthFields, so a field moved there must move here too.
// Values are appended, so each text has to be empty on entry. The percent takes a fixed point
// because csv and json do not follow the locale.
void FillBreadthValues(std::span<RecordValue> values, const BreadthDay& day) {
    AppendDayText(values[0].text, day.day);
    AppendIntToStr(values[1].text, day.files);
    AppendIntToStr(values[2].text, day.onBuy);
    AppendPercentText(values[3].text, day, '.');
}

} // namespace

void AppendDayText(std::string& out, std::int32_t day) {
    const CivilDate date = DateOfDayNumber(day);
    AppendIsoTime(out, BarTime{.year = date.year, .month = date.month, .day = date.day});
}

// Works on whole tenths, so no floating-point rounding or locale comes in: 333 gives 33, the mark
// and 3; 1000 gives 100.0; 5 gives 0.5. The tenths must not be negative, or the last character
// would not be a digit.
void AppendPercentText(std::string& out, const BreadthDay& day, char decimalMark) {
    const std::int64_t tenths = day.PercentTenths();
    AppendIntToStr(out, tenths / 10);
    out += decimalMark;
    out += static_cast<char>('0' + tenths % 10);
}

void WriteBreadthTable(std::ostream& out, std::span<const BreadthDay> series, char decimalMark) {
    std::string text;
    for (const BreadthDay& day : series) {
        AppendDayText(text, day.day);
        text += '\t';
        AppendIntToStr(text, day.files);
        text += '\t';
        AppendIntToStr(text, day.onBuy);
        text += '\t';
        AppendPercentText(text, day, decimalMark);
        text += '\n';
    }
    // The whole table is collected first and sent in one write; no header line precedes it.
    out << text;
}

void WriteBreadthCsv(std::ostream& out, std::span<const BreadthDay> series) {
    CsvRecordWriter writer(out, kBreadthFields);
    BreadthValues values;
    WriteRecords(writer, series, values, FillBreadthValues);
}

void WriteBreadthJson(std::ostream& out, std::span<const BreadthDay> series) {
    JsonRecordWriter writer(out, kBreadthFields, "", "");
    BreadthValues values;
    WriteRecords(writer, series, values, FillBreadthValues);
    // Must come after the records, since it writes the bracket that closes the array.
    writer.Finish("\n");
}

} // namespace vorlix::analysis
