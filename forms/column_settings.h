#pragma once

#include "runtime/format_settings.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vorlix {

// The rules the columns are built by.
enum class ColumnMethod {
    Vorlix,   // the window's
    Textbook, // high and low, in exact decimals on a box grid
    Close,    // the textbook rules on the close alone
};

std::string_view MethodName(ColumnMethod method);

// The settings one computation of the columns works with, as it starts building: the window's
// builder hands them to its observer, the textbook methods are given them, and every output of
// the columns reads them.
struct ColumnSettings {
    ColumnMethod method = ColumnMethod::Vorlix;
    double cellSize = 10;
    double boxSize = 0.001; // in price units; 0 for a box that changes with the price
    // The scale the textbook methods' box came from when it is not the fixed box:
    // "traditional", "percent:1", "atr:20".
    std::string scale = {};
    std::int32_t reversal = 3;
    std::int32_t priceDigits = 4;
    bool manualDirection = false;
    char startMark = 'x'; // the mark in force as the run starts: the chosen one in manual mode
    bool showVolume = false;
    int firstLine = 0; // the data lines the computation covers, 1-based, inclusive
    int lastLine = 0;
    TFormatSettings format{}; // the number text of the column list, which tables follow
};

} // namespace vorlix
