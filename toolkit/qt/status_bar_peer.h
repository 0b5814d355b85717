#pragma once

#include "toolkit/qt/control_peer.h"
#include "toolkit/status_bar.h"

#include <QStatusBar>
#include <vector>

class QLabel;

namespace vorlix::qt {

// Docked to the bottom of its window at the component's height. The panels sit edge to edge
// at their widths; the last one reaches to the right edge.
class StatusBarPeer : public QStatusBar, public TPeer {
public:
    explicit StatusBarPeer(TStatusBar& statusBar);
    void Changed(TChange change, int index) override;

private:
    void BuildPanels();
    void ShowPanel(int index);

    TStatusBar& statusBar_;
    PeerLink link_;
    QWidget* row_ = nullptr;
    std::vector<QLabel*> panels_;
};

} // namespace vorlix::qt
