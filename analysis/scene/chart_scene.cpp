/*
 * Turns a column report and a finished layout into plain pixel data that a renderer can walk
 * without knowing the chart. The title and picture size come first, then price labels and level
 * lines, then either boxes with their month, number and year labels or one summary per pixel
 * column, and last the signals. The helpers append to one scene and read the layout stored in it,
 * so the layout has to be set before they run. The boxes of the drawn columns share one vector, in
 * which each column owns a contiguous slice.
 */
#include "analysis/scene/chart_scene.h"

#include "analysis/scene/chart_svg.h"
#include "analysis/scene/column_description.h"
#include "analysis/scene/picture_metrics.h"
#include "analysis/scene/pixel_columns.h"
#include "analysis/scene/price_scale.h"
#include "analysis/scene/signal_picture.h"
#include "analysis/scene/time_marks.h"
#include "analysis/writers/report_text.h"
#include "runtime/int_text.h"

#include <algorithm>

namespace vorlix::analysis {

namespace {

// The number is 1-based and must name an existing column.
const ReportColumn& Column(const ColumnReport& report, int number) {
    return report.columns[static_cast<std::size_t>(number - 1)];
}

std::string TitleText(const ColumnReport& report, ColumnSpan drawn, std::string_view name) {
    const ColumnSettings& settings = *report.settings;
    const int columnCount = static_cast<int>(report.columns.size());
    // An empty span counts as whole, so that Column is not asked for a column that may not exist.
    const bool whole = (drawn.first == 1 && drawn.last == columnCount) || drawn.last < drawn.first;
    // Part of the chart: the lines and dates of the columns shown.
    const int firstLine = whole ? settings.firstLine : Column(report, drawn.first).firstLine;
    const int lastLine = whole ? settings.lastLine : Column(report, drawn.last).lastLine;
    std::string title(name);
    title += " \xE2\x80\x94 box ";
    if (settings.boxSize != 0) {
        AppendNumber(title, settings.boxSize);
    }
    // The scale text follows the box size in brackets, or stands alone when the size is 0.
    if (!settings.scale.empty()) {
        title += settings.boxSize != 0 ? " (" + settings.scale + ")" : settings.scale;
    }
    title += ", reversal " + IntToStr(settings.reversal);
    if (settings.method != ColumnMethod::Vorlix) {
        title += ", ";
        title += MethodName(settings.method);
        title += " method";
    }
    title += ", lines " + IntToStr(firstLine) + "\xE2\x80\x93" + IntToStr(lastLine);
    title += ", " + StampText(report.stamps.Of(firstLine)) + " \xE2\x80\x93 " +
             StampText(report.stamps.Of(lastLine));
    if (!whole) {
        title += ", columns " + IntToStr(drawn.first) + "\xE2\x80\x93" + IntToStr(drawn.last) +
                 " of " + IntToStr(columnCount);
    }
    return title;
}

// Integer division keeps the strokes on whole pixels. A cell of 12 gives strokes from 3 to 9,
// centre 6, radius 4 and a month baseline of 10; a cell of 4 gives strokes from 1 to 3, centre 2,
// radius 2 and a thinner line.
SceneGlyphs GlyphsOf(int cell) {
    return {.near = cell / 5 + 1,
            .far = cell - cell / 5 - 1,
            .centre = cell / 2,
            .radius = cell / 2 - cell / 5,
            .strokeWidth = cell >= 10 ? 1.6 : 1,
            .monthX = cell / 2,
            .monthBaseline = cell - cell / 6,
            .monthFontSize = cell - 1};
}

// The boxes of the drawn columns that lie within the drawn rows, each column's first box first.
void AddColumns(ChartScene& scene, const ColumnReport& report, ColumnSpan drawn,
                const ChartSignals* signals, const TimeMarks& marks) {
    const PictureLayout& layout = scene.layout;
    // One iterator serves all the columns, so the months must come ordered by column and then by
    // box, counted from the column's first box.
    auto month = marks.months.begin();
    for (int number = drawn.first; number <= drawn.last; ++number) {
        const ReportColumn& column = Column(report, number);
        const bool rising = column.mark == 'x';
        // The row of its first box: the lowest of an x column, the highest of an o column.
        const std::int64_t firstBoxRow =
            layout.topBox - (rising ? report.BottomLevel(column) : report.TopLevel(column));
        // Rows count downwards from the top box. With topBox 120, an x column whose lowest box is
        // 110 starts at row 10 and its next box is at row 9; an o column whose highest box is 110
        // also starts at row 10 but goes on to row 11.
        const auto rowOf = [&](std::int64_t box) { return firstBoxRow + (rising ? -box : box); };
        SceneColumn drawn;
        drawn.number = number;
        drawn.x = static_cast<int>(layout.X(number));
        // Taken before the column's boxes are added, so that the slice begins at the first box
        // pushed below.
        drawn.firstBox = scene.boxes.size();
        for (std::int64_t box = 0; box < column.boxes; ++box) {
            const std::int64_t row = rowOf(box);
            // Passes over months of earlier columns and of boxes already behind, including those
            // whose box was outside the drawn rows. Without this, one undrawn month would block
            // all later ones.
            while (month != marks.months.end() &&
                   (month->column < number || (month->column == number && month->box < box))) {
                ++month;
            }
            if (row < 0 || row >= layout.rows) {
                continue;
            }
            char character = '\0';
            if (month != marks.months.end() && month->column == number && month->box == box) {
                character = month->character;
            }
            // A column that stepped back holds its first box in the other mark.
            const bool risingBox = column.stepsBack && box == 0 ? !rising : rising;
            const int y = layout.top + static_cast<int>(row) * layout.cell;
            scene.boxes.push_back({drawn.x, y, risingBox, character});
        }
        drawn.boxCount = scene.boxes.size() - drawn.firstBox;
        if (drawn.boxCount > 0) {
            // The first box is the lowest of an x column and the highest of an o column, so the
            // two ends are put in order here. y grows downwards, which makes the smaller y the top
            // edge.
            const auto [high, low] =
                std::minmax(scene.boxes[drawn.firstBox].y, scene.boxes.back().y);
            drawn.top = high;
            drawn.bottom = low + layout.cell;
        }
        drawn.description = ColumnDescription(report, signals, number);
        // A column with no box in view is still added, with a count of 0, and keeps its number and
        // description.
        scene.columns.push_back(std::move(drawn));
    }
}

void AddColumnLabels(ChartScene& scene, ColumnSpan drawn, const TimeMarks& marks) {
    const PictureLayout& layout = scene.layout;
    const int below = static_cast<int>(layout.Bottom());
    const auto centre = [&](int number) {
        return static_cast<int>(layout.X(number)) + layout.cell / 2;
    };
    scene.columnNumberY = below + kColumnNumberBaseline;
    // Rounds up to the next multiple of ten: a span from column 1 or 10 starts at 10, one from
    // column 11 starts at 20.
    for (int number = (drawn.first + 9) / 10 * 10; number <= drawn.last; number += 10) {
        scene.columnNumbers.push_back({centre(number), number});
    }
    for (const TimeMarks::Year& year : marks.years) {
        // Years that share a column are stacked downwards: stack 0 has its baseline 26 pixels
        // below the grid, stack 1 has it 38 below.
        scene.years.push_back(
            {centre(year.column), below + kYearBaseline + year.stack * kYearPitch, year.year});
    }
}

void AddLevelLines(ChartScene& scene, const ColumnReport& report, std::span<const double> levels) {
    const PictureLayout& layout = scene.layout;
    scene.levelLinesAsked = true;
    for (const double level : levels) {
        // The price is first matched to a box, so the line runs through the middle of that box and
        // not at the exact price. Y gives the box's top edge, hence the half box added to it.
        const std::int64_t box = report.NearestLevel(level);
        if (box <= layout.topBox && box >= layout.BottomBox()) {
            scene.levelLineYs.push_back(static_cast<int>(layout.Y(box) + layout.BoxHeight() / 2));
        }
    }
}

} // namespace

int ChartScene::GridRight() const {
    return static_cast<int>(layout.Right());
}

int ChartScene::GridBottom() const {
    return static_cast<int>(layout.Bottom());
}

ChartScene BuildChartScene(const ColumnReport& report, const PictureLayout& layout,
                           const ChartSignals* signals, std::span<const double> levelLines,
                           std::string title) {
    ChartScene scene;
    scene.layout = layout;
    // The columns that exist of those the layout shows.
    const ColumnSpan drawn{std::max(layout.firstColumn, 1),
                           std::min(layout.LastColumn(), static_cast<int>(report.columns.size()))};
    if (report.settings) {
        scene.title = TitleText(report, drawn, title);
    }
    scene.titleAt = {kMargin, kTitleBaseline};
    // A title longer than the grid widens the picture; bytes overcount the characters a little.
    scene.width = std::max(
        layout.width,
        static_cast<int>(static_cast<double>(scene.title.size()) * kTitleCharWidth) + 2 * kMargin);
    scene.height = layout.height;
    scene.glyphs = GlyphsOf(layout.cell);
    // With no columns there is no grid to label, so the scene ends with its title, size and
    // glyphs.
    if (layout.columns == 0) {
        return scene;
    }
    scene.leftLabelX = layout.left - kLabelGap;
    scene.rightLabelX = scene.GridRight() + kLabelGap;
    scene.priceLabels = PriceLabels(report, layout);
    if (!levelLines.empty()) {
        AddLevelLines(scene, report, levelLines);
    }
    // A summarised layout has a cell of 0, which the box drawing could not use, so only one of the
    // two forms is filled.
    if (layout.Summarised()) {
        scene.pixelColumns = SummariseColumns(report, layout);
    } else if (drawn.first <= drawn.last) {
        const TimeMarks marks = FindTimeMarks(report, drawn.first, drawn.last);
        // The layout leaves room for the first row of years only. A deepest stack of 2 adds 24
        // pixels.
        scene.height += marks.deepestStack * kYearPitch;
        AddColumns(scene, report, drawn, signals, marks);
        AddColumnLabels(scene, drawn, marks);
    }
    if (signals != nullptr) {
        scene.signalsAsked = true;
        AddSignalShapes(scene, *signals);
    }
    return scene;
}

} // namespace vorlix::analysis
