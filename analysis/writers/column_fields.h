#pragma once

#include "analysis/columns/column_report.h"

#include <array>
#include <string>

namespace vorlix::analysis {

// The fields a column is written with, in the order of the csv header; json takes the names
// as its keys. Numbers always carry a point, whatever the locale.
struct ColumnField {
    const char* name;
    bool isText; // a text to quote; otherwise a number
    // Appends the field's value, a text as it stands (the writer quotes it).
    void (*append)(std::string& out, const ColumnReport& report, const ReportColumn& column);
};

extern const std::array<ColumnField, 10> kColumnFields;

} // namespace vorlix::analysis
