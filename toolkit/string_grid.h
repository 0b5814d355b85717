/*
 * Holds the component side of a text grid: the cell texts, whose number is fixed at construction,
 * and the settings for showing them. Cell finds a text through Index, which maps column and row to
 * a place in one vector.
 */
#pragma once

#include "toolkit/component.h"

#include <string>
#include <vector>

namespace vorlix {

// A grid of text cells; the first FixedRows rows and FixedCols columns are headings.
class TStringGrid : public TControl {
public:
    TStringGrid(TForm& owner, std::string name, int colCount, int rowCount)
        : TControl(owner, std::move(name))
        , colCount_(colCount)
        , rowCount_(rowCount)
        , cells_(static_cast<std::size_t>(colCount * rowCount)) {}

    int ColCount() const { return colCount_; }
    int RowCount() const { return rowCount_; }
    int FixedCols = 1;
    int FixedRows = 1;
    int DefaultColWidth = 64;
    int DefaultRowHeight = 24;
    int GridLineWidth = 1;
    bool Editable = false;

    const std::string& Cell(int col, int row) const { return cells_.at(Index(col, row)); }

private:
    std::size_t Index(int col, int row) const {
        // Cells lie row after row: with 4 columns, column 1 of row 2 is at 2 * 4 + 1 = 9.
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(colCount_) +
               static_cast<std::size_t>(col);
    }

    int colCount_;
    int rowCount_;
    std::vector<std::string> cells_;
};

} // namespace vorlix
