#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

class QKeyEvent;

namespace vorlix::qt {

// The window each held key was pressed in. The window system hands a key's release to the
// window that has the focus when the key comes up, which need not be the one its press went
// to: Enter that closes a message box comes up in the window below it.
class PressedKeys {
public:
    void Pressed(const QKeyEvent& press, const QWidget& window);
    // Forgets the key; true when its press went to another window than this one. A release
    // whose press was never seen is taken as this window's.
    bool ReleasedAwayFromItsPress(const QKeyEvent& release, const QWidget& window);

private:
    struct Held {
        // The key on the keyboard where the window system says which it is (press and release
        // of one key may carry different key codes when a modifier changes in between).
        quint32 scanCode;
        int key;
        QPointer<const QWidget> window;
    };
    std::vector<Held>::iterator Find(const QKeyEvent& event);

    std::vector<Held> held_;
};

} // namespace vorlix::qt
