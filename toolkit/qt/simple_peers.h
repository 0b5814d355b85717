#pragma once

#include "toolkit/check_box.h"
#include "toolkit/label.h"
#include "toolkit/progress_bar.h"
#include "toolkit/qt/control_peer.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>

namespace vorlix::qt {

// A label sizes itself to its text from its designed top-left corner.
class LabelPeer : public QLabel, public TPeer {
public:
    LabelPeer(TLabel& label, QWidget* parent);
    void Changed(TChange change, int index) override;

private:
    void ShowCaption();

    TLabel& label_;
    PeerLink link_;
};

class CheckBoxPeer : public QCheckBox, public TPeer {
public:
    CheckBoxPeer(TCheckBox& checkBox, QWidget* parent);
    void Changed(TChange change, int index) override;

protected:
    void focusInEvent(QFocusEvent* event) override;
    // The whole designed box takes clicks, not only the mark and the caption's text.
    bool hitButton(const QPoint& place) const override { return rect().contains(place); }

private:
    TCheckBox& checkBox_;
    PeerLink link_;
};

// Shows the position clamped to the scale; the component keeps the value it was given.
class ProgressBarPeer : public QProgressBar, public TPeer {
public:
    ProgressBarPeer(TProgressBar& bar, QWidget* parent);
    void Changed(TChange change, int index) override;

private:
    TProgressBar& bar_;
    PeerLink link_;
};

} // namespace vorlix::qt
