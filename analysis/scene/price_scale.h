#pragma once

#include "analysis/columns/column_report.h"
#include "analysis/scene/chart_scene.h"
#include "analysis/scene/picture_layout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vorlix::analysis {

// The level of the box in row (0 at the top) of layout.
long double RowLevel(const ColumnReport& report, const PictureLayout& layout, std::int64_t row);

// A level as the scales print it.
std::string ScalePriceText(const ColumnReport& report, long double level);

// The width the labels of layout's rows need beside the grid, in pixels.
int PriceLabelWidth(const ColumnReport& report, const PictureLayout& layout);

// The labels of the box rows of layout whose box number is a multiple of its labelEvery, so
// thinned scales show round prices and both sides agree.
std::vector<ScenePriceLabel> PriceLabels(const ColumnReport& report, const PictureLayout& layout);

} // namespace vorlix::analysis
