#include "analysis/columns/short_exact_bar.h"

#include "runtime/short_fields.h"

#include <algorithm>
#include <array>

namespace vorlix::analysis {

#ifdef __SSE2__

namespace {

constexpr int kShortFields = 8;

// Units of a digit with 0 to 7 decimals after it.
constexpr std::array<std::int64_t, 8> kUnitsOfDigit{
    1'000'000'000, 100'000'000, 10'000'000, 1'000'000, 100'000, 10'000, 1'000, 100};

} // namespace

bool ReadShortExactBar(std::string_view line, int highField, int lowField, int volumeField,
                       ExactBar& bar, int closeField, ExactPrice* close) {
    const std::size_t length = line.size();
    const int lastField = std::max({highField, lowField, volumeField, closeField});
    if (length < 16 || lastField > kShortFields || highField == 0 || lowField == 0) {
        return false;
    }
    // Field n runs from ends[n - 1] + 1 to ends[n]: to a comma, or for the last one asked for to
    // the end of a line that lies wholly in the 64 bytes and has no comma after it.
    std::array<std::size_t, kShortFields + 1> ends;
    ends[0] = ~std::size_t{0};
    std::uint64_t commas = CommaBits(line.data(), length);
    for (int field = 1; field <= lastField; ++field) {
        if (commas != 0) {
            ends[field] = static_cast<std::size_t>(std::countr_zero(commas));
            commas &= commas - 1;
        } else if (field == lastField && length <= 64) {
            ends[field] = length;
        } else {
            return false;
        }
    }
    bool plain = true;
    const auto word = [&](int field) {
        const std::size_t begin = ends[field - 1] + 1;
        const std::size_t end = ends[field];
        plain &= end >= 8 && ShortField(begin, end);
        return plain ? FieldWord(line.data(), begin, end) : 0;
    };
    const auto price = [&](int field) {
        const std::uint64_t text = word(field);
        // A lone point is no price; every other field of digits and one point is.
        plain &= text != (kEveryByte * ('.' ^ '0')) >> 56 << 56;
        const ShortDecimalWord decimal = WithoutPoint(text);
        plain &= AllDigitValues(decimal.digits);
        return ExactPrice{DigitWordValue(decimal.digits) * kUnitsOfDigit[decimal.places]};
    };
    bar.high = price(highField);
    bar.low = lowField == highField ? bar.high : price(lowField);
    if (volumeField != 0) {
        const std::uint64_t volume = word(volumeField);
        plain &= AllDigitValues(volume);
        bar.volume = DigitWordValue(volume);
    } else {
        bar.volume = 0;
    }
    if (closeField != 0) {
        *close = price(closeField);
    }
    return plain;
}

#else

bool ReadShortExactBar(std::string_view, int, int, int, ExactBar&, int, ExactPrice*) {
    return false;
}

#endif

} // namespace vorlix::analysis
