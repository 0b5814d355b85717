#include "analysis/columns/average_true_range.h"

#include "runtime/errors.h"

#include <algorithm>

namespace vorlix::analysis {

namespace {

constexpr std::uint64_t kFixedPoint = 1'000'000'000'000'000; // below a billionth

} // namespace

AverageTrueRange::AverageTrueRange(std::int32_t bars)
    : bars_(bars) {}

void AverageTrueRange::Add(ExactPrice high, ExactPrice low, ExactPrice close) {
    const ExactPrice top = seen_ == 0 ? high : std::max(high, previousClose_);
    const ExactPrice bottom = seen_ == 0 ? low : std::min(low, previousClose_);
    const Wide range =
        static_cast<Wide>(std::max<std::int64_t>(top.units - bottom.units, 0)) * kFixedPoint;
    previousClose_ = close;
    ++seen_;
    const auto bars = static_cast<Wide>(bars_);
    if (seen_ < bars_) {
        sum_ += range;
        return;
    }
    const Wide total = seen_ == bars_ ? sum_ + range : average_ * (bars - 1) + range;
    average_ = total / bars;
    // The remainder by a product: a second division of 128 bits would cost as much again.
    exact_ = exact_ && average_ * bars == total;
}

ExactPrice AverageTrueRange::Rounded(int decimals) const {
    Wide unit = kFixedPoint;
    for (int place = decimals; place < ExactPrice::kDecimals; ++place) {
        unit *= 10;
    }
    const Wide whole = average_ / unit;
    const Wide rest = average_ % unit;
    const Wide half = unit / 2;
    // The truncations left the average at most N fixed-point units below the true one.
    if (!exact_ && rest < half && half - rest <= static_cast<Wide>(bars_)) {
        throw EConvertError("the average true range lies too close to a rounding half to be "
                            "rounded");
    }
    const Wide rounded = std::max<Wide>(whole + (rest >= half ? 1 : 0), 1);
    return ExactPrice{static_cast<std::int64_t>(rounded * (unit / kFixedPoint))};
}

} // namespace vorlix::analysis
