#include "analysis/columns/exact_price.h"

#include "runtime/exact_decimal.h"
#include "runtime/float_text.h"
#include "runtime/int_text.h"

namespace vorlix::analysis {

namespace {

// Keeps a box's price, and the price one box beyond it, well inside the 64-bit range.
constexpr std::int64_t kLargestUnits = std::int64_t{1} << 62;

} // namespace

std::optional<ExactPrice> ReadExactPrice(std::string_view text) {
    std::int64_t units = 0;
    int decimals = -1; // -1 until the point
    bool anyDigit = false;
    for (const char c : text) {
        if (c == '.') {
            if (decimals >= 0) {
                return std::nullopt;
            }
            decimals = 0;
            continue;
        }
        if (c < '0' || c > '9' || decimals == ExactPrice::kDecimals) {
            return std::nullopt;
        }
        if (units > (kLargestUnits - 9) / 10) {
            return std::nullopt;
        }
        units = units * 10 + (c - '0');
        anyDigit = true;
        decimals += decimals >= 0 ? 1 : 0;
    }
    if (!anyDigit) {
        return std::nullopt;
    }
    for (int place = decimals < 0 ? 0 : decimals; place < ExactPrice::kDecimals; ++place) {
        if (units > kLargestUnits / 10) {
            return std::nullopt;
        }
        units *= 10;
    }
    return ExactPrice{units};
}

double ToDouble(ExactPrice price) {
    const auto units = static_cast<std::uint64_t>(price.units);
    if (units < kExactDecimalDigits) {
        return ExactShortDecimal(units, ExactPrice::kDecimals);
    }
    return StrToFloat(ExactPriceText(price));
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
    std::int64_t divisor = 1;
    for (int place = 0; place < places; ++place) {
        divisor *= 10;
    }
    if (price.units % divisor != 0) {
        return std::nullopt;
    }
    return ExactPrice{price.units / divisor};
}

} // namespace vorlix::analysis
