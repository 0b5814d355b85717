#pragma once

#include "toolkit/qt/control_peer.h"
#include "toolkit/string_grid.h"

#include <QTableWidget>

namespace vorlix::qt {

// A grid whose fixed rows and columns are drawn as headings inside the grid itself.
class StringGridPeer : public QTableWidget, public TPeer {
public:
    StringGridPeer(TStringGrid& grid, QWidget* parent);
    void Changed(TChange change, int index) override;

private:
    void ShowCells();

    TStringGrid& grid_;
    PeerLink link_;
};

} // namespace vorlix::qt
