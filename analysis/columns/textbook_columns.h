#pragma once

#include "analysis/columns/box_grid.h"
#include "analysis/columns/column_report.h"
#include "analysis/columns/exact_price.h"

#include <cstdint>

namespace vorlix::analysis {

// What the textbook methods read from one bar. The close method gives its close as both high
// and low.
struct ExactBar {
    ExactPrice high;
    ExactPrice low;
    std::int64_t volume = 0;
    int line = 0; // 1-based data line
};

// Builds the columns of the textbook high/low method bar by bar into a column report, as the
// point-and-figure textbooks draw them: a bar that makes a new box extends the column and its
// other price is not looked at; otherwise a bar R boxes back reverses to its far price. With a
// reversal of 1, a reversal out of a column of a single box stays in that column (one-step-back),
// which then holds both marks. The report's settings are the caller's; its columns and fills are
// appended to.
class TextbookColumns {
public:
    // reversal is at least 1.
    TextbookColumns(const BoxGrid& grid, std::int32_t reversal, ColumnReport& report);

    void Add(const ExactBar& bar) {
        if (!started_) {
            WaitForFirstColumn(bar);
            return;
        }
        const bool advances = rising_ ? bar.high >= advanceAt_ : bar.low <= advanceAt_;
        if (advances) {
            Advance(bar);
        } else if (rising_ ? bar.low <= reverseAt_ : bar.high >= reverseAt_) {
            Reverse(bar);
        }
    }

    // Reads the prices that move the column next from the grid again, after it changed beyond
    // every price the columns have seen (a ladder sized while the columns are built grew).
    void AimAgain();

private:
    void WaitForFirstColumn(const ExactBar& bar);
    void Advance(const ExactBar& bar);
    void Reverse(const ExactBar& bar);
    void OpenColumn(char mark, int firstLine);
    void AddBoxes(const ExactBar& bar, std::int64_t boxes);
    // The column's levels into its report column, and the prices that move it next.
    void Settle();
    void Aim();

    const BoxGrid& grid_;
    std::int64_t reversal_;
    ColumnReport& report_;

    // Before the first column: the first bar's line and the levels its high and low reached.
    bool seenFirstBar_ = false;
    bool started_ = false;
    int firstLine_ = 0;

    bool rising_ = true;
    std::int64_t top_ = 0; // levels of the current column's highest and lowest box
    std::int64_t bottom_ = 0;
    // A high at or above (x column), a low at or below (o column) advanceAt_ adds boxes; else a
    // low at or below (x), a high at or above (o) reverseAt_ reverses. Before the first column,
    // the high and the low that start it.
    ExactPrice advanceAt_;
    ExactPrice reverseAt_;
};

} // namespace vorlix::analysis
