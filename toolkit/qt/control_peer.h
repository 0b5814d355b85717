#pragma once

#include "toolkit/component.h"

#include <functional>

class QWidget;

namespace vorlix {
class TApplication;
}

namespace vorlix::qt {

// Gives a new widget its control's name, place, visibility and enabled state.
void ApplyControlState(QWidget& widget, const TControl& control);
// Mirrors the changes every control kind shares; false for a change the caller handles.
bool ApplyControlChange(QWidget& widget, const TControl& control, TChange change);
// Tells the control's form that the user gave this control the focus.
void ReportFocus(TControl& control);
// Runs a handler the way the event loop does, through the application's error handler;
// false when the handler raised an error.
bool Guarded(TApplication& application, const std::function<void()>& handler);
bool Guarded(const TControl& control, const std::function<void()>& handler);

// Detaches a peer from its component when the widget goes, so a component that outlives its
// window stops telling it anything.
class PeerLink {
public:
    PeerLink(TComponent& component, TPeer& peer)
        : component_(component)
        , peer_(peer) {
        component_.AttachPeer(&peer_);
    }
    ~PeerLink() {
        if (component_.Peer() == &peer_) {
            component_.AttachPeer(nullptr);
        }
    }
    PeerLink(const PeerLink&) = delete;
    PeerLink& operator=(const PeerLink&) = delete;

private:
    TComponent& component_;
    TPeer& peer_;
};

} // namespace vorlix::qt
