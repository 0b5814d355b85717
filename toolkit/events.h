#pragma once

#include <cstdint>
#include <functional>

namespace vorlix {

class TComponent;
using TObject = TComponent;

// Modifier keys held with a key or a click.
enum class TShiftState : std::uint8_t { None = 0, Shift = 1, Alt = 2, Ctrl = 4 };
constexpr TShiftState operator|(TShiftState a, TShiftState b) {
    return static_cast<TShiftState>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool Has(TShiftState state, TShiftState flag) {
    return (static_cast<std::uint8_t>(state) & static_cast<std::uint8_t>(flag)) != 0;
}

// Virtual key codes of the keys the program names; letters and digits are their capital ASCII.
namespace vk {
constexpr std::uint16_t Back = 0x08;
constexpr std::uint16_t Tab = 0x09;
constexpr std::uint16_t Return = 0x0D;
constexpr std::uint16_t Shift = 0x10;
constexpr std::uint16_t Control = 0x11;
constexpr std::uint16_t Menu = 0x12;
constexpr std::uint16_t Escape = 0x1B;
constexpr std::uint16_t Space = 0x20;
constexpr std::uint16_t Prior = 0x21;
constexpr std::uint16_t Next = 0x22;
constexpr std::uint16_t End = 0x23;
constexpr std::uint16_t Home = 0x24;
constexpr std::uint16_t Left = 0x25;
constexpr std::uint16_t Up = 0x26;
constexpr std::uint16_t Right = 0x27;
constexpr std::uint16_t Down = 0x28;
constexpr std::uint16_t Delete = 0x2E;
constexpr std::uint16_t F4 = 0x73;
} // namespace vk

// The characters Enter and Backspace type, as key-press handlers see them: their key codes.
constexpr char kEnterChar = static_cast<char>(vk::Return);
constexpr char kBackspaceChar = static_cast<char>(vk::Back);

// A key with its modifiers, as menu items carry it.
struct TShortCut {
    std::uint16_t key = 0;
    TShiftState shift = TShiftState::None;
    bool operator==(const TShortCut&) const = default;
    bool IsNone() const { return key == 0; }
};

using TNotifyEvent = std::function<void(TObject& sender)>;
using TKeyEvent = std::function<void(TObject& sender, std::uint16_t& key, TShiftState shift)>;
using TKeyPressEvent = std::function<void(TObject& sender, char& key)>;

} // namespace vorlix
