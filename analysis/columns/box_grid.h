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
        : box_(box.units) {}

    ExactPrice Box() const { return ExactPrice{box_}; }

    std::int64_t LevelAtOrBelow(ExactPrice price) const { return price.units / box_; }
    std::int64_t LevelAtOrAbove(ExactPrice price) const {
        return price.units / box_ + (price.units % box_ != 0 ? 1 : 0);
    }
    ExactPrice PriceOf(std::int64_t level) const { return ExactPrice{level * box_}; }

private:
    std::int64_t box_;
};

} // namespace vorlix::analysis
