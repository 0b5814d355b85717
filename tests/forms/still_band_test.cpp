// The builder skips GetPointsChange for prices in the still band, so the band must hold only
// prices that move no box by the definition of a move, and it must hold most of them; and
// GetPointsChange itself, which asks the band first, must keep to the same definition.
#include "forms/still_band.h"
#include "forms/unitvorlix.h"
#include "runtime/errors.h"
#include "tests/support/points_change_reference.h"
#include "toolkit/application.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>

namespace vorlix {
namespace {

struct Move {
    char mark;
    double level;
    double price;
    double box;
    std::int32_t reversal;
};

std::ostream& operator<<(std::ostream& out, const Move& m) {
    return out << m.mark << " level " << m.level << " price " << m.price << " box " << m.box
               << " reversal " << m.reversal;
}

// Prices at whole boxes and a fraction of a box from the level, give or take a few ulps: where
// the band's edges lie and where truncation is most delicate.
std::vector<Move> MovesNearBoxEdges() {
    std::mt19937 random(5);
    std::uniform_real_distribution<double> levels(0.5, 20000);
    std::uniform_int_distribution<int> digits(0, 6);
    std::uniform_int_distribution<int> reversals(-1, 5);
    std::uniform_int_distribution<int> boxMultiples(-7, 7);
    std::uniform_int_distribution<int> ulps(-3, 3);
    std::vector<Move> moves;
    for (int i = 0; i < 200000; ++i) {
        Move m;
        m.mark = i % 2 == 0 ? 'x' : 'o';
        m.box = i % 50 == 0 ? 0.0 : std::pow(10.0, -digits(random));
        m.level = std::round(levels(random) / (m.box == 0 ? 1 : m.box)) * m.box;
        m.reversal = reversals(random);
        m.price = m.level + (boxMultiples(random) * (1 - 1e-9 * (i % 3))) * m.box;
        for (int step = ulps(random); step != 0; step += step > 0 ? -1 : 1) {
            m.price =
                std::nextafter(m.price, step > 0 ? std::numeric_limits<double>::infinity() : 0);
        }
        moves.push_back(m);
    }
    return moves;
}

TEST(StillBand, HoldsOnlyPricesThatMoveNoBox) {
    int held = 0;
    int moved = 0;
    for (const Move& m : MovesNearBoxEdges()) {
        const std::string boxes =
            testing::PointsChangeReference(m.reversal, m.mark, m.level, m.price, m.box, {});
        if (StillBand(m.mark, m.level, m.reversal, m.box).Holds(m.price)) {
            ++held;
            ASSERT_EQ(boxes, "0") << m;
        } else if (boxes != "0") {
            ++moved;
        }
    }
    // Both answers come up often, so the band is neither empty nor everything.
    EXPECT_GT(held, 40000);
    EXPECT_GT(moved, 40000);
}

TEST(StillBand, GetPointsChangeKeepsToTheDefinition) {
    TApplication application;
    TForm1& form = application.CreateForm<TForm1>();
    const TFormatSettings comma{','};
    form.FixFormatSettings(comma);
    for (const Move& m : MovesNearBoxEdges()) {
        std::string boxes;
        try {
            boxes =
                std::to_string(form.GetPointsChange(m.reversal, m.mark, m.level, m.price, m.box));
        } catch (const Exception& error) {
            boxes = error.what();
        }
        ASSERT_EQ(boxes, testing::PointsChangeReference(m.reversal, m.mark, m.level, m.price, m.box,
                                                        comma))
            << m;
    }
}

} // namespace
} // namespace vorlix
