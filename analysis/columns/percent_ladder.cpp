#include "analysis/columns/percent_ladder.h"

#include "runtime/errors.h"
#include "runtime/int_text.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

namespace vorlix::analysis {

namespace {

using Wide = unsigned __int128;

constexpr std::uint64_t kLimbBase = 1'000'000'000;
constexpr std::uint64_t kTenToThe18 = 1'000'000'000'000'000'000;

// A non-negative whole number in base 10^9, lowest limb first.
class Natural {
public:
    explicit Natural(std::uint64_t value) {
        do {
            limbs_.push_back(static_cast<std::uint32_t>(value % kLimbBase));
            value /= kLimbBase;
        } while (value != 0);
    }

    void Multiply(std::uint64_t factor) {
        Wide carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const Wide product = static_cast<Wide>(limb) * factor + carry;
            limb = static_cast<std::uint32_t>(product % kLimbBase);
            carry = product / kLimbBase;
        }
        while (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry % kLimbBase));
            carry /= kLimbBase;
        }
    }

    // Divides in place and returns the remainder; divisor is at most 10^18.
    std::uint64_t Divide(std::uint64_t divisor) {
        Wide remainder = 0;
        for (auto limb = limbs_.rbegin(); limb != limbs_.rend(); ++limb) {
            const Wide current = remainder * kLimbBase + *limb;
            *limb = static_cast<std::uint32_t>(current / divisor);
            remainder = current % divisor;
        }
        while (limbs_.size() > 1 && limbs_.back() == 0) {
            limbs_.pop_back();
        }
        return static_cast<std::uint64_t>(remainder);
    }

    // The value when it fits 64 bits, else nullopt.
    std::optional<std::uint64_t> Small() const {
        if (limbs_.size() > 2) {
            return std::nullopt;
        }
        return limbs_.size() == 1 ? limbs_[0] : limbs_[0] + std::uint64_t{limbs_[1]} * kLimbBase;
    }

private:
    std::vector<std::uint32_t> limbs_;
};

std::uint64_t PowerOfTen(int exponent) {
    std::uint64_t power = 1;
    for (int i = 0; i < exponent; ++i) {
        power *= 10;
    }
    return power;
}

// (1 + P/100)^k in fixed point with decimals + 36 decimals, truncated at each step, with a bound
// on how far below the true value the truncations have left it. The 36 guard digits below the
// rounding digit (two factors of 10^18) keep the truncations of k steps many orders of magnitude
// below them, so the rounding is decided exactly.
class PowerWalk {
public:
    PowerWalk(ExactPrice percent, int decimals)
        : decimals_(decimals)
        , value_(1) {
        // 1 + P/100 = (100 * 10^9 + P units) / (100 * 10^9), in lowest terms.
        const std::uint64_t denominator = 100 * static_cast<std::uint64_t>(ExactPrice::kOne);
        const std::uint64_t numerator = denominator + static_cast<std::uint64_t>(percent.units);
        const std::uint64_t common = std::gcd(numerator, denominator);
        up_ = numerator / common;
        down_ = denominator / common;
        value_.Multiply(PowerOfTen(decimals));
        value_.Multiply(kTenToThe18);
        value_.Multiply(kTenToThe18);
    }

    void StepUp() { Step(up_, down_); }
    void StepDown() { Step(down_, up_); }

    // The level in price units, rounded half away from zero to the decimals; nullopt beyond the
    // largest price. Raises EConvertError in the case the guard digits cannot decide.
    std::optional<std::int64_t> Rounded() const {
        Natural whole = value_;
        const std::uint64_t low = whole.Divide(kTenToThe18);
        const std::uint64_t high = whole.Divide(kTenToThe18);
        const Wide below = static_cast<Wide>(high) * kTenToThe18 + low;
        const Wide half = static_cast<Wide>(kTenToThe18 / 2) * kTenToThe18;
        const std::optional<std::uint64_t> digits = whole.Small();
        const std::uint64_t scale = PowerOfTen(ExactPrice::kDecimals - decimals_);
        const auto largest = static_cast<std::uint64_t>(ExactPrice::kLargestUnits);
        if (!digits || *digits >= largest / scale) {
            return std::nullopt;
        }
        bool up = below >= half;
        if (!up && !exact_ && static_cast<long double>(half - below) <= error_) {
            throw EConvertError("a level of the percentage scale lies too close to a rounding "
                                "half to be rounded");
        }
        return static_cast<std::int64_t>((*digits + (up ? 1 : 0)) * scale);
    }

private:
    void Step(std::uint64_t multiplier, std::uint64_t divisor) {
        value_.Multiply(multiplier);
        exact_ = value_.Divide(divisor) == 0 && exact_;
        error_ =
            error_ * static_cast<long double>(multiplier) / static_cast<long double>(divisor) + 1;
    }

    int decimals_;
    std::uint64_t up_ = 1;
    std::uint64_t down_ = 1;
    Natural value_;
    bool exact_ = true;
    long double error_ = 0; // in units of the last fixed-point digit
};

[[noreturn]] void TooSmall(ExactPrice percent, int decimals, std::int64_t units) {
    throw EConvertError("--scale percent:" + ExactPriceText(percent) +
                        ": the box is too small for the prices' " + IntToStr(decimals) +
                        (decimals == 1 ? " decimal" : " decimals") + ": two levels round to " +
                        ExactPriceText(ExactPrice{units}));
}

} // namespace

BoxGrid PercentGrid(ExactPrice percent, int decimals, ExactPrice low, ExactPrice high,
                    std::int64_t margin) {
    PowerWalk walk(percent, decimals);
    std::int64_t level = 0;
    std::int64_t price = *walk.Rounded();
    // Down to the level at or below the lowest price, which rounding keeps at 0 or above.
    while (price > low.units) {
        walk.StepDown();
        --level;
        price = *walk.Rounded();
    }
    // Then up to the first level at or below it from which the next one lies above it.
    std::vector<std::int64_t> levels{price};
    for (;;) {
        PowerWalk next = walk;
        next.StepUp();
        const std::optional<std::int64_t> above = next.Rounded();
        if (!above || *above > low.units) {
            break;
        }
        walk = next;
        ++level;
        levels.back() = *above;
    }
    const std::int64_t lowLevel = level;
    const PowerWalk atLow = walk;
    // Up to the level at or above the highest price, every neighbour apart, then the margin.
    for (std::int64_t extra = 0;;) {
        const bool reachedHigh = levels.back() >= high.units;
        if (reachedHigh && extra >= margin) {
            break;
        }
        walk.StepUp();
        const std::optional<std::int64_t> next = walk.Rounded();
        if (next && *next == levels.back() && !reachedHigh) {
            TooSmall(percent, decimals, *next);
        }
        if (!next || *next == levels.back()) {
            break;
        }
        extra += reachedHigh ? 1 : 0;
        levels.push_back(*next);
    }
    // The margin below, while the levels stay apart and above 0.
    PowerWalk downward = atLow;
    std::vector<std::int64_t> below;
    std::int64_t firstLevel = lowLevel;
    for (std::int64_t count = 0; count < margin; ++count) {
        downward.StepDown();
        const std::int64_t next = *downward.Rounded();
        if (next >= (below.empty() ? levels.front() : below.back()) || next <= 0) {
            break;
        }
        below.push_back(next);
        --firstLevel;
    }
    std::vector<ExactPrice> prices;
    prices.reserve(below.size() + levels.size());
    for (auto at = below.rbegin(); at != below.rend(); ++at) {
        prices.push_back(ExactPrice{*at});
    }
    for (const std::int64_t units : levels) {
        prices.push_back(ExactPrice{units});
    }
    return BoxGrid::OfLevels(firstLevel, prices);
}

} // namespace vorlix::analysis
