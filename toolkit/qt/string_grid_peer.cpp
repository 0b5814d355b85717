/*
 * Shows a TStringGrid in a Qt table widget. The constructor takes over the grid's size and
 * settings, hides Qt's own headers because the headings are ordinary cells here, and fills the
 * table through ShowCells. Later changes go to ApplyControlChange.
 */
#include "toolkit/qt/string_grid_peer.h"

#include <QHeaderView>

namespace vorlix::qt {

StringGridPeer::StringGridPeer(TStringGrid& grid, QWidget* parent)
    : QTableWidget(grid.RowCount(), grid.ColCount(), parent)
    , grid_(grid)
    , link_(grid, *this) {
    ApplyControlState(*this, grid_);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setDefaultSectionSize(grid_.DefaultColWidth);
    verticalHeader()->setDefaultSectionSize(grid_.DefaultRowHeight);
    setShowGrid(grid_.GridLineWidth > 0);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (!grid_.Editable) {
        setEditTriggers(NoEditTriggers);
    }
    ShowCells();
}

void StringGridPeer::ShowCells() {
    const QBrush heading = palette().button();
    for (int row = 0; row < grid_.RowCount(); ++row) {
        for (int col = 0; col < grid_.ColCount(); ++col) {
            // A new table has no items, so item returns null until one is set; the table then owns
            // it. Qt takes the row first, Cell the column.
            QTableWidgetItem* cell = item(row, col);
            if (cell == nullptr) {
                cell = new QTableWidgetItem;
                setItem(row, col, cell);
            }
            cell->setText(QString::fromUtf8(grid_.Cell(col, row)));
            // With one fixed row and column, row 0 and column 0 become headings: without the
            // selectable and editable flags, even in an editable grid.
            if (row < grid_.FixedRows || col < grid_.FixedCols) {
                cell->setBackground(heading);
                cell->setFlags(Qt::ItemIsEnabled);
            }
        }
    }
}

void StringGridPeer::Changed(TChange change, int) {
    ApplyControlChange(*this, grid_, change);
}

} // namespace vorlix::qt
