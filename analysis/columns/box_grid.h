#pragma once

#include "analysis/columns/exact_price.h"

#include <cstdint>

namespace vorlix::analysis {

// The levels a chart's boxes sit on, numbered by whole numbers, and the price of each: level k
// is the price k * box. The textbook methods ask it only for the level at or below a price, the
// level at or above it and the price of a level, and count reversals in level steps, so a scale
// whose box changes with the price answers the same three questions.
class BoxGrid {
public:
    // box is above 0.
    explicit BoxGrid(ExactPrice box)
        : box_(box.units)
        , highestLevel_(ExactPrice::kLargestUnits / box.units) {}

    ExactPrice Box() const { return ExactPrice{box_}; }

    std::int64_t LevelAtOrBelow(ExactPrice price) const { return price.units / box_; }
    std::int64_t LevelAtOrAbove(ExactPrice price) const {
        return price.units / box_ + (price.units % box_ != 0 ? 1 : 0);
    }
    ExactPrice PriceOf(std::int64_t level) const { return ExactPrice{level * box_}; }
    // The price of a level, or for a level beyond either end of the prices one no price reaches:
    // a reversal of more boxes than the prices span never comes.
    ExactPrice PriceOrBeyond(std::int64_t level) const {
        if (level < 0) {
            return ExactPrice{-1};
        }
        return level > highestLevel_ ? ExactPrice{ExactPrice::kLargestUnits} : PriceOf(level);
    }

private:
    std::int64_t box_;
    std::int64_t highestLevel_;
};

} // namespace vorlix::analysis
