#pragma once

#include "runtime/float_ops.h"

#include <cstdint>
#include <string>

namespace vorlix {

// The settings and working values that all commands of the main window share. FormCreate puts
// every field to the value it has here.
struct ChartState {
    double CellSize = 10;            // points per box, from eCellSize at each computation
    double PointValue = 0.0001;      // value of one point; never changed
    std::int32_t ReversalBoxes = 3;  // boxes a reversal needs, from eRevers
    std::int32_t PriceDigits = 4;    // decimals of printed prices
    char CurrentMark = 'x';          // mark of the column being built; outlives a computation
    bool ManualDirection = false;    // first column continues from CurrentMark and CurrentLevel
    bool ShowVolume = false;         // column rows show the average volume per box
    double CurrentLevel = 0;         // level of the last box of the column being built
    double RangeMin = 0;             // lowest price of the selected columns
    double RangeMax = 0;             // highest price of the selected columns
    std::int32_t FirstSelected = -1; // first selected line of the data list
    std::int32_t LastSelected = -1;  // last selected line of the data list
    std::string DataFileName;        // path last chosen in the open dialog

    // The price a box spans: the point value times the cell size, in extended precision.
    long double ExtendedBoxSize() const { return static_cast<long double>(PointValue) * CellSize; }
    // The box size as the columns are built on it: the extended product stored.
    double BoxSize() const { return StoreDouble(ExtendedBoxSize()); }
};

} // namespace vorlix
