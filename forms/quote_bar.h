#pragma once

#include "forms/quote_fields.h"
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
// common line of the window's layout (plain prices and volume within its first 64 bytes) in one
// pass. A missing volume reads as 0; a missing high or low as the close.
class QuoteBarReader {
public:
    explicit QuoteBarReader(const TFormatSettings& settings, const QuoteFields& fields = {});
    QuoteBar Read(std::string_view line) const;
    // The opening price of the line: its close where it has no open.
    double Open(std::string_view line) const;

    const QuoteFields& Fields() const { return fields_; }

private:
    QuoteBar ReadFieldByField(std::string_view line) const;

    TFormatSettings settings_;
    QuoteFields fields_;
    int lastField_;
    bool onePass_;
};

} // namespace vorlix
