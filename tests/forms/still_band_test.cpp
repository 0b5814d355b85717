// The builder skips GetPointsChange for prices in the still band, so the band must hold only
// prices for which GetPointsChange gives 0, and it must hold most of them.
#include "forms/dialog_unit.h"
#include "forms/still_band.h"
#include "forms/unitvorlix.h"
#include "toolkit/application.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace vorlix {
namespace {

TEST(StillBand, HoldsOnlyPricesThatMoveNothing) {
    TApplication application;
    TForm1& form = application.CreateForm<TForm1>();
    std::mt19937 random(5);
    std::uniform_real_distribution<double> levels(0.5, 20000);
    std::uniform_int_distribution<int> digits(0, 6);
    std::uniform_int_distribution<int> reversals(-1, 5);
    std::uniform_int_distribution<int> boxMultiples(-7, 7);
    std::uniform_int_distribution<int> ulps(-3, 3);
    int held = 0;
    int moved = 0;
    for (int i = 0; i < 200000; ++i) {
        const char mark = i % 2 == 0 ? 'x' : 'o';
        const double box = i % 50 == 0 ? 0.0 : std::pow(10.0, -digits(random));
        const double level = std::round(levels(random) / (box == 0 ? 1 : box)) * box;
        const int reversal = reversals(random);
        // Prices at whole boxes and a fraction of a box from the level, give or take a few ulps:
        // where the band's edges lie.
        double price = level + (boxMultiples(random) * (1 - 1e-9 * (i % 3))) * box;
        for (int step = ulps(random); step != 0; step += step > 0 ? -1 : 1) {
            price = std::nextafter(price, step > 0 ? std::numeric_limits<double>::infinity() : 0);
        }
        const StillBand band(mark, level, reversal, box);
        const std::int32_t boxes = form.GetPointsChange(reversal, mark, level, price, box);
        if (band.Holds(price)) {
            ++held;
            ASSERT_EQ(boxes, 0) << mark << " level " << level << " price " << price << " box "
                                << box << " reversal " << reversal;
        } else if (boxes != 0) {
            ++moved;
        }
    }
    // Both answers come up often, so the band is neither empty nor everything.
    EXPECT_GT(held, 40000);
    EXPECT_GT(moved, 40000);
}

} // namespace
} // namespace vorlix
