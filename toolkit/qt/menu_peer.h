#pragma once

#include "toolkit/menu.h"
#include "toolkit/qt/control_peer.h"

#include <memory>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace vorlix::qt {

// One menu item on screen: a QAction with the item's caption and its shortcut's text after a
// tab. The shortcut itself is not registered with Qt; the form dispatches keys to its menus.
class MenuItemPeer : public TPeer {
public:
    MenuItemPeer(TApplication& application, TMenuItem& item, QAction& action);
    void Changed(TChange change, int index) override;

    QAction& Action() const { return action_; }

private:
    void ShowCaption();
    void ShowChecked();
    void Clicked();

    TApplication& application_;
    TMenuItem& item_;
    QAction& action_;
    PeerLink link_;
};

// The menus of one form; owns their items' peers.
class FormMenus {
public:
    explicit FormMenus(TApplication& application)
        : application_(application) {}

    QMenuBar* BuildMenuBar(TMainMenu& menu, QWidget& window);
    QMenu* BuildPopup(TPopupMenu& menu, QWidget& window);

private:
    void AddItems(TMenuItem& parent, QWidget& container, QWidget& window);

    TApplication& application_;
    std::vector<std::unique_ptr<MenuItemPeer>> peers_;
};

} // namespace vorlix::qt
