#pragma once

#include "analysis/columns/exact_price.h"

#include <cstdint>
#include <vector>

namespace vorlix::analysis {

// The ladder of levels a chart's boxes sit on, numbered by whole numbers, and the exact price of
// each. A box is one step along the ladder, so "R boxes" means R steps whatever the price. The
// textbook methods ask it only for the level at or below a price, the level at or above it and
// the price of a level, and count reversals in level steps.
//
// The ladder is a list of runs, each a stretch of boxes of one size: a fixed box is one run from
// 0, the traditional table one run per row, a percentage ladder one run per level.
class BoxGrid {
public:
    // A box of one size: level k is the price k * box. box is above 0.
    explicit BoxGrid(ExactPrice box);

    // The traditional table, whose box grows with the price: 1/16 below 0.25, then 1/8, 1/4,
    // 1/2, 1, 2, 4, 5, 10, 50 and from 25,000 on 500.
    static BoxGrid Traditional();

    // Levels firstLevel, firstLevel + 1, ... at prices, which rise strictly. Below the first
    // and above the last price the ladder goes on with the box of the first and the last step.
    static BoxGrid OfLevels(std::int64_t firstLevel, const std::vector<ExactPrice>& prices);

    // The lowest and the highest price the ladder lists; beyond them it goes on with its end
    // boxes.
    ExactPrice LowestListed() const { return ExactPrice{runs_.front().from}; }
    ExactPrice HighestListed() const { return ExactPrice{runs_.back().from}; }

    // The box when every box has the same size, else 0.
    ExactPrice FixedBox() const { return ExactPrice{fixedBox_}; }

    std::int64_t LevelAtOrBelow(ExactPrice price) const {
        if (fixedBox_ != 0) {
            return price.units / fixedBox_; // prices are not negative
        }
        const Run& run = RunOfPrice(price.units);
        return run.firstLevel + FloorDivide(price.units - run.from, run.box);
    }
    std::int64_t LevelAtOrAbove(ExactPrice price) const {
        const std::int64_t below = LevelAtOrBelow(price);
        return PriceOf(below) == price ? below : below + 1;
    }
    ExactPrice PriceOf(std::int64_t level) const {
        if (fixedBox_ != 0) {
            return ExactPrice{level * fixedBox_};
        }
        const Run& run = RunOfLevel(level);
        return ExactPrice{run.from + (level - run.firstLevel) * run.box};
    }
    // The price of a level, or for a level beyond either end of the prices one no price reaches:
    // a reversal of more boxes than the prices span never comes.
    ExactPrice PriceOrBeyond(std::int64_t level) const {
        if (level < lowestLevel_) {
            return ExactPrice{-1};
        }
        return level > highestLevel_ ? ExactPrice{ExactPrice::kLargestUnits} : PriceOf(level);
    }

    // The price of any level as a double: the exact price's nearest within the prices, and beyond
    // them the nearest run's box continued in floating point, as for an objective counted far
    // past every price, where whole billionths would overflow.
    double PriceAsDouble(std::int64_t level) const;

    // The most decimals among the prices of the levels from level up.
    int DecimalsFrom(std::int64_t level) const;

private:
    struct Run {
        std::int64_t firstLevel = 0;
        std::int64_t from = 0; // units of the price of firstLevel
        std::int64_t box = 0;  // units
    };

    explicit BoxGrid(std::vector<Run> runs, std::int64_t lowestLevel);

    static std::int64_t FloorDivide(std::int64_t a, std::int64_t b) {
        const std::int64_t quotient = a / b;
        return quotient - (a % b < 0 ? 1 : 0);
    }
    const Run& RunOfPrice(std::int64_t units) const;
    const Run& RunOfLevel(std::int64_t level) const;

    std::vector<Run> runs_;     // by rising price; the first holds the lowest level
    std::int64_t fixedBox_ = 0; // the box of a ladder of one run from 0, which is asked directly
    std::int64_t lowestLevel_ = 0;
    std::int64_t highestLevel_ = 0; // the last level at or below the largest price
};

} // namespace vorlix::analysis
