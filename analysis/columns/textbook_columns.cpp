/*
 * Builds x and o columns from bars and writes them straight into the report. No column exists
 * until a bar reaches a box beyond the first bar's levels; later bars extend the last column or
 * turn it. Each such change ends in Settle, which stores the levels and aims the two trigger
 * prices.
 */
#include "analysis/columns/textbook_columns.h"

namespace vorlix::analysis {

TextbookColumns::TextbookColumns(const BoxGrid& grid, std::int32_t reversal, ColumnReport& report)
    : grid_(grid)
    , reversal_(reversal)
    , report_(report) {}

void TextbookColumns::WaitForFirstColumn(const ExactBar& bar) {
    if (!seenFirstBar_) {
        seenFirstBar_ = true;
        firstLine_ = bar.line;
        // Both levels round inward, so a narrow bar can leave bottom_ above top_: with levels at
        // whole prices, 10.2 to 10.7 gives top 10 and bottom 11.
        top_ = grid_.LevelAtOrBelow(bar.high);
        bottom_ = grid_.LevelAtOrAbove(bar.low);
        Aim();
        return;
    }
    // The first bar's own range decides nothing: a column starts with the first bar that
    // reaches a box beyond it, rising when its high does.
    if (bar.high >= advanceAt_) {
        rising_ = true;
        bottom_ = top_;
    } else if (bar.low <= reverseAt_) {
        rising_ = false;
        top_ = bottom_;
    } else {
        return;
    }
    // Set before Settle, or Aim would put the reversal one box away instead of reversal_ boxes.
    started_ = true;
    OpenColumn(rising_ ? 'x' : 'o', firstLine_);
    report_.fills.push_back({firstLine_, 1});
    ReportColumn& column = report_.columns.back();
    column.boxes = 1;
    column.fillCount = 1;
    Settle();
    Add(bar);
}

void TextbookColumns::Advance(const ExactBar& bar) {
    if (rising_) {
        const std::int64_t to = grid_.LevelAtOrBelow(bar.high);
        AddBoxes(bar, to - top_);
        top_ = to;
    } else {
        const std::int64_t to = grid_.LevelAtOrAbove(bar.low);
        AddBoxes(bar, bottom_ - to);
        bottom_ = to;
    }
    Settle();
}

void TextbookColumns::Reverse(const ExactBar& bar) {
    ReportColumn& current = report_.columns.back();
    // With a one-box reversal, a column of a single box takes the new mark and keeps that box.
    const bool stepBack = reversal_ == 1 && current.boxes == 1;
    rising_ = !rising_;
    if (stepBack) {
        current.stepsBack = true;
        current.mark = rising_ ? 'x' : 'o';
    } else {
        // This may move the columns in memory, so current must not be used afterwards.
        OpenColumn(rising_ ? 'x' : 'o', bar.line);
    }
    // The new move starts one box beyond the box it turns from.
    if (rising_) {
        const std::int64_t from = bottom_ + 1;
        top_ = grid_.LevelAtOrBelow(bar.high);
        bottom_ = stepBack ? bottom_ : from;
        AddBoxes(bar, top_ - from + 1);
    } else {
        const std::int64_t from = top_ - 1;
        bottom_ = grid_.LevelAtOrAbove(bar.low);
        top_ = stepBack ? top_ : from;
        // Turning from a top of 20 down to 17 adds 19, 18 and 17: 19 - 17 + 1 = 3 boxes.
        AddBoxes(bar, from - bottom_ + 1);
    }
    Settle();
}

void TextbookColumns::OpenColumn(char mark, int firstLine) {
    ReportColumn column;
    column.number = static_cast<int>(report_.columns.size()) + 1;
    column.mark = mark;
    column.firstLine = firstLine;
    // Index of the fill pushed next, so a column is opened before its first fill is recorded.
    column.firstFill = static_cast<std::uint32_t>(report_.fills.size());
    report_.columns.push_back(column);
    report_.levels.push_back({});
}

void TextbookColumns::AddBoxes(const ExactBar& bar, std::int64_t boxes) {
    ReportColumn& column = report_.columns.back();
    column.boxes += boxes;
    column.lastLine = bar.line;
    column.volume += bar.volume;
    ++column.fillCount;
    report_.fills.push_back({bar.line, boxes});
}

void TextbookColumns::Settle() {
    ReportColumn& column = report_.columns.back();
    column.high = ToDouble(grid_.PriceOf(top_));
    column.low = ToDouble(grid_.PriceOf(bottom_));
    report_.levels.back() = {top_, bottom_};
    Aim();
}

void TextbookColumns::AimAgain() {
    // Before the first bar there are no levels to aim from.
    if (seenFirstBar_) {
        Aim();
    }
}

void TextbookColumns::Aim() {
    if (!started_) {
        advanceAt_ = grid_.PriceOf(top_ + 1);
        reverseAt_ = grid_.PriceOf(bottom_ - 1);
    } else if (rising_) {
        advanceAt_ = grid_.PriceOf(top_ + 1);
        // With top_ at 20 and reversal_ 3, the column advances at level 21 and turns at 17.
        reverseAt_ = grid_.PriceOrBeyond(top_ - reversal_);
    } else {
        advanceAt_ = grid_.PriceOf(bottom_ - 1);
        reverseAt_ = grid_.PriceOrBeyond(bottom_ + reversal_);
    }
}

} // namespace vorlix::analysis
