/*
 * Translates Qt key events into the virtual key codes, shift states, shortcuts and single
 * characters that the toolkit's handlers work with, and back again. A key press takes two separate
 * routes: its key code becomes a virtual key for key-down handlers and shortcuts, while its text
 * becomes one character for key-press handlers. When such a handler answers with another
 * character, Retyped builds the event the widget then receives. The functions keep no state
 * between calls.
 */
#include "toolkit/qt/keys.h"

#include <QKeyEvent>

namespace vorlix::qt {

namespace {

constexpr std::uint16_t kInsert = 0x2D;
// F1 to F24 have consecutive codes from here on, so F5 is 0x70 + 4 = 0x74.
constexpr std::uint16_t kF1 = 0x70;

bool IsModifier(std::uint16_t key) {
    return key == vk::Shift || key == vk::Control || key == vk::Menu;
}

// A letter key keeps its virtual key code whatever the keyboard layout, so Ctrl+O is Ctrl+O
// also while the Russian layout types "Щ" on that key. Qt gives the layout's letter instead;
// this maps the Russian letters back to the keys they sit on.
std::uint16_t LatinKeyOfRussianLetter(int qtKey) {
    // Capitals are enough, since Qt's key codes for letters are the uppercase characters. Letters
    // on punctuation keys, such as "Ж" and "Б", are not in the table and give 0.
    static constexpr struct {
        char16_t letter;
        char key;
    } kLayout[] = {
        {u'Й', 'Q'}, {u'Ц', 'W'}, {u'У', 'E'}, {u'К', 'R'}, {u'Е', 'T'}, {u'Н', 'Y'}, {u'Г', 'U'},
        {u'Ш', 'I'}, {u'Щ', 'O'}, {u'З', 'P'}, {u'Ф', 'A'}, {u'Ы', 'S'}, {u'В', 'D'}, {u'А', 'F'},
        {u'П', 'G'}, {u'Р', 'H'}, {u'О', 'J'}, {u'Л', 'K'}, {u'Д', 'L'}, {u'Я', 'Z'}, {u'Ч', 'X'},
        {u'С', 'C'}, {u'М', 'V'}, {u'И', 'B'}, {u'Т', 'N'}, {u'Ь', 'M'},
    };
    for (const auto& entry : kLayout) {
        if (qtKey == entry.letter) {
            return static_cast<std::uint16_t>(entry.key);
        }
    }
    return 0;
}

} // namespace

std::uint16_t VirtualKey(int qtKey) {
    if (const std::uint16_t latin = LatinKeyOfRussianLetter(qtKey)) {
        return latin;
    }
    // For these keys Qt's code, the ASCII character and the virtual key code are the same number.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
        return static_cast<std::uint16_t>(qtKey);
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
        return static_cast<std::uint16_t>(kF1 + (qtKey - Qt::Key_F1));
    }
    switch (qtKey) {
    case Qt::Key_Backspace:
        return vk::Back;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own; the Shift remains visible in the modifiers.
    case Qt::Key_Backtab:
        return vk::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vk::Return;
    case Qt::Key_Shift:
        return vk::Shift;
    case Qt::Key_Control:
        return vk::Control;
    case Qt::Key_Alt:
        return vk::Menu;
    case Qt::Key_Escape:
        return vk::Escape;
    case Qt::Key_Space:
        return vk::Space;
    case Qt::Key_PageUp:
        return vk::Prior;
    case Qt::Key_PageDown:
        return vk::Next;
    case Qt::Key_End:
        return vk::End;
    case Qt::Key_Home:
        return vk::Home;
    case Qt::Key_Left:
        return vk::Left;
    case Qt::Key_Up:
        return vk::Up;
    case Qt::Key_Right:
        return vk::Right;
    case Qt::Key_Down:
        return vk::Down;
    case Qt::Key_Insert:
        return kInsert;
    case Qt::Key_Delete:
        return vk::Delete;
    default:
        return 0;
    }
}

// Other Qt modifiers are dropped, so Ctrl with a keypad digit gives the same state as Ctrl with
// the digit row.
TShiftState ShiftState(Qt::KeyboardModifiers modifiers) {
    TShiftState state = TShiftState::None;
    if (modifiers & Qt::ShiftModifier) {
        state = state | TShiftState::Shift;
    }
    if (modifiers & Qt::AltModifier) {
        state = state | TShiftState::Alt;
    }
    if (modifiers & Qt::ControlModifier) {
        state = state | TShiftState::Ctrl;
    }
    return state;
}

TShortCut ShortCutOf(const QKeyEvent& event) {
    const std::uint16_t key = VirtualKey(event.key());
    // Without this test, holding Ctrl on the way to Ctrl+O would already count as a shortcut.
    if (key == 0 || IsModifier(key)) {
        return {};
    }
    return {key, ShiftState(event.modifiers())};
}

QString ShortCutText(TShortCut shortCut) {
    if (shortCut.IsNone()) {
        return {};
    }
    QString text;
    // The order of the prefixes is fixed: Ctrl+Shift+S reads "Shift+Ctrl+S".
    if (Has(shortCut.shift, TShiftState::Shift)) {
        text += QStringLiteral("Shift+");
    }
    if (Has(shortCut.shift, TShiftState::Ctrl)) {
        text += QStringLiteral("Ctrl+");
    }
    if (Has(shortCut.shift, TShiftState::Alt)) {
        text += QStringLiteral("Alt+");
    }
    const std::uint16_t key = shortCut.key;
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
        return text + QChar(key);
    }
    if (key >= kF1 && key < kF1 + 24) {
        // Function keys are numbered from 1: 0x73 - 0x70 + 1 gives "F4".
        return text + QStringLiteral("F%1").arg(key - kF1 + 1);
    }
    switch (key) {
    case vk::Back:
        return text + QStringLiteral("BkSp");
    case vk::Tab:
        return text + QStringLiteral("Tab");
    case vk::Return:
        return text + QStringLiteral("Enter");
    case vk::Escape:
        return text + QStringLiteral("Esc");
    case vk::Space:
        return text + QStringLiteral("Space");
    case vk::Prior:
        return text + QStringLiteral("PgUp");
    case vk::Next:
        return text + QStringLiteral("PgDn");
    case vk::End:
        return text + QStringLiteral("End");
    case vk::Home:
        return text + QStringLiteral("Home");
    case vk::Left:
        return text + QStringLiteral("Left");
    case vk::Up:
        return text + QStringLiteral("Up");
    case vk::Right:
        return text + QStringLiteral("Right");
    case vk::Down:
        return text + QStringLiteral("Down");
    case kInsert:
        return text + QStringLiteral("Ins");
    case vk::Delete:
        return text + QStringLiteral("Del");
    default:
        // A key without a name here shows its code in decimal, 0xBB as "#187".
        return text + QStringLiteral("#%1").arg(key);
    }
}

std::optional<char> TypedChar(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    const char16_t first = text.front().unicode();
    // X11 gives Delete the text DEL; it types nothing, as on the platform the filters mirror.
    if (first == 0x7F) {
        return std::nullopt;
    }
    // X11 gives Ctrl+Space the text NUL, which a key-press handler would take for a discarded
    // key; the platform the filters mirror types a space.
    if (first == 0) {
        // Any other key whose text is NUL counts as typing nothing, so it skips the key-press
        // handler.
        return event.key() == Qt::Key_Space ? std::optional<char>(' ') : std::nullopt;
    }
    if (text.size() == 1 && first < 0x80) {
        return static_cast<char>(first);
    }
    // "Щ" is D0 A9 in UTF-8 and gives the byte D0. Callers compare the handler's answer with this
    // value and pass on the original event when they are equal, so the whole letter still reaches
    // the widget.
    return text.toUtf8().front();
}

QKeyEvent Retyped(const QKeyEvent& event, char character) {
    const auto code = static_cast<unsigned char>(character);
    // The key code has to follow the new character, because widgets act on the code as well as on
    // the text. A character that none of the branches covers keeps the original key.
    int key = event.key();
    if (code >= 'a' && code <= 'z') {
        // Qt has one code for both cases of a letter: 'c' becomes Key_A + 2, which is Key_C, and
        // the event's text keeps the lower case.
        key = Qt::Key_A + (code - 'a');
    } else if (code >= 0x20 && code < 0x7F) {
        key = code; // Qt's key codes of printable ASCII are the characters themselves
    } else if (character == kEnterChar) {
        key = Qt::Key_Return;
    } else if (character == kBackspaceChar) {
        key = Qt::Key_Backspace;
    }
    // Going through the unsigned code avoids sign extension: the byte 0xE9 becomes U+00E9.
    return QKeyEvent(event.type(), key, event.modifiers(), QString(QChar(code)),
                     event.isAutoRepeat(), static_cast<quint16>(event.count()));
}

} // namespace vorlix::qt
