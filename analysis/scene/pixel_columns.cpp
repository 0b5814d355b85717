/*
 * Folds neighbouring chart columns that start in the same whole pixel into one bar.
 * SummariseColumns walks the drawn columns once, widening a running Gathered, and hands it to Emit
 * whenever the pixel changes and once more after the loop. Emit turns the extremes into level
 * numbers, clips them to the layout's rows and appends the bar.
 */
#include "analysis/scene/pixel_columns.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vorlix::analysis {

namespace {

// What the chart columns of one pixel column hold so far: their highest and lowest level
// numbers on a grid, else their highest and lowest levels, counted in boxes once per pixel
// column since that count is monotonic and not cheap.
struct Gathered {
    int x = 0;
    // The extremes start inverted, so the first column merged replaces them whatever its sign.
    std::int64_t top = std::numeric_limits<std::int64_t>::min();
    std::int64_t bottom = std::numeric_limits<std::int64_t>::max();
    double high = -std::numeric_limits<double>::infinity();
    double low = std::numeric_limits<double>::infinity();
    std::int64_t risingBoxes = 0;
    std::int64_t fallingBoxes = 0;
};

void Emit(std::vector<ScenePixelColumn>& out, const Gathered& gathered, const ColumnReport& report,
          const PictureLayout& layout) {
    const std::int64_t highest = report.grid ? gathered.top : report.NearestLevel(gathered.high);
    const std::int64_t lowest = report.grid ? gathered.bottom : report.NearestLevel(gathered.low);
    const std::int64_t top = std::min(highest, layout.topBox);
    const std::int64_t bottom = std::max(lowest, layout.BottomBox());
    // Clipping crosses the ends over when the span misses the rows: with rows 20 down to 11 and a
    // span of 30 to 25, top becomes 20 and bottom 25.
    if (top < bottom) {
        return;
    }
    // Y gives a box's upper edge, so the lowest box adds its own height; a column width below 1
    // would truncate to 0.
    out.push_back({.x = gathered.x,
                   .width = std::max(1, static_cast<int>(layout.ColumnWidth())),
                   .top = layout.Y(top),
                   .bottom = layout.Y(bottom) + layout.BoxHeight(),
                   .risingBoxes = gathered.risingBoxes,
                   .fallingBoxes = gathered.fallingBoxes});
}

} // namespace

std::vector<ScenePixelColumn> SummariseColumns(const ColumnReport& report,
                                               const PictureLayout& layout) {
    std::vector<ScenePixelColumn> pixelColumns;
    // Column numbers are 1-based and the layout may reach past the chart; an empty report gives
    // last = 0 and skips the loop.
    const int first = std::max(layout.firstColumn, 1);
    const int last = std::min(layout.LastColumn(), static_cast<int>(report.columns.size()));
    Gathered gathered;
    bool any = false;
    for (int number = first; number <= last; ++number) {
        // With columns 0.4 wide, starts at 8.0, 8.4, 8.8 and 9.2 give 8, 8, 8 and 9: three columns
        // share a bar.
        const int x = static_cast<int>(std::floor(layout.X(number)));
        if (any && x != gathered.x) {
            Emit(pixelColumns, gathered, report, layout);
            gathered = Gathered{};
        }
        any = true;
        gathered.x = x;
        const ReportColumn& column = report.columns[static_cast<std::size_t>(number - 1)];
        if (report.grid) {
            const ColumnLevels& levels = report.levels[static_cast<std::size_t>(number - 1)];
            gathered.top = std::max(gathered.top, levels.top);
            gathered.bottom = std::min(gathered.bottom, levels.bottom);
        }
        gathered.high = std::max(gathered.high, column.high);
        gathered.low = std::min(gathered.low, column.low);
        (column.mark == 'x' ? gathered.risingBoxes : gathered.fallingBoxes) += column.boxes;
    }
    // No later column follows to flush the last group.
    if (any) {
        Emit(pixelColumns, gathered, report, layout);
    }
    return pixelColumns;
}

} // namespace vorlix::analysis
