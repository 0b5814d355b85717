#pragma once

#include "analysis/columns/box_scale.h"
#include "analysis/quotes/bar_time.h"
#include "analysis/quotes/field_map.h"
#include "analysis/quotes/time_range.h"
#include "forms/column_settings.h"

#include <optional>
#include <string>

namespace vorlix::analysis {

// Lines of a file by number, 1-based, inclusive.
struct LineSpan {
    int first = 1;
    int last = 1;
};

// The settings a streamed build computes a file with, as the chart programs' options give them
// once checked: texts where the window reads its fields, as the main window would.
struct StreamSettings {
    ColumnMethod method = ColumnMethod::Vorlix;
    std::string cell = "10";   // the window's method: its cell, read as the window reads it
    std::string box = "0.001"; // the textbook methods: the fixed box in price units
    BoxScale scale;            // the textbook methods
    std::string reversal = "3";
    std::optional<std::string> point;
    std::optional<char> manualMark; // the window's method: the chosen direction, x or o
    bool volume = false;
    std::optional<LineSpan> lines;
    std::optional<char> decimalSeparator; // else the locale's
    std::optional<FieldMap> fields;
    DateOrder dateOrder = DateOrder::Unstated;
    TimeLimits limits;
};

} // namespace vorlix::analysis
