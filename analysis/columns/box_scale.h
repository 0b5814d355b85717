#pragma once

#include "analysis/columns/exact_price.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorlix::analysis {

enum class ScaleKind {
    Fixed,       // one box, from --box or --cell
    Traditional, // the box grows with the price by the classic table
    Percent,     // logarithmic boxes of a percentage
    Atr,         // one box: the average true range at the last bar
};

// How the textbook methods choose their boxes.
struct BoxScale {
    static constexpr std::int32_t kLongestAtr = 10'000;

    ScaleKind kind = ScaleKind::Fixed;
    ExactPrice percent;        // percent:P
    std::int32_t atrBars = 20; // atr:N

    // As --scale writes it: "fixed", "traditional", "percent:2.5", "atr:20".
    std::string Name() const;
};

// "fixed", "traditional", "percent:P" with P a decimal above 0, "atr" or "atr:N" with N from 1
// to BoxScale::kLongestAtr; nullopt for anything else.
std::optional<BoxScale> ParseBoxScale(std::string_view text);

} // namespace vorlix::analysis
