/*
 * Builds a form's Qt menus from its menu components and keeps the two sides in step. FormMenus
 * walks the items depth first and pairs each with a QAction and a MenuItemPeer. From then on a
 * change of the item arrives in Changed and is copied to the action, while a click goes through
 * Clicked to the item and its resulting state is then shown again.
 */
#include "toolkit/qt/menu_peer.h"

#include "toolkit/qt/keys.h"
#include "toolkit/qt/menu_bar.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <map>

namespace vorlix::qt {

MenuItemPeer::MenuItemPeer(TApplication& application, TMenuItem& item, QAction& action)
    : application_(application)
    , item_(item)
    , action_(action)
    , link_(item, *this) {
    action_.setObjectName(QString::fromStdString(item_.Name()));
    action_.setEnabled(item_.Enabled());
    action_.setVisible(item_.Visible());
    ShowCaption();
    ShowChecked();
    // Qt emits triggered for an activation but not for setChecked, so ShowChecked never comes back
    // here as another click.
    QObject::connect(&action_, &QAction::triggered, &action_, [this] { Clicked(); });
}

void MenuItemPeer::Changed(TChange change, int) {
    if (change == TChange::Caption) {
        ShowCaption();
    } else if (change == TChange::Checked) {
        ShowChecked();
    } else if (change == TChange::Enabled) {
        action_.setEnabled(item_.Enabled());
    } else if (change == TChange::Visible) {
        action_.setVisible(item_.Visible());
    }
}

void MenuItemPeer::ShowCaption() {
    QString text = QString::fromUtf8(item_.Caption());
    if (!item_.ShortCut.IsNone()) {
        text += QLatin1Char('\t') + ShortCutText(item_.ShortCut);
    }
    action_.setText(text);
    if (QMenu* menu = action_.menu<QMenu*>()) {
        menu->setTitle(text);
    }
}

// An item shows a check mark only while it has one, or a radio mark while it is a radio item.
void MenuItemPeer::ShowChecked() {
    action_.setCheckable(item_.RadioItem || item_.Checked());
    action_.setChecked(item_.Checked());
}

void MenuItemPeer::Clicked() {
    Guarded(application_, [this] { item_.Click(); });
    // Qt has already toggled the check it draws; the items' own state is what counts.
    const TMenuItem* parent = item_.Parent();
    if (parent == nullptr) {
        ShowChecked();
        return;
    }
    // Qt's exclusive group may have moved the mark to another item. If A was checked, B is clicked
    // and the item's Click leaves A checked, the loop puts the mark back on A. Siblings without a
    // peer of this type are passed over.
    for (int index = 0; index < parent->Count(); ++index) {
        if (auto* sibling = dynamic_cast<MenuItemPeer*>(parent->Item(index).Peer())) {
            sibling->ShowChecked();
        }
    }
}

QMenuBar* FormMenus::BuildMenuBar(TMainMenu& menu, QWidget& window) {
    auto* bar = new MenuBar(&window);
    bar->setObjectName(QString::fromStdString(menu.Name()));
    AddItems(menu.Items, *bar, window);
    return bar;
}

QMenu* FormMenus::BuildPopup(TPopupMenu& menu, QWidget& window) {
    auto* popup = new QMenu(&window);
    popup->setObjectName(QString::fromStdString(menu.Name()));
    AddItems(menu.Items, *popup, window);
    return popup;
}

void FormMenus::AddItems(TMenuItem& parent, QWidget& container, QWidget& window) {
    // The map lives for one call, so a group never spans two menus: items with GroupIndex 1 in two
    // submenus form two separate groups.
    std::map<int, QActionGroup*> radioGroups;
    for (int index = 0; index < parent.Count(); ++index) {
        TMenuItem& item = parent.Item(index);
        QAction* action = nullptr;
        if (item.Count() > 0) {
            auto* submenu = new QMenu(&container);
            submenu->setObjectName(QString::fromStdString(item.Name()));
            AddItems(item, *submenu, window);
            action = submenu->menuAction();
        } else {
            action = new QAction(&window);
        }
        if (item.RadioItem) {
            // A reference into the map: a new index starts as null, and the group made below is
            // stored for the items that follow.
            QActionGroup*& group = radioGroups[item.GroupIndex];
            if (group == nullptr) {
                group = new QActionGroup(&container);
                group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
            }
            group->addAction(action);
        }
        // On a menu bar this runs MenuBar::actionEvent, which puts the bar's event filter on the
        // submenu, so the action must already carry its menu.
        container.addAction(action);
        peers_.push_back(std::make_unique<MenuItemPeer>(application_, item, *action));
    }
}

} // namespace vorlix::qt
