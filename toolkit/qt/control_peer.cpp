/*
 * Copies a control's name, place, visibility and enabled state to the widget that shows it, first
 * as a whole and then one change at a time. In the other direction it reports focus to the form
 * and runs handlers under the application's error handling.
 */
#include "toolkit/qt/control_peer.h"

#include "toolkit/application.h"

#include <QWidget>

namespace vorlix::qt {

void ApplyControlState(QWidget& widget, const TControl& control) {
    widget.setObjectName(QString::fromStdString(control.Name()));
    widget.setGeometry(control.Left(), control.Top(), control.Width(), control.Height());
    widget.setEnabled(control.Enabled());
    widget.setVisible(control.Visible());
}

bool ApplyControlChange(QWidget& widget, const TControl& control, TChange change) {
    switch (change) {
    case TChange::Bounds:
        widget.setGeometry(control.Left(), control.Top(), control.Width(), control.Height());
        return true;
    case TChange::Visible:
        widget.setVisible(control.Visible());
        return true;
    case TChange::Enabled:
        widget.setEnabled(control.Enabled());
        return true;
    case TChange::Focus:
        // A disabled widget leaves the focus where it is, yet the change still counts as handled.
        if (widget.isEnabled()) {
            widget.setFocus(Qt::OtherFocusReason);
        }
        return true;
    default:
        return false;
    }
}

void ReportFocus(TControl& control) {
    control.Owner().ActiveControlFromUser(&control);
}

bool Guarded(TApplication& application, const std::function<void()>& handler) {
    bool finished = false;
    application.Guard([&] {
        // Set only after the handler returns, so an exception caught by Guard leaves it false.
        handler();
        finished = true;
    });
    return finished;
}

bool Guarded(const TControl& control, const std::function<void()>& handler) {
    return Guarded(control.Owner().Application(), handler);
}

} // namespace vorlix::qt
