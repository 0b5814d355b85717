#pragma once

#include "analysis/columns/box_grid.h"

#include <cstdint>

namespace vorlix::analysis {

// The logarithmic ladder of `--scale percent:P`: level k is (1 + percent / 100)^k, rounded half
// away from zero to `decimals` decimals, with level 0 at 1. It holds the levels from the one at
// or below low to the one at or above high, and up to margin more on each side while they stay
// apart. Raises EConvertError, naming the price, when two neighbouring levels of low..high round
// to the same price: the box is too small for the prices' decimals.
BoxGrid PercentGrid(ExactPrice percent, int decimals, ExactPrice low, ExactPrice high,
                    std::int64_t margin);

} // namespace vorlix::analysis
