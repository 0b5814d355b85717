#pragma once

#include "analysis/columns/column_report.h"
#include "analysis/scene/picture_layout.h"
#include "analysis/signals/signals.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorlix::analysis {

// The fonts of a picture, in pixels. Every text is placed by its baseline.
inline constexpr std::string_view kSceneFontFamily = "DejaVu Sans, Verdana, sans-serif";
inline constexpr int kTitleFontSize = 13;
inline constexpr int kLabelFontSize = 9; // price scales, column numbers, years
inline constexpr int kSignalFontSize = 8;

struct ScenePoint {
    double x = 0;
    double y = 0;
};

// The x and o of one box, relative to the box's top-left corner: the x as two strokes between
// near and far on both axes, the o as a circle; month characters centred at monthX on the
// baseline monthBaseline.
struct SceneGlyphs {
    int near = 0;
    int far = 0;
    int centre = 0;
    int radius = 0;
    double strokeWidth = 1;
    int monthX = 0;
    int monthBaseline = 0;
    int monthFontSize = 0;
};

// A box drawn: its top-left corner, its mark, and the month's character ('1' to 'C') drawn in
// place of the mark in the box the first bar of a new month filled, or '\0'.
struct SceneBox {
    int x = 0;
    int y = 0;
    bool rising = true;
    char month = '\0';
};

// A drawn column: its boxes are boxes[firstBox, firstBox + boxCount), first box first; top and
// bottom are the edges of its drawn boxes. description is ColumnDescription's text.
struct SceneColumn {
    int number = 0;
    int x = 0;
    int top = 0;
    int bottom = 0;
    std::size_t firstBox = 0;
    std::size_t boxCount = 0;
    std::string description;
};

// A price label of box row: the same text on the left scale (ending at leftLabelX) and the
// right one (starting at rightLabelX), on baseline y.
struct ScenePriceLabel {
    int y = 0;
    std::string text;
};

// A column number centred at x, every ten columns.
struct SceneColumnNumber {
    int x = 0;
    int number = 0;
};

// A year centred under the column whose bar first fell in it.
struct SceneYear {
    int x = 0;
    int y = 0;
    int year = 0;
};

// A trend line through the centres of its first and last drawn boxes.
struct SceneTrendLine {
    bool bullish = true;
    ScenePoint from;
    ScenePoint to;
};

// A signal: a filled triangle pointing up or down at the right edge of its box, and the
// signal's short name with its baseline starting at textAt.
struct SceneSignalMark {
    bool up = true;
    ScenePoint tip;
    ScenePoint baseLeft;
    double baseRight = 0; // x of the base's right end, on baseLeft's line
    ScenePoint textAt;
    std::string_view text;
};

// One pixel column of a picture too narrow for boxes: the boxes its chart columns span, from
// the top edge of the highest to the bottom edge of the lowest, and how many of them are x and o
// (a column that stepped back counted as its last mark).
struct ScenePixelColumn {
    int x = 0;
    int width = 1; // more than one where a chart column is wider than a pixel
    double top = 0;
    double bottom = 0;
    std::int64_t risingBoxes = 0;
    std::int64_t fallingBoxes = 0;

    bool MostlyRising() const { return risingBoxes >= fallingBoxes; }
};

// Everything a picture of the chart shows, in pixels, as plain data that a renderer walks. Its
// colours are picture_layout.h's. Either boxes (with columns, column numbers and years) or,
// when the layout summarises, pixelColumns are filled.
struct ChartScene {
    PictureLayout layout;
    int width = 0;
    int height = 0;

    std::string title;
    ScenePoint titleAt;

    SceneGlyphs glyphs;
    std::vector<SceneColumn> columns;
    std::vector<SceneBox> boxes;
    std::vector<ScenePixelColumn> pixelColumns;

    int leftLabelX = 0;
    int rightLabelX = 0;
    std::vector<ScenePriceLabel> priceLabels;

    int columnNumberY = 0;
    std::vector<SceneColumnNumber> columnNumbers;
    std::vector<SceneYear> years;

    // Dashed lines across the grid at these heights; levelLinesAsked tells that some were asked
    // for, even when none lies within the drawn rows.
    bool levelLinesAsked = false;
    std::vector<int> levelLineYs;

    bool signalsAsked = false;
    std::vector<SceneTrendLine> trendLines;
    std::vector<SceneSignalMark> signalMarks;

    // The grid's right edge and bottom edge.
    int GridRight() const;
    int GridBottom() const;
    std::span<const SceneBox> BoxesOf(const SceneColumn& column) const {
        return std::span<const SceneBox>(boxes).subspan(column.firstBox, column.boxCount);
    }
};

// The scene of report drawn as layout says (LayOutPicture, LayOutView): the columns and boxes
// within the layout, their months and years, price scales on both sides, each of levelLines
// within the drawn rows as a dashed line, with signals their marks and trend lines, and a
// title: title, the box size in price units, reversal, lines and first and last date. Raises
// EConvertError, as ColumnReport::TopLevel does, for levels too far from zero to be counted in
// boxes.
ChartScene BuildChartScene(const ColumnReport& report, const PictureLayout& layout,
                           const ChartSignals* signals, std::span<const double> levelLines,
                           std::string title);

} // namespace vorlix::analysis
