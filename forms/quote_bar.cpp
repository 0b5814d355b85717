#include "forms/quote_bar.h"

#include "runtime/exact_decimal.h"
#include "runtime/int_text.h"
#include "runtime/short_fields.h"
#include "runtime/str_to_real.h"
#include "runtime/string_segment.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <span>

namespace vorlix {

namespace {

QuoteBar ReadWindowLayout(std::string_view line, const TFormatSettings& settings) {
    std::array<std::string_view, 7> fields;
    SplitSegments(line, ',', fields);
    QuoteBar bar{};
    bar.high = StrToReal(fields[3], settings);
    bar.low = StrToReal(fields[4], settings);
    bar.volume = StrToInt(fields[6]);
    return bar;
}

// Layouts whose fields all lie among the first few are cut in one pass; a field further on is
// looked for on its own, so a line of thousands of fields needs no table of them all.
constexpr int kFieldsCutAtOnce = 16;

// The fields a bar is read from: open, high, low, close and volume, empty where the layout has
// none.
struct BarFields {
    std::string_view open, high, low, close, volume;
};

BarFields CutBarFields(std::string_view line, const QuoteFields& layout, int lastField) {
    const auto pick = [](const auto& field, int n) {
        return n == 0 ? std::string_view{} : field(n);
    };
    const auto read = [&](const auto& field) {
        return BarFields{pick(field, layout.open), pick(field, layout.high),
                         pick(field, layout.low), pick(field, layout.close),
                         pick(field, layout.volume)};
    };
    if (lastField <= kFieldsCutAtOnce) {
        std::array<std::string_view, kFieldsCutAtOnce> fields;
        SplitSegments(line, layout.separator,
                      std::span(fields.data(), static_cast<std::size_t>(lastField)));
        return read([&](int n) { return fields[static_cast<std::size_t>(n - 1)]; });
    }
    return read([&](int n) { return StringSegment(line, layout.separator, n); });
}

#ifdef __SSE2__

// A price of one to eight bytes, digits and at most one point: a short decimal whose value one
// division gives exactly rounded, as StrToReal's own short cut does. Clears plain when the
// field is not of that form.
[[gnu::always_inline]] inline double ShortPrice(const char* line, std::size_t begin,
                                                std::size_t end, bool& plain) {
    const ShortDecimalWord word = WithoutPoint(FieldWord(line, begin, end));
    plain &= AllDigitValues(word.digits);
    return ExactShortDecimal(DigitWordValue(word.digits), word.places);
}

// The common quote line: fields 4 and 5 short prices, field 7 one to eight digits (within
// StrToInt's own short cut), all in the first 64 bytes.
bool ReadShortBar(std::string_view line, QuoteBar& bar) {
    const std::size_t length = line.size();
    if (length < 16) {
        return false;
    }
    std::uint64_t commas = CommaBits(line.data(), length);
    const auto next = [&commas] {
        commas &= commas - 1;
        return static_cast<std::size_t>(std::countr_zero(commas | (std::uint64_t{1} << 63)));
    };
    // The commas before fields 4 to 7; field 7 ends at a seventh comma or, for a line that lies
    // wholly in the window, at its end. A missing comma reads as 63, which leaves field 7 no
    // room in the window.
    commas &= commas - 1;
    const std::size_t highBegin = next() + 1;
    const std::size_t highEnd = next();
    const std::size_t lowEnd = next();
    const std::size_t volumeBegin = next() + 1;
    commas &= commas - 1;
    const std::size_t volumeEnd = commas != 0 ? static_cast<std::size_t>(std::countr_zero(commas))
                                  : length <= 64 ? length
                                                 : 0;
    // Each field is read as the eight bytes that end with it, which lie in the line when the
    // first field ends at least eight bytes in.
    bool plain = highEnd >= 8 && ShortField(highBegin, highEnd) &&
                 ShortField(highEnd + 1, lowEnd) && ShortField(volumeBegin, volumeEnd);
    if (!plain) {
        return false;
    }
    bar.high = ShortPrice(line.data(), highBegin, highEnd, plain);
    bar.low = ShortPrice(line.data(), highEnd + 1, lowEnd, plain);
    const std::uint64_t volume = FieldWord(line.data(), volumeBegin, volumeEnd);
    plain &= AllDigitValues(volume);
    bar.volume = static_cast<std::int32_t>(DigitWordValue(volume));
    return plain;
}

#endif

} // namespace

QuoteBarReader::QuoteBarReader(const TFormatSettings& settings, const QuoteFields& fields)
    : settings_(settings)
    , fields_(fields)
    , lastField_(std::max({fields.open, fields.high, fields.low, fields.close, fields.volume, 1}))
    , onePass_(fields.IsWindowLayout() &&
               (settings.DecimalSeparator == '.' || settings.DecimalSeparator == ',')) {}

QuoteBar QuoteBarReader::Read(std::string_view line) const {
#ifdef __SSE2__
    if (onePass_) {
        QuoteBar bar;
        if (ReadShortBar(line, bar)) {
            return bar;
        }
    }
#endif
    return ReadFieldByField(line);
}

QuoteBar QuoteBarReader::ReadFieldByField(std::string_view line) const {
    if (fields_.IsWindowLayout()) {
        return ReadWindowLayout(line, settings_);
    }
    const BarFields fields = CutBarFields(line, fields_, lastField_);
    QuoteBar bar{};
    if (fields_.high != 0 && fields_.low != 0) {
        bar.high = StrToReal(fields.high, settings_);
        bar.low = StrToReal(fields.low, settings_);
    } else {
        bar.high = StrToReal(fields.close, settings_);
        bar.low = bar.high;
    }
    bar.volume = fields_.volume == 0 ? 0 : StrToInt(fields.volume);
    return bar;
}

double QuoteBarReader::Open(std::string_view line) const {
    const BarFields fields = CutBarFields(line, fields_, lastField_);
    return StrToReal(fields_.open != 0 ? fields.open : fields.close, settings_);
}

} // namespace vorlix
