#pragma once

#include "analysis/columns/box_grid.h"
#include "analysis/columns/textbook_columns.h"

#include <algorithm>
#include <cstdint>

namespace vorlix::analysis {

// What a ladder sized while the columns are built says of the next bar.
enum class LadderStep {
    Covered, // the grid holds the bar's levels: the columns take it
    Grew,    // the grid was replaced by a larger one, then as Covered
    Skip,    // no grid can be had for the prices so far: read on without building
    Restart, // a price has more decimals than the grid's levels: build again from the first bar
};

// The ladder of `--scale percent:P` sized in the same pass that builds the columns, instead of
// in a pass of its own before it. Its levels depend on the most decimals D among the prices and
// hold for the range of the prices seen so far: a bar within them costs two comparisons and two
// multiplications. A price beyond them grows the ladder by as many levels again as it lists,
// so it grows a few times per run; every level it lists is the level the ladder of the whole
// range has, and a level beyond them lies beyond every price seen, so the columns compare the
// same way on both. A price with more decimals changes every level: the columns start again
// from the first bar, which real files need only within their first lines. Where two levels of
// the range round to one price the ladder has no grid; it reads on in case a later price has
// more decimals, and Final() raises the error.
class GrowingPercentLadder {
public:
    explicit GrowingPercentLadder(ExactPrice percent)
        : percent_(percent) {}

    // The grid for the start of a pass from the first bar: that of the prices seen so far.
    void StartPass(BoxGrid& grid);

    LadderStep Cover(const ExactBar& bar, BoxGrid& grid) {
        low_ = std::min(low_, bar.low);
        high_ = std::max(high_, bar.high);
        if (bar.low >= listedLow_ && bar.high <= listedHigh_ && limit_.Holds(bar.low) &&
            limit_.Holds(bar.high)) {
            return LadderStep::Covered;
        }
        return CoverBeyond(bar, grid);
    }

    // The ladder of every price seen, with margin levels beyond them on each side while they stay
    // apart. Raises EConvertError, naming the price, when two levels of the prices' range round
    // to the same price.
    BoxGrid Final(std::int64_t margin) const;
    // Whether the last pass built no columns from some bar on, having no grid for it.
    bool Skipping() const { return skipping_; }

private:
    LadderStep CoverBeyond(const ExactBar& bar, BoxGrid& grid);
    LadderStep Grow(BoxGrid& grid);

    ExactPrice percent_;
    DecimalsLimit limit_{0};
    bool seenBar_ = false;
    bool skipping_ = false;
    ExactPrice low_{ExactPrice::kLargestUnits};
    ExactPrice high_{0};
    // The prices the grid lists; a ladder with no grid lists none.
    ExactPrice listedLow_{ExactPrice::kLargestUnits};
    ExactPrice listedHigh_{0};
    std::int64_t margin_ = 8; // levels listed beyond the prices seen, on each side
};

} // namespace vorlix::analysis
