/*
 * Converts between level numbers and exact prices on a ladder made of runs of equal boxes. The
 * public constructor and the two factories each build a list of runs by rising price and hand it
 * to the private constructor, which derives the fixed box and the highest level from it. Later
 * lookups search that list for the run that holds a price or a level. The list must never be
 * empty, because its first and last runs are read unchecked.
 */
#include "analysis/columns/box_grid.h"

#include <algorithm>
#include <array>

namespace vorlix::analysis {

namespace {

struct TraditionalRow {
    std::int64_t from; // units
    std::int64_t box;
};

constexpr std::int64_t kOne = ExactPrice::kOne;

// Every row's width is a whole number of its boxes, so every bound is a level.
constexpr std::array<TraditionalRow, 11> kTraditionalRows{{
    {0, kOne / 16},
    {kOne / 4, kOne / 8},
    {kOne, kOne / 4},
    {5 * kOne, kOne / 2},
    {20 * kOne, kOne},
    {100 * kOne, 2 * kOne},
    {200 * kOne, 4 * kOne},
    {500 * kOne, 5 * kOne},
    {1'000 * kOne, 10 * kOne},
    {2'500 * kOne, 50 * kOne},
    {25'000 * kOne, 500 * kOne},
}};

} // namespace

BoxGrid::BoxGrid(ExactPrice box)
    : BoxGrid(std::vector<Run>{{0, 0, box.units}}, 0) {}

BoxGrid::BoxGrid(std::vector<Run> runs, std::int64_t lowestLevel)
    : runs_(std::move(runs))
    , lowestLevel_(lowestLevel) {
    // Only a single run from price 0 may skip the search, since a level is then just the price
    // divided by the box.
    fixedBox_ = runs_.size() == 1 && runs_.front().from == 0 ? runs_.front().box : 0;
    const Run& last = runs_.back();
    // The division rounds down to the last whole box. If the last run began at level 10 and price
    // 50 with a box of 2 and the largest price were 57, the highest level would be 10 + 7 / 2 =
    // 13, at price 56.
    highestLevel_ = last.firstLevel + (ExactPrice::kLargestUnits - last.from) / last.box;
}

BoxGrid BoxGrid::Traditional() {
    std::vector<Run> runs;
    std::int64_t level = 0;
    for (std::size_t row = 0; row < kTraditionalRows.size(); ++row) {
        const TraditionalRow& at = kTraditionalRows[row];
        runs.push_back({level, at.from, at.box});
        if (row + 1 < kTraditionalRows.size()) {
            // The next row starts as many levels up as this row has boxes: 0 to 0.25 in sixteenths
            // is 4 levels, and 0.25 to 1 in eighths is 6 more, so the row from 1 starts at level
            // 10.
            level += (kTraditionalRows[row + 1].from - at.from) / at.box;
        }
    }
    return BoxGrid(std::move(runs), 0);
}

// Each price starts a run whose box is the step to the next price. From level 5, the prices 10, 11
// and 12.1 give boxes of 1 and 1.1, and the last run starts at level 7 with 1.1 again. There must
// be at least one price.
BoxGrid BoxGrid::OfLevels(std::int64_t firstLevel, const std::vector<ExactPrice>& prices) {
    std::vector<Run> runs;
    runs.reserve(prices.size());
    for (std::size_t at = 0; at + 1 < prices.size(); ++at) {
        runs.push_back({firstLevel + static_cast<std::int64_t>(at), prices[at].units,
                        prices[at + 1].units - prices[at].units});
    }
    // The last level's step goes on with the box below it.
    const std::int64_t lastBox = runs.empty() ? 1 : runs.back().box;
    runs.push_back(
        {firstLevel + static_cast<std::int64_t>(prices.size()) - 1, prices.back().units, lastBox});
    return BoxGrid(std::move(runs), firstLevel);
}

double BoxGrid::PriceAsDouble(std::int64_t level) const {
    if (level >= lowestLevel_ && level <= highestLevel_) {
        return ToDouble(PriceOf(level));
    }
    // Below the first run the search still returns that run, so the difference in levels is
    // negative and the price goes on downward.
    const Run& run = RunOfLevel(level);
    const long double units =
        static_cast<long double>(run.from) +
        static_cast<long double>(level - run.firstLevel) * static_cast<long double>(run.box);
    return static_cast<double>(units / static_cast<long double>(ExactPrice::kOne));
}

int BoxGrid::DecimalsFrom(std::int64_t level) const {
    int decimals = 0;
    // The pointer's distance from the start of the list turns the run found into an iterator. A
    // level's price is the run's start plus whole boxes, so it has no more decimals than the
    // longer of the two.
    for (auto run = runs_.begin() + (&RunOfLevel(level) - runs_.data()); run != runs_.end();
         ++run) {
        decimals = std::max(
            {decimals, DecimalsOf(ExactPrice{run->from}), DecimalsOf(ExactPrice{run->box})});
    }
    return decimals;
}

// The search begins at the second run, so a price below the whole ladder gets the first one. A
// price on a bound belongs to the run that starts there: in the traditional table 100 gets the box
// of 2, and 99.99 the box of 1.
const BoxGrid::Run& BoxGrid::RunOfPrice(std::int64_t units) const {
    const auto after =
        std::upper_bound(runs_.begin() + 1, runs_.end(), units,
                         [](std::int64_t price, const Run& run) { return price < run.from; });
    return *(after - 1);
}

// The same search by level: in the traditional table level 3 is in the first run and level 4
// starts the second.
const BoxGrid::Run& BoxGrid::RunOfLevel(std::int64_t level) const {
    const auto after = std::upper_bound(
        runs_.begin() + 1, runs_.end(), level,
        [](std::int64_t wanted, const Run& run) { return wanted < run.firstLevel; });
    return *(after - 1);
}

} // namespace vorlix::analysis
