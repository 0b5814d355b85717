#pragma once

#include "runtime/format_settings.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vorlix {

// A row of the detail list, one per column: the level of the column's last box, printed as
// prices are, its boxes, its mark and its average volume per box, as "level|boxes|mark|volume".
// Parsed, the fields are views into the row, each exactly as StringSegment gives it, and every
// reader converts the text its own way.
struct DetailRow {
    std::string_view level;
    std::string_view boxes;
    std::string_view mark;
    std::string_view volume;

    static DetailRow Parse(std::string_view row);
    // The level alone, as Parse gives it: for reading the levels of many rows.
    static std::string_view Level(std::string_view row);
    // Appends the row of a column to text.
    static void Append(std::string& text, double level, int priceDigits, std::int64_t boxes,
                       char mark, std::int64_t volumePerBox, const TFormatSettings& settings);
};

// Appends the row of the column list for a column of boxes (at least one) and the volume sum
// of the bars that moved it: "<boxes><mark>", and with showVolume " - объём<average per box>".
void AppendColumnRow(std::string& row, std::int64_t boxes, std::int64_t volume, char mark,
                     bool showVolume, const TFormatSettings& settings);

// A price as the program prints it: fixed, eight significant digits, priceDigits decimals.
std::string PriceText(double price, int priceDigits, const TFormatSettings& settings);
void AppendPriceText(std::string& text, double price, int priceDigits,
                     const TFormatSettings& settings);

} // namespace vorlix
