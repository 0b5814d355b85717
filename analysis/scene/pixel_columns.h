#pragma once

#include "analysis/columns/column_report.h"
#include "analysis/scene/chart_scene.h"
#include "analysis/scene/picture_layout.h"

#include <vector>

namespace vorlix::analysis {

// The pixel columns of a summarised layout, left to right, each summarising the chart columns
// that start in it: the boxes they span within the drawn rows and how many of those are x and o.
// One pass over the drawn columns that exist; a pixel column whose boxes all lie outside the
// rows is left out.
std::vector<ScenePixelColumn> SummariseColumns(const ColumnReport& report,
                                               const PictureLayout& layout);

} // namespace vorlix::analysis
