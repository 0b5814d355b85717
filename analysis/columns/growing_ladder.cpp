/*
 * Sizes a percentage ladder while bars arrive, rebuilding the grid when a bar leaves the listed
 * prices or brings more decimals. After Restart the caller has to begin again through StartPass,
 * which builds the grid from the range and decimals gathered so far.
 */
#include "analysis/columns/growing_ladder.h"

#include "analysis/columns/percent_ladder.h"
#include "runtime/errors.h"

namespace vorlix::analysis {

void GrowingPercentLadder::StartPass(BoxGrid& grid) {
    if (seenBar_) {
        Grow(grid);
    }
}

LadderStep GrowingPercentLadder::CoverBeyond(const ExactBar& bar, BoxGrid& grid) {
    const int decimals = std::max({limit_.Decimals(), DecimalsOf(bar.low), DecimalsOf(bar.high)});
    const bool moreDecimals = decimals != limit_.Decimals();
    limit_ = DecimalsLimit(decimals);
    // On the very first bar no columns exist yet, so more decimals need no restart.
    if (moreDecimals && seenBar_) {
        return LadderStep::Restart;
    }
    seenBar_ = true;
    return skipping_ ? LadderStep::Skip : Grow(grid);
}

LadderStep GrowingPercentLadder::Grow(BoxGrid& grid) {
    try {
        grid = PercentGrid(percent_, limit_.Decimals(), low_, high_, margin_);
    } catch (const EConvertError&) {
        skipping_ = true;
        // An empty listed range sends every later bar through CoverBeyond. It keeps skipping until
        // more decimals force a restart, because a wider range still contains the clash.
        listedLow_ = ExactPrice{ExactPrice::kLargestUnits};
        listedHigh_ = ExactPrice{0};
        return LadderStep::Skip;
    }
    skipping_ = false;
    listedLow_ = grid.LowestListed();
    listedHigh_ = grid.HighestListed();
    // If 18 levels separate the listed ends, the next growth adds at least 18 on each side, which
    // keeps rebuilds rare.
    margin_ = std::max(margin_, grid.LevelAtOrBelow(listedHigh_) - grid.LevelAtOrBelow(listedLow_));
    return LadderStep::Grew;
}

BoxGrid GrowingPercentLadder::Final(std::int64_t margin) const {
    if (!seenBar_) {
        return BoxGrid::OfLevels(0, {ExactPrice{ExactPrice::kOne}});
    }
    return PercentGrid(percent_, limit_.Decimals(), low_, high_, margin);
}

} // namespace vorlix::analysis
