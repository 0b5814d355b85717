#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorlix::analysis {

// A price as an exact decimal: a whole number of billionths, so no binary rounding decides
// which box a price on a box line falls in. Prices are never negative.
struct ExactPrice {
    static constexpr int kDecimals = 9;
    static constexpr std::int64_t kOne = 1'000'000'000;
    // Beyond every price read, with room to add a box to any of them.
    static constexpr std::int64_t kLargestUnits = std::int64_t{1} << 62;

    std::int64_t units = 0;

    friend auto operator<=>(ExactPrice, ExactPrice) = default;
};

// Digits with at most one decimal mark and at most nine decimals ("105.591", "100", "0.0005",
// "7."); nullopt for anything else, the empty text, or a value beyond about nine billion. Any
// character of decimalMarks is the decimal mark: files separated by tabs or semicolons may write
// "1,0852".
std::optional<ExactPrice> ReadExactPrice(std::string_view text,
                                         std::string_view decimalMarks = ".");

// The nearest double, as the text's own conversion gives it.
double ToDouble(ExactPrice price);

// The shortest decimal text of the price: no trailing zeros after the point, no lone point.
std::string ExactPriceText(ExactPrice price);

// Decimals the shortest text of the price has.
int DecimalsOf(ExactPrice price);

// Whether prices have at most a number of decimals, for asking it of every price of a long run:
// one multiplication where DecimalsOf divides once per digit. A whole number of units is a
// multiple of 10^k when its k lowest bits are 0 (the 2^k) and, for the odd 5^k, when its product
// with the inverse of 5^k modulo 2^64 is at most (2^64 - 1) / 5^k.
class DecimalsLimit {
public:
    // decimals from 0 to ExactPrice::kDecimals.
    explicit DecimalsLimit(int decimals);

    int Decimals() const { return decimals_; }
    bool Holds(ExactPrice price) const {
        const auto units = static_cast<std::uint64_t>(price.units);
        return (units & twosMask_) == 0 && units * fivesInverse_ <= fivesLimit_;
    }

private:
    int decimals_;
    std::uint64_t twosMask_;
    std::uint64_t fivesInverse_;
    std::uint64_t fivesLimit_;
};

// The price times ten to the power places (at most nine), as shortest decimal text: exact at
// any size.
std::string ShiftedText(ExactPrice price, int places);

// The price divided by ten to the power places (at most nine), or nullopt when that needs more than
// nine decimals.
std::optional<ExactPrice> Shifted(ExactPrice price, int places);

} // namespace vorlix::analysis
