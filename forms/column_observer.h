#pragma once

#include "forms/column_settings.h"

#include <cstdint>

namespace vorlix {

// One bar that moved the chart: it added boxes to the current column or, on a reversal, opened
// a new column with them.
struct ColumnMove {
    int line = 0;             // data list index of the bar
    char mark = 'x';          // mark of the column that received the boxes
    bool opensColumn = false; // a reversal
    std::int64_t boxes = 0;   // boxes added, at least 1
    double fromLevel = 0;     // the level before the bar: the last box it builds on
    double toLevel = 0;       // the level of the column's last box after the bar
    std::int32_t volume = 0;  // the bar's volume
};

// Listens to the column builder. A run that gets past its settings reports RunStarted once,
// then every move in line order; a failure ends the reports where the columns end. The first
// column may end without a box (the first move was a reversal): the column list drops it, and
// a listener sees it only as a first move that opens a column.
class ColumnObserver {
public:
    virtual ~ColumnObserver() = default;
    virtual void RunStarted(const ColumnSettings& settings) = 0;
    virtual void ColumnMoved(const ColumnMove& move) = 0;
};

} // namespace vorlix
