/*
 * Builds and reads the delimited text rows of the detail list, and builds the column list's rows.
 * Both PriceText and DetailRow::Append go through AppendPriceText, so a level in a row reads
 * exactly as the same price printed alone.
 */
#include "forms/detail_row.h"

#include "runtime/float_text.h"
#include "runtime/int_text.h"
#include "runtime/string_segment.h"

#include <array>

namespace vorlix {

namespace {

constexpr char kFieldDelimiter = '|';

} // namespace

DetailRow DetailRow::Parse(std::string_view row) {
    std::array<std::string_view, 4> fields;
    // A short row leaves its missing fields empty, and text past a fourth delimiter is dropped.
    SplitSegments(row, kFieldDelimiter, fields);
    return {fields[0], fields[1], fields[2], fields[3]};
}

std::string_view DetailRow::Level(std::string_view row) {
    // Without a delimiter, find returns npos and substr keeps the whole row, matching Parse's
    // first field.
    return row.substr(0, row.find(kFieldDelimiter));
}

void DetailRow::Append(std::string& text, double level, int priceDigits, std::int64_t boxes,
                       char mark, std::int64_t volumePerBox, const TFormatSettings& settings) {
    AppendPriceText(text, level, priceDigits, settings);
    text += kFieldDelimiter;
    AppendIntToStr(text, boxes);
    const char markField[] = {kFieldDelimiter, mark, kFieldDelimiter};
    // The array has no terminating zero, so its size is passed.
    text.append(markField, sizeof markField);
    AppendIntToStr(text, volumePerBox);
}

void AppendColumnRow(std::string& row, std::int64_t boxes, std::int64_t volume, char mark,
                     bool showVolume, const TFormatSettings& settings) {
    AppendIntToStr(row, boxes);
    row += mark;
    if (showVolume) {
        // Integer division would lose the fraction: volume 10 over 4 boxes gives 2.5.
        const long double average = static_cast<long double>(volume) / boxes;
        row += " - объём";
        AppendFloatToStrF(row, average, ffFixed, 4, 1, settings);
    }
}

std::string PriceText(double price, int priceDigits, const TFormatSettings& settings) {
    std::string text;
    AppendPriceText(text, price, priceDigits, settings);
    return text;
}

void AppendPriceText(std::string& text, double price, int priceDigits,
                     const TFormatSettings& settings) {
    AppendFloatToStrF(text, price, ffFixed, 8, priceDigits, settings);
}

} // namespace vorlix
