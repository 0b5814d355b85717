/*
 * Chooses which columns a picture shows, works out its pixel layout and writes it as SVG. The
 * layout is derived from the level range of the chosen columns: the number of rows sets the cell
 * size, the cell size sets the label spacing, and the label width sets the left edge and total
 * width. Writing then passes that layout through the scene builder to the SVG writer.
 */
#include "analysis/scene/chart_svg.h"

#include "analysis/scene/chart_scene.h"
#include "analysis/scene/picture_metrics.h"
#include "analysis/scene/price_scale.h"
#include "analysis/scene/scene_svg.h"

#include <algorithm>

namespace vorlix::analysis {

namespace {

constexpr int kLargestCell = 12;
constexpr int kSmallestCell = 4;
constexpr int kTallestGrid = 8000; // cells shrink beyond this, down to the smallest cell

} // namespace

ColumnSpan PictureColumns(const ColumnReport& report, std::optional<ColumnSpan> requested) {
    const int count = static_cast<int>(report.columns.size());
    if (requested) {
        // Only the last column is clipped, so a request that starts beyond the chart comes out as
        // an empty span.
        return {requested->first, std::min(requested->last, count)};
    }
    // A chart of 12000 columns gives 7001 to 12000; one of 300 gives 1 to 300.
    return {std::max(1, count - kPictureColumnsByDefault + 1), count};
}

PictureLayout LayOutPicture(const ColumnReport& report, ColumnSpan span) {
    PictureLayout layout;
    layout.firstColumn = span.first;
    // An empty span gives 0 columns and skips the level search, leaving 0 rows and the largest
    // cell.
    layout.columns = std::max(0, span.last - span.first + 1);
    if (layout.columns > 0) {
        const ReportColumn& first = report.columns[static_cast<std::size_t>(span.first - 1)];
        std::int64_t top = report.TopLevel(first);
        std::int64_t bottom = report.BottomLevel(first);
        double high = first.high;
        for (int number = span.first + 1; number <= span.last; ++number) {
            const ReportColumn& column = report.columns[static_cast<std::size_t>(number - 1)];
            top = std::max(top, report.TopLevel(column));
            bottom = std::min(bottom, report.BottomLevel(column));
            high = std::max(high, column.high);
        }
        layout.topBox = top;
        // The window's method keeps the highest box's level as its builder stored it.
        layout.topLevel = report.grid ? report.LevelPrice(top) : high;
        layout.rows = top - bottom + 1;
    }
    // 1000 rows give cells of 8 pixels, 500 rows are held at 12, and 3000 rows are held at 4, so
    // that grid is 12000 pixels tall. The inner maximum avoids a division by zero when there are
    // no rows.
    layout.cell = static_cast<int>(std::clamp<std::int64_t>(
        kTallestGrid / std::max<std::int64_t>(layout.rows, 1), kSmallestCell, kLargestCell));
    // Rounds up, so that labels stand at least kLabelPitch apart: every box for a cell of 12,
    // every second for 8, every third for 4.
    layout.labelEvery = (kLabelPitch + layout.cell - 1) / layout.cell;
    // Asked for only now because it is given the layout, whose rows, cell and label spacing must
    // be set by then.
    const int labelWidth = PriceLabelWidth(report, layout);
    layout.left = kMargin + labelWidth;
    layout.top = kTitleHeight;
    layout.width = layout.left + layout.columns * layout.cell + labelWidth + kMargin;
    layout.height = layout.top + static_cast<int>(layout.rows) * layout.cell + kBottomHeight;
    return layout;
}

void WriteChartSvg(std::ostream& out, const ColumnReport& report, ColumnSpan span,
                   std::string_view name, const ChartSignals* signals,
                   std::span<const double> levelLines) {
    const PictureLayout layout = LayOutPicture(report, span);
    WriteSceneSvg(out, BuildChartScene(report, layout, signals, levelLines, std::string(name)));
}

} // namespace vorlix::analysis
