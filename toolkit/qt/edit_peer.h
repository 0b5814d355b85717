#pragma once

#include "toolkit/edit.h"
#include "toolkit/qt/control_peer.h"

#include <QLineEdit>

namespace vorlix::qt {

// Every character the user types goes through the field's key-press event first, which may
// let it pass, replace it or discard it.
class EditPeer : public QLineEdit, public TPeer {
public:
    EditPeer(TEdit& edit, QWidget* parent);
    void Changed(TChange change, int index) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void ShowText();

    TEdit& edit_;
    PeerLink link_;
    bool fromUser_ = false;
};

} // namespace vorlix::qt
