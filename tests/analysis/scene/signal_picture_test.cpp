// Where the picture draws trend lines and signal marks: only within the columns and boxes it
// shows, a line cut where it leaves them.
#include "analysis/scene/signal_picture.h"

#include <gtest/gtest.h>

namespace vorlix::analysis {
namespace {

void ExpectPoint(const ScenePoint& point, double x, double y) {
    EXPECT_DOUBLE_EQ(point.x, x);
    EXPECT_DOUBLE_EQ(point.y, y);
}

TEST(SignalPictureTest, LinesAndMarksStayWithinTheDrawnColumnsAndBoxes) {
    ChartSignals found;
    // A resistance from column 1 at box 121 broken in column 7; a support from column 6 at 109.
    found.lines = {
        {.firstColumn = 1, .bullish = false, .lastColumn = 7, .broken = true, .firstBox = 121},
        {.firstColumn = 6, .bullish = true, .lastColumn = 12, .firstBox = 109}};
    found.signals = {{SignalKind::DoubleBottomSell, 2, 113, 99, std::nullopt},
                     {SignalKind::ResistanceBroken, 7, 115, std::nullopt, std::nullopt},
                     {SignalKind::DoubleTopBuy, 8, 121, std::nullopt, std::nullopt}};
    // Columns 3 to 12 and boxes 110 to 120 drawn, column 3 at x 100, box 120 at y 20.
    ChartScene scene;
    scene.layout = {.cell = 10,
                    .left = 100,
                    .top = 20,
                    .firstColumn = 3,
                    .columns = 10,
                    .rows = 11,
                    .topBox = 120};
    AddSignalShapes(scene, found);

    ASSERT_EQ(scene.trendLines.size(), 2u);
    // The resistance enters at column 3 in box 119 and ends at its break in column 7, box 115.
    EXPECT_FALSE(scene.trendLines[0].bullish);
    ExpectPoint(scene.trendLines[0].from, 105, 35);
    ExpectPoint(scene.trendLines[0].to, 145, 75);
    // The support's first box, 109, lies below the picture: it starts in column 7, box 110.
    EXPECT_TRUE(scene.trendLines[1].bullish);
    ExpectPoint(scene.trendLines[1].from, 145, 125);
    ExpectPoint(scene.trendLines[1].to, 195, 75);

    // Column 2 is not drawn, nor box 121; the break in column 7 points up beside box 115.
    ASSERT_EQ(scene.signalMarks.size(), 1u);
    const SceneSignalMark& mark = scene.signalMarks[0];
    EXPECT_TRUE(mark.up);
    EXPECT_EQ(mark.text, "RB");
    ExpectPoint(mark.tip, 153, 70);
    ExpectPoint(mark.baseLeft, 150, 76);
    EXPECT_DOUBLE_EQ(mark.baseRight, 156);
    ExpectPoint(mark.textAt, 157, 78);
}

} // namespace
} // namespace vorlix::analysis
