/*
 * Mirrors a TStatusBar component in a Qt status bar. The constructor copies the name, height and
 * visibility and builds one label per panel; after that, Changed re-reads from the component just
 * the part its change names. The labels share one container widget, and panels_ keeps them in
 * panel order, so a panel's index also finds its label.
 */
#include "toolkit/qt/status_bar_peer.h"

#include <QHBoxLayout>
#include <QLabel>

namespace vorlix::qt {

StatusBarPeer::StatusBarPeer(TStatusBar& statusBar)
    : statusBar_(statusBar)
    , link_(statusBar, *this) {
    setObjectName(QString::fromStdString(statusBar_.Name()));
    setSizeGripEnabled(false);
    setFixedHeight(statusBar_.Height());
    setVisible(statusBar_.Visible());
    BuildPanels();
}

// QStatusBar puts gaps between its own items, so the panels share one container instead.
void StatusBarPeer::BuildPanels() {
    // Deleting the row deletes its child labels too, so panels_ is emptied with it; otherwise it
    // would keep pointers to dead labels.
    if (row_ != nullptr) {
        removeWidget(row_);
        delete row_;
        row_ = nullptr;
        panels_.clear();
    }
    if (statusBar_.PanelCount() == 0) {
        return;
    }
    row_ = new QWidget(this);
    row_->setObjectName(objectName() + QStringLiteral("_panels"));
    auto* layout = new QHBoxLayout(row_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const int last = statusBar_.PanelCount() - 1;
    for (int index = 0; index <= last; ++index) {
        auto* panel = new QLabel(row_);
        panel->setObjectName(objectName() + QStringLiteral("_panel%1").arg(index));
        panel->setTextFormat(Qt::PlainText);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // With three panels, 0 and 1 get their fixed widths and 2 takes whatever width is left, so
        // its own Width is not used.
        if (index < last) {
            panel->setFixedWidth(statusBar_.Panel(index).Width);
            layout->addWidget(panel);
        } else {
            panel->setMinimumWidth(0);
            layout->addWidget(panel, 1);
        }
        // The label must be in panels_ before ShowPanel runs, which ignores an index it has no
        // label for.
        panels_.push_back(panel);
        ShowPanel(index);
    }
    addWidget(row_, 1);
}

void StatusBarPeer::ShowPanel(int index) {
    if (index >= 0 && index < static_cast<int>(panels_.size())) {
        panels_[static_cast<std::size_t>(index)]->setText(
            QString::fromUtf8(statusBar_.Panel(index).Text));
    }
}

void StatusBarPeer::Changed(TChange change, int index) {
    switch (change) {
    case TChange::Panels:
        BuildPanels();
        break;
    case TChange::PanelText:
        ShowPanel(index);
        break;
    case TChange::Bounds:
        setFixedHeight(statusBar_.Height()); // docked: only the height is its own
        break;
    case TChange::Visible:
        setVisible(statusBar_.Visible());
        break;
    default:
        break;
    }
}

} // namespace vorlix::qt
