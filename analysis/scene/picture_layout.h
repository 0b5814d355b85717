#pragma once

#include <cstdint>
#include <string_view>

namespace vorlix::analysis {

// The picture's colours, which stay apart for colour-blind readers: rising things (x, support,
// buy signals) blue, falling ones (o, resistance, sell signals) vermillion.
inline constexpr std::string_view kRisingColour = "#0072B2";
inline constexpr std::string_view kFallingColour = "#D55E00";
inline constexpr std::string_view kGridColour = "#E3E3E3";
inline constexpr std::string_view kTextColour = "#333333";
inline constexpr std::string_view kBackgroundColour = "#FFFFFF";

// Where a picture of the chart puts things, in pixels: a square cell per box, chart column
// firstColumn at left and the box topBox (at level topLevel) at top. Columns firstColumn to
// lastColumn and the rows from topBox down are drawn. A picture whose columns are too narrow
// for marks summarises them: it has no cell, and each column and box row takes columnWidth and
// boxHeight pixels, fractions of one as a rule.
struct PictureLayout {
    int cell = 12; // side of the square of one box; 0 when summarised
    int left = 0;  // the grid's left edge
    int top = 0;   // the grid's top edge
    int firstColumn = 1;
    int columns = 0;         // drawn columns
    std::int64_t rows = 0;   // box rows drawn from topBox down
    std::int64_t topBox = 0; // the top row's box: its level number (ColumnReport::TopLevel)
    double topLevel = 0;     // the level of the top row's box
    int width = 0;
    int height = 0;
    int labelEvery = 1; // a price label on every n-th box line, so that labels do not overlap
    double columnWidth = 0;
    double boxHeight = 0;

    bool Summarised() const { return cell == 0; }
    double ColumnWidth() const { return Summarised() ? columnWidth : cell; }
    double BoxHeight() const { return Summarised() ? boxHeight : cell; }
    int LastColumn() const { return firstColumn + columns - 1; }
    std::int64_t BottomBox() const { return topBox - rows + 1; }
    // The left edge of a chart column's cells and the top edge of a box's.
    double X(int column) const {
        return left + static_cast<double>(column - firstColumn) * ColumnWidth();
    }
    double Y(std::int64_t box) const {
        return top + static_cast<double>(topBox - box) * BoxHeight();
    }
    // The grid's right and bottom edges.
    double Right() const { return left + columns * ColumnWidth(); }
    double Bottom() const { return top + static_cast<double>(rows) * BoxHeight(); }
};

} // namespace vorlix::analysis
