#pragma once

namespace vorlix::analysis {

// The room a picture keeps around its grid, in pixels, shared by its layouts and its scene.
inline constexpr int kMargin = 8;
inline constexpr int kTitleHeight = 30;
inline constexpr int kTitleBaseline = 19;
inline constexpr double kTitleCharWidth = 7.2;
inline constexpr int kBottomHeight = 34;         // column numbers and the first row of years
inline constexpr int kColumnNumberBaseline = 12; // below the grid
inline constexpr int kYearBaseline = 26;         // below the grid
inline constexpr int kYearPitch = 12;            // between the years stacked under one column
inline constexpr int kLabelPitch = 11;           // the least distance between two price labels
inline constexpr double kLabelCharWidth = 5.5;
inline constexpr int kLabelGap = 4; // between the grid and its price labels

} // namespace vorlix::analysis
