#pragma once

#include <cstdint>
#include <string_view>

namespace vorlix {

class TListBox;

// Where the fields the column builder reads stand in a quote line. Field numbers count from 1;
// 0 means the line has no such field. The defaults are the window's own layout.
struct QuoteFields {
    char separator = ',';
    int open = 3;
    int high = 4;
    int low = 5;
    int close = 0; // read only in place of a missing open, high or low
    int volume = 7;
    // The list index of the first line that holds a bar: 1 below a header. Price decimals come
    // from its open.
    int firstDataLine = 0;

    bool operator==(const QuoteFields&) const = default;

    // The window's layout: the one the single-pass reading of a line is made for.
    bool IsWindowLayout() const {
        return separator == ',' && open == 3 && high == 4 && low == 5 && volume == 7;
    }
    // Where the open is read: the close when the line has no open.
    int OpenField() const { return open != 0 ? open : close; }
    // Where a price's decimals begin: with commas between fields the point alone marks them;
    // between tabs or semicolons a comma does too.
    std::string_view DecimalMarks() const { return separator == ',' ? "." : ".,"; }
};

// The decimals of the opening price of the first data line of lines, selected or not: the
// characters after its first decimal mark, up to a second one. Prices print with as many.
std::int32_t OpenPriceDigits(const QuoteFields& fields, const TListBox& lines);
// The decimals of the open of line, the file's first data line.
std::int32_t OpenPriceDigits(const QuoteFields& fields, std::string_view line);

} // namespace vorlix
