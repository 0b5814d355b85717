#pragma once

#include "toolkit/events.h"

#include <QString>
#include <Qt>
#include <cstdint>
#include <optional>

class QKeyEvent;

namespace vorlix::qt {

// The virtual key code of a Qt key, 0 for a key the program has no code for.
std::uint16_t VirtualKey(int qtKey);
TShiftState ShiftState(Qt::KeyboardModifiers modifiers);
// The key with its modifiers as a menu shortcut; IsNone() for modifier keys alone.
TShortCut ShortCutOf(const QKeyEvent& event);
// "Ctrl+O", "Alt+F4", "Del": the text a menu shows beside an item's caption.
QString ShortCutText(TShortCut shortCut);

// The character a key press types, as a key-press handler sees it: ASCII as it is, Enter 13,
// Backspace 8, control characters as their codes; any other character as the first byte of its
// UTF-8 form, which no number filter accepts. Empty for keys that type nothing (Delete included).
std::optional<char> TypedChar(const QKeyEvent& event);
// A copy of a key press that types character instead.
QKeyEvent Retyped(const QKeyEvent& event, char character);

} // namespace vorlix::qt
