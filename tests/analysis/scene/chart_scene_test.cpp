// The scene of a chart: where its boxes, scales and lines stand, as both renderers draw them.
#include "analysis/scene/chart_scene.h"
#include "analysis/scene/chart_svg.h"
#include "analysis/scene/column_description.h"
#include "tests/analysis/worked_example_report.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vorlix::testing {
namespace {

// The worked example on a grid of 0.001 boxes, as the textbook methods report it.
analysis::ColumnReport GriddedWorkedExample() {
    analysis::ColumnReport report = WorkedExampleReport();
    report.grid.emplace(analysis::ExactPrice{analysis::ExactPrice::kOne / 1000});
    for (const analysis::ReportColumn& column : report.columns) {
        // Levels count boxes of 0.001, so 1.207 becomes 1207. Rounding matters because a double
        // such as 1.207 times 1000 can land just under the whole number, and truncation would then
        // lose a box. The pairs are high first, then low, in the order of the columns.
        report.levels.push_back(
            {std::llround(column.high * 1000), std::llround(column.low * 1000)});
    }
    return report;
}

// Each drawn column's marks from its first box: "x", "o", or the month's character.
std::vector<std::string> Marks(const analysis::ChartScene& scene) {
    std::vector<std::string> marks;
    for (const analysis::SceneColumn& column : scene.columns) {
        std::string text;
        for (const analysis::SceneBox& box : scene.BoxesOf(column)) {
            // A month character takes the place of the glyph, so it is tested first; the box's
            // direction counts only where no month is set.
            text += box.month != '\0' ? box.month : box.rising ? 'x' : 'o';
        }
        marks.push_back(text);
    }
    return marks;
}

TEST(ChartScene, BoxesOfEachColumnFromItsFirstInTheirCells) {
    // The same expectations run with and without a grid, so a report with whole-number levels must
    // give the same scene as one with prices alone.
    for (const bool gridded : {false, true}) {
        SCOPED_TRACE(gridded);
        analysis::ColumnReport report = gridded ? GriddedWorkedExample() : WorkedExampleReport();
        // The flag makes the first box of the falling column a rising one: column 2 keeps its five
        // boxes but reads "xoooo" instead of "ooooo".
        report.columns[1].stepsBack = true;
        const analysis::PictureLayout layout = analysis::LayOutPicture(report, {1, 3});
        const analysis::ChartScene scene =
            analysis::BuildChartScene(report, layout, nullptr, {}, "example.csv");
        EXPECT_EQ(Marks(scene), (std::vector<std::string>{"xxxxxxx", "xoooo", "xxxx"}));
        // Column 2 starts at its highest box, 1.206, one row under the top; column 3 at its
        // lowest, 1.203, four rows under it.
        const analysis::SceneColumn& second = scene.columns[1];
        EXPECT_EQ(second.x, layout.left + layout.cell);
        EXPECT_EQ(scene.BoxesOf(second).front().y, layout.top + layout.cell);
        EXPECT_EQ(scene.BoxesOf(second).back().y, layout.top + 5 * layout.cell);
        EXPECT_EQ(second.top, layout.top + layout.cell);
        // The bottom is the lower edge of the last box, not its upper one: the box of 1.202 starts
        // five rows down, so the column ends at six and spans 6 - 1 = 5 cells.
        EXPECT_EQ(second.bottom, layout.top + 6 * layout.cell);
        EXPECT_EQ(scene.BoxesOf(scene.columns[2]).front().y, layout.top + 4 * layout.cell);
        // The description takes the column's number, counted from 1, while the scene's vector is
        // indexed from 0: index 1 is column 2.
        EXPECT_EQ(second.description, analysis::ColumnDescription(report, nullptr, 2));
    }
}

TEST(ChartScene, PriceLabelsOnBothSidesOfEveryRow) {
    const analysis::ColumnReport report = WorkedExampleReport();
    const analysis::PictureLayout layout = analysis::LayOutPicture(report, {1, 3});
    const analysis::ChartScene scene =
        analysis::BuildChartScene(report, layout, nullptr, {}, "example.csv");
    EXPECT_LT(scene.leftLabelX, layout.left);
    EXPECT_GT(scene.rightLabelX, scene.GridRight());
    std::vector<std::string> texts;
    for (const analysis::ScenePriceLabel& label : scene.priceLabels) {
        texts.push_back(label.text);
        // On the middle of its row, where the baseline puts the digits.
        EXPECT_EQ((label.y - 3 - layout.top) % layout.cell, layout.cell / 2);
    }
    // Seven rows give seven labels from the top down, 1.207 to 1.201, printed with one decimal
    // more than the box size has.
    EXPECT_EQ(texts, (std::vector<std::string>{"1.2070", "1.2060", "1.2050", "1.2040", "1.2030",
                                               "1.2020", "1.2010"}));
    EXPECT_EQ(scene.title.substr(0, 11), "example.csv");
}

TEST(ChartScene, LevelLinesThroughTheNearestBoxWithinTheRows) {
    // In boxes of 0.001 the first two round to 1204 and 1205, on either side of the half at
    // 1204.5. The other two, 1250 and 1100, fall outside the drawn rows 1207 to 1201 and must give
    // no line.
    const double levels[] = {1.2044, 1.2046, 1.25, 1.1};
    for (const bool gridded : {false, true}) {
        SCOPED_TRACE(gridded);
        const analysis::ColumnReport report =
            gridded ? GriddedWorkedExample() : WorkedExampleReport();
        const analysis::PictureLayout layout = analysis::LayOutPicture(report, {1, 3});
        const analysis::ChartScene scene =
            analysis::BuildChartScene(report, layout, nullptr, levels, "");
        // Stays true although two of the four levels have no line.
        EXPECT_TRUE(scene.levelLinesAsked);
        const int middle = layout.cell / 2;
        // The lines keep the order of the levels asked for, not their order on the picture: 1204
        // comes first though it lies lower. Half a cell moves each from the edge of its row to the
        // middle.
        EXPECT_EQ(scene.levelLineYs, (std::vector<int>{static_cast<int>(layout.Y(1204)) + middle,
                                                       static_cast<int>(layout.Y(1205)) + middle}));
    }
}

TEST(ChartScene, AnEmptyChartHasATitleAndNothingElse) {
    analysis::ColumnReport report = WorkedExampleReport();
    // The columns go before the layout is computed, since layout and scene must both see the empty
    // report.
    report.columns.clear();
    // The span {1, 0} ends before it starts, which is how a chart without columns is expressed.
    const analysis::ChartScene scene = analysis::BuildChartScene(
        report, analysis::LayOutPicture(report, {1, 0}), nullptr, {}, "empty.csv");
    EXPECT_FALSE(scene.title.empty());
    EXPECT_TRUE(scene.columns.empty());
    EXPECT_TRUE(scene.priceLabels.empty());
    EXPECT_GT(scene.width, 0);
}

} // namespace
} // namespace vorlix::testing
