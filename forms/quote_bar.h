#pragma once

#include "runtime/format_settings.h"

#include <cstdint>
#include <string_view>

namespace vorlix {

// What the column builder takes from a quote line: fields 4 and 5 read with StrToReal and
// field 7 with StrToInt.
struct QuoteBar {
    double high;
    double low;
    std::int32_t volume;
};

// Reads quote lines with the results and errors of the field-by-field conversions, but the
// common line (plain prices and volume within its first 64 bytes) in one pass.
class QuoteBarReader {
public:
    explicit QuoteBarReader(const TFormatSettings& settings);
    QuoteBar Read(std::string_view line) const;

private:
    TFormatSettings settings_;
    bool pointOrCommaSeparator_;
};

} // namespace vorlix
