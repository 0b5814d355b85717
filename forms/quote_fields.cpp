/*
 * Finds how many decimals a bar's opening price is written with, working on its text, so trailing
 * zeros count.
 */
#include "forms/quote_fields.h"

#include "runtime/string_segment.h"
#include "toolkit/list_box.h"

#include <algorithm>

namespace vorlix {

std::int32_t OpenPriceDigits(const QuoteFields& fields, const TListBox& lines) {
    return OpenPriceDigits(fields, lines.Line(std::min(fields.firstDataLine, lines.Count() - 1)));
}

std::int32_t OpenPriceDigits(const QuoteFields& fields, std::string_view line) {
    const std::string_view open = StringSegment(line, fields.separator, fields.OpenField());
    const std::size_t mark = open.find_first_of(fields.DecimalMarks());
    const char decimalMark = mark == std::string_view::npos ? '.' : open[mark];
    // Between semicolons "1,2340" splits at its comma and gives 4; between commas "1.25" splits at
    // the point and gives 2.
    return static_cast<std::int32_t>(StringSegment(open, decimalMark, 2).size());
}

} // namespace vorlix
