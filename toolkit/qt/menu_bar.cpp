#include "toolkit/qt/menu_bar.h"

#include <QActionEvent>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QStyleOptionMenuItem>
#include <utility>

namespace vorlix::qt {

MenuBar::MenuBar(QWidget* parent)
    : QMenuBar(parent) {}

bool MenuBar::WindowInput(const QEvent& input) {
    const QEvent::Type type = input.type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) {
        altAlone_ = false;
        return false;
    }
    const auto& key = static_cast<const QKeyEvent&>(input);
    if (key.isAutoRepeat()) {
        return false;
    }
    bool toggle = false;
    if (key.key() == Qt::Key_Alt) {
        if (type == QEvent::KeyPress) {
            altAlone_ = (key.modifiers() & ~Qt::AltModifier) == Qt::NoModifier;
        } else {
            // Alt held for another key or a click was a modifier, not a command.
            toggle = std::exchange(altAlone_, false);
        }
    } else if (type == QEvent::KeyPress) {
        altAlone_ = false;
        toggle = key.key() == Qt::Key_F10 && key.modifiers() == Qt::NoModifier;
    }
    if (!toggle) {
        return false;
    }
    if (highlighted_ != nullptr) {
        Leave();
    } else if (const QList<QAction*> reachable = Reachable(); !reachable.isEmpty()) {
        Enter(reachable.front());
    }
    return true;
}

bool MenuBar::eventFilter(QObject* watched, QEvent* event) {
    // Alt reaches the bar through WindowInput; Qt's own Alt handling, which the style switches
    // on or off, would answer it a second time.
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Alt || key == Qt::Key_Meta) {
            return false;
        }
    }
    // Escape in one of the bar's own menus (not in a submenu) goes back to the bar.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        for (QAction* action : actions()) {
            if (action->menu() != nullptr && action->menu() == watched) {
                action->menu()->hide();
                Enter(action);
                return true;
            }
        }
    }
    return QMenuBar::eventFilter(watched, event);
}

void MenuBar::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const {
    QMenuBar::initStyleOption(option, action);
    if (action != nullptr && action == highlighted_) {
        // Selected and sunken: the look every style gives the bar's active menu.
        option->state |= QStyle::State_Selected | QStyle::State_Sunken;
    }
}

void MenuBar::actionEvent(QActionEvent* event) {
    QMenuBar::actionEvent(event);
    if (QMenu* menu = event->action()->menu<QMenu*>()) {
        if (event->type() == QEvent::ActionAdded) {
            menu->installEventFilter(this);
        } else if (event->type() == QEvent::ActionRemoved) {
            menu->removeEventFilter(this);
        }
    }
}

void MenuBar::keyPressEvent(QKeyEvent* event) {
    if (highlighted_ == nullptr) {
        QMenuBar::keyPressEvent(event);
        return;
    }
    const QList<QAction*> reachable = Reachable();
    const auto at = reachable.indexOf(highlighted_);
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (at >= 0) {
            const auto step = event->key() == Qt::Key_Right ? 1 : reachable.size() - 1;
            Highlight(reachable[(at + step) % reachable.size()]);
        }
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        OpenHighlighted();
        break;
    case Qt::Key_Escape:
        Leave();
        break;
    default:
        break; // the bar keeps every other key while it has the keyboard
    }
    event->accept();
}

void MenuBar::mousePressEvent(QMouseEvent* event) {
    if (highlighted_ != nullptr) {
        Leave();
    }
    QMenuBar::mousePressEvent(event);
}

void MenuBar::focusOutEvent(QFocusEvent* event) {
    QMenuBar::focusOutEvent(event);
    if (highlighted_ == nullptr) {
        return;
    }
    highlighted_ = nullptr;
    update();
    // Another window took the keyboard: the control that had it comes back with the window.
    if (event->reason() == Qt::ActiveWindowFocusReason && focusBefore_ != nullptr) {
        focusBefore_->setFocus(Qt::ActiveWindowFocusReason);
    }
    focusBefore_ = nullptr;
}

void MenuBar::Enter(QAction* highlighted) {
    QWidget* focused = QApplication::focusWidget();
    if (focused != this) {
        focusBefore_ = focused;
    }
    highlighted_ = highlighted;
    setFocus(Qt::MenuBarFocusReason);
    update();
}

void MenuBar::Leave() {
    highlighted_ = nullptr;
    if (focusBefore_ != nullptr && hasFocus()) {
        focusBefore_->setFocus(Qt::MenuBarFocusReason);
    }
    focusBefore_ = nullptr;
    update();
}

void MenuBar::Highlight(QAction* action) {
    highlighted_ = action;
    update();
}

void MenuBar::OpenHighlighted() {
    QAction* action = highlighted_;
    // While a menu is open the focus stays with the control, as after a click on the bar.
    Leave();
    QMenu* menu = action->menu<QMenu*>();
    if (menu == nullptr) {
        action->trigger();
        return;
    }
    setActiveAction(action);
    // Qt's own first step into a menu that has just opened: Down highlights its first item
    // without opening that item's submenu.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(menu, &down);
}

QList<QAction*> MenuBar::Reachable() const {
    QList<QAction*> reachable;
    for (QAction* action : actions()) {
        if (action->isVisible() && action->isEnabled() && !action->isSeparator()) {
            reachable.append(action);
        }
    }
    return reachable;
}

} // namespace vorlix::qt
