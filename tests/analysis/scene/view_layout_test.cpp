// A window onto the chart for the screen: only what lies within it, and where columns are
// narrower than a few pixels, one summary per pixel column.
#include "analysis/scene/chart_scene.h"
#include "analysis/scene/scene_svg.h"
#include "analysis/scene/view_layout.h"
#include "tests/analysis/worked_example_report.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace vorlix::testing {
namespace {

// count columns of ten boxes from 1.100 to 1.109, the first rising columns x and the rest o;
// gridded as the textbook methods report them, or not as the window's method does.
analysis::ColumnReport TenBoxColumns(int count, int rising, bool gridded = false) {
    analysis::ColumnReport report = WorkedExampleReport();
    report.columns.clear();
    for (int number = 1; number <= count; ++number) {
        report.columns.push_back(
            {number, number <= rising ? 'x' : 'o', false, 10, 1.109, 1.100, 1, 6, 100, 0, 0});
        report.levels.push_back({1109, 1100});
    }
    if (gridded) {
        report.grid.emplace(analysis::ExactPrice{analysis::ExactPrice::kOne / 1000});
    }
    return report;
}

TEST(ViewLayout, AWindowHoldsTheBoxesAndRowsWithinIt) {
    const analysis::ColumnReport report = WorkedExampleReport();
    // Columns 2 and 3 and the rows of 1.205 to 1.203; the o column runs 1.206 to 1.202 and the
    // last x column 1.203 to 1.206, so each shows three boxes.
    const analysis::PictureLayout layout = analysis::LayOutView(report, {2, 3}, 1205, 3, 12);
    ASSERT_FALSE(layout.Summarised());
    EXPECT_EQ(layout.cell, 12);
    const analysis::ChartScene scene = analysis::BuildChartScene(report, layout, nullptr, {}, "q");
    ASSERT_EQ(scene.columns.size(), 2u);
    for (const analysis::SceneColumn& column : scene.columns) {
        SCOPED_TRACE(column.number);
        ASSERT_EQ(column.boxCount, 3u);
        for (const analysis::SceneBox& box : scene.BoxesOf(column)) {
            EXPECT_GE(box.y, layout.top);
            EXPECT_LT(box.y, layout.top + 3 * layout.cell);
            EXPECT_EQ(box.rising, column.number == 3);
        }
    }
    std::vector<std::string> labels;
    for (const analysis::ScenePriceLabel& label : scene.priceLabels) {
        labels.push_back(label.text);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"1.2050", "1.2040", "1.2030"}));
    EXPECT_NE(scene.title.find("columns 2\xE2\x80\x93"
                               "3 of 3"),
              std::string::npos);
}

TEST(ViewLayout, ColumnsBeyondTheChartAreEmptySpace) {
    const analysis::ColumnReport report = WorkedExampleReport();
    const analysis::ChartScene scene = analysis::BuildChartScene(
        report, analysis::LayOutView(report, {3, 40}, 1207, 7, 12), nullptr, {}, "q");
    ASSERT_EQ(scene.columns.size(), 1u);
    EXPECT_EQ(scene.columns[0].number, 3);
    EXPECT_EQ(scene.BoxesOf(scene.columns[0]).size(), 4u);
}

TEST(ViewLayout, CellsNarrowerThanThreePixelsAreSummarised) {
    const analysis::ColumnReport report = WorkedExampleReport();
    const struct {
        double columnWidth;
        double boxHeight;
        int cell; // 0: summarised
    } cases[] = {{12, 12, 12},  {3.7, 3.7, 3}, {8, 5.5, 5},
                 {2.9, 2.9, 0}, {0.01, 12, 0}, {12, 0.5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.columnWidth);
        const analysis::PictureLayout layout =
            analysis::LayOutView(report, {1, 3}, 1207, 7, c.columnWidth, c.boxHeight);
        EXPECT_EQ(layout.cell, c.cell);
        EXPECT_EQ(layout.Summarised(), c.cell == 0);
    }
}

TEST(ViewLayout, EachPixelColumnSpansItsColumnsBoxesInTheColourOfMost) {
    // Twenty columns at half a pixel each: ten pixel columns of two chart columns. Columns 1 to
    // 11 are x, so pixel column 5 holds one x and one o column: as many x as o, drawn x.
    for (const bool gridded : {false, true}) {
        SCOPED_TRACE(gridded);
        const analysis::ColumnReport report = TenBoxColumns(20, 11, gridded);
        const analysis::PictureLayout layout =
            analysis::LayOutView(report, {1, 20}, 1109, 10, 0.5, 2);
        ASSERT_TRUE(layout.Summarised());
        const analysis::ChartScene scene =
            analysis::BuildChartScene(report, layout, nullptr, {}, "q");
        EXPECT_TRUE(scene.columns.empty());
        ASSERT_EQ(scene.pixelColumns.size(), 10u);
        for (int index = 0; index < 10; ++index) {
            SCOPED_TRACE(index);
            const analysis::ScenePixelColumn& pixel =
                scene.pixelColumns[static_cast<std::size_t>(index)];
            EXPECT_EQ(pixel.x, layout.left + index);
            EXPECT_EQ(pixel.width, 1);
            EXPECT_DOUBLE_EQ(pixel.top, layout.top);
            EXPECT_DOUBLE_EQ(pixel.bottom, layout.top + 20);
            EXPECT_EQ(pixel.risingBoxes + pixel.fallingBoxes, 20);
            EXPECT_EQ(pixel.MostlyRising(), index <= 5);
        }
        EXPECT_EQ(scene.pixelColumns[5].risingBoxes, 10);
    }
}

TEST(ViewLayout, PixelColumnsClippedToTheRowsAndLeftOutBelowThem) {
    const analysis::ColumnReport report = TenBoxColumns(4, 2);
    // Rows 1.104 down to 1.095: the columns' upper boxes lie above the window.
    const analysis::PictureLayout clipped = analysis::LayOutView(report, {1, 4}, 1104, 10, 1, 1);
    const analysis::ChartScene scene = analysis::BuildChartScene(report, clipped, nullptr, {}, "q");
    ASSERT_EQ(scene.pixelColumns.size(), 4u);
    EXPECT_DOUBLE_EQ(scene.pixelColumns[0].top, clipped.top);
    EXPECT_DOUBLE_EQ(scene.pixelColumns[0].bottom, clipped.top + 5);
    // Written as SVG, each pixel column is a bar in its mark's colour.
    std::ostringstream svg;
    analysis::WriteSceneSvg(svg, scene);
    EXPECT_NE(svg.str().find("<path fill=\"#0072B2\" d=\"M" + std::to_string(clipped.left) + " " +
                             std::to_string(clipped.top) + ".00h1V" +
                             std::to_string(clipped.top + 5) + ".00h-1Z"),
              std::string::npos);
    // Rows 1.099 and below: nothing of the columns shows.
    const analysis::PictureLayout below = analysis::LayOutView(report, {1, 4}, 1099, 10, 1, 1);
    EXPECT_TRUE(analysis::BuildChartScene(report, below, nullptr, {}, "q").pixelColumns.empty());
}

} // namespace
} // namespace vorlix::testing
