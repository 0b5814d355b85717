#pragma once

#include "analysis/columns/column_report.h"
#include "analysis/scene/picture_layout.h"
#include "analysis/signals/signals.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace vorlix::analysis {

// Columns of the chart, 1-based and inclusive; empty when last < first.
struct ColumnSpan {
    int first = 1;
    int last = 0;
};

// A picture wider than this is drawn from the chart's last columns unless others are asked for.
inline constexpr int kPictureColumnsByDefault = 5000;
// Beyond this many box rows a picture is no use to a reader and only floods the file.
inline constexpr std::int64_t kMaxPictureRows = 10'000;

// The columns a picture of report shows: those requested, clipped to the chart, or the whole
// chart up to its last kPictureColumnsByDefault columns.
ColumnSpan PictureColumns(const ColumnReport& report, std::optional<ColumnSpan> requested);

// The picture's own layout of span: cells as large as its rows allow, from 12 pixels down to 4.
// Raises EConvertError, as ColumnReport::TopLevel does, for levels too far from zero to be
// counted in boxes; so does WriteChartSvg.
PictureLayout LayOutPicture(const ColumnReport& report, ColumnSpan span);

// Writes the columns of span as an SVG picture (the scene of LayOutPicture's layout): a square cell
// per box, x drawn as two strokes and o as a circle in colours that stay apart for colour-blind
// readers, price scales on both sides, column numbers every 10 columns, the month's character (1-9,
// A, B, C) in the box the first bar of a new month filled and the year under the column with the
// first bar of a new year (dates from field 1, "yyyy.mm.dd"), and a title with name, box size in
// price units, reversal, lines and first and last date. Span must lie within the chart and the
// layout must have at most kMaxPictureRows rows. With signals, each is marked beside its box and
// the trend lines are drawn across the columns they run through. Each of levelLines within the
// drawn rows is a dashed line across the grid through its box, as the zones of an indicator are
// drawn. Each column carries its description (ColumnDescription) as a title a browser shows on
// hover.
void WriteChartSvg(std::ostream& out, const ColumnReport& report, ColumnSpan span,
                   std::string_view name, const ChartSignals* signals = nullptr,
                   std::span<const double> levelLines = {});

} // namespace vorlix::analysis
