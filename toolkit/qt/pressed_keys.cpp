/*
 * Remembers the window of each key's latest press until its release, so that a release arriving in
 * another window can be told apart.
 */
#include "toolkit/qt/pressed_keys.h"

#include <QKeyEvent>
#include <algorithm>

namespace vorlix::qt {

std::vector<PressedKeys::Held>::iterator PressedKeys::Find(const QKeyEvent& event) {
    // The stored scan code decides; key codes are compared only when it is zero.
    return std::find_if(held_.begin(), held_.end(), [&](const Held& held) {
        return held.scanCode != 0 ? held.scanCode == event.nativeScanCode()
                                  : held.key == event.key();
    });
}

void PressedKeys::Pressed(const QKeyEvent& press, const QWidget& window) {
    const auto held = Find(press);
    if (held != held_.end()) {
        // A repeated press updates the entry, so one release clears the key.
        held->window = &window;
    } else {
        held_.push_back({press.nativeScanCode(), press.key(), &window});
    }
}

bool PressedKeys::ReleasedAwayFromItsPress(const QKeyEvent& release, const QWidget& window) {
    const auto held = Find(release);
    if (held == held_.end()) {
        return false;
    }
    // A window closed since the press is another window too.
    const bool away = held->window != &window;
    held_.erase(held);
    return away;
}

} // namespace vorlix::qt
