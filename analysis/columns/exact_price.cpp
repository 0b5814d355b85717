#include "analysis/columns/exact_price.h"

#include "runtime/exact_decimal.h"
#include "runtime/float_text.h"
#include "runtime/int_text.h"

namespace vorlix::analysis {

namespace {

// Keeps a box's price, and the price one box beyond it, well inside the 64-bit range.
constexpr auto kLargestUnits = static_cast<std::uint64_t>(ExactPrice::kLargestUnits);

constexpr std::uint64_t kPowersOfTen[ExactPrice::kDecimals + 1] = {
    1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000, 100'000'000, 1'000'000'000};

// A compare per mark: a search call would cost more than the price's digits.
bool IsDecimalMark(char c, std::string_view marks) {
    for (const char mark : marks) {
        if (c == mark) {
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<ExactPrice> ReadExactPrice(std::string_view text, std::string_view decimalMarks) {
    // Up to 18 digits cannot overflow the 64-bit sum; more would pass the largest price anyway.
    constexpr std::size_t kMostDigits = 18;
    std::uint64_t digits = 0;
    std::size_t count = 0;
    std::size_t point = text.size();
    for (std::size_t at = 0; at < text.size(); ++at) {
        const unsigned digit = static_cast<unsigned char>(text[at]) - unsigned{'0'};
        if (digit < 10) {
            digits = digits * 10 + digit;
            ++count;
        } else if (point == text.size() && IsDecimalMark(text[at], decimalMarks)) {
            point = at;
        } else {
            return std::nullopt;
        }
    }
    const std::size_t decimals = point == text.size() ? 0 : text.size() - point - 1;
    if (count == 0 || count > kMostDigits || decimals > ExactPrice::kDecimals) {
        return std::nullopt;
    }
    const std::uint64_t scale = kPowersOfTen[ExactPrice::kDecimals - decimals];
    if (digits > kLargestUnits / scale) {
        return std::nullopt;
    }
    return ExactPrice{static_cast<std::int64_t>(digits * scale)};
}

double ToDouble(ExactPrice price) {
    const auto units = static_cast<std::uint64_t>(price.units);
    if (units < kExactDecimalDigits) {
        return ExactShortDecimal(units, ExactPrice::kDecimals);
    }
    return StrToFloat(ExactPriceText(price), TFormatSettings{'.'});
}

std::string ExactPriceText(ExactPrice price) {
    std::string text = IntToStr(price.units / ExactPrice::kOne);
    const std::int64_t fraction = price.units % ExactPrice::kOne;
    if (fraction != 0) {
        // The fraction's digits, leading zeros kept by the one in front of them.
        std::string digits = IntToStr(fraction + ExactPrice::kOne).substr(1);
        digits.erase(digits.find_last_not_of('0') + 1);
        text += '.';
        text += digits;
    }
    return text;
}

int DecimalsOf(ExactPrice price) {
    std::int64_t fraction = price.units % ExactPrice::kOne;
    int decimals = ExactPrice::kDecimals;
    while (decimals > 0 && fraction % 10 == 0) {
        fraction /= 10;
        --decimals;
    }
    return fraction == 0 ? 0 : decimals;
}

DecimalsLimit::DecimalsLimit(int decimals)
    : decimals_(decimals) {
    const int places = ExactPrice::kDecimals - decimals;
    std::uint64_t fives = 1;
    for (int place = 0; place < places; ++place) {
        fives *= 5;
    }
    // Newton's iteration doubles the bits of the inverse that are right, from the three that an
    // odd number is of itself.
    std::uint64_t inverse = fives;
    for (int step = 0; step < 5; ++step) {
        inverse *= 2 - fives * inverse;
    }
    twosMask_ = (std::uint64_t{1} << places) - 1;
    fivesInverse_ = inverse;
    fivesLimit_ = ~std::uint64_t{0} / fives;
}

std::string ShiftedText(ExactPrice price, int places) {
    std::string digits = IntToStr(price.units);
    // The point moves right: of the nine places, places are left over from the fraction.
    const int decimals = ExactPrice::kDecimals - places;
    if (static_cast<int>(digits.size()) <= decimals) {
        digits.insert(0, static_cast<std::size_t>(decimals + 1) - digits.size(), '0');
    }
    digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, '.');
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.back() == '.') {
        digits.pop_back();
    }
    return digits;
}

std::optional<ExactPrice> Shifted(ExactPrice price, int places) {
    const auto divisor = static_cast<std::int64_t>(kPowersOfTen[places]);
    if (price.units % divisor != 0) {
        return std::nullopt;
    }
    return ExactPrice{price.units / divisor};
}

} // namespace vorlix::analysis
