// A whole session of the main window with no display: open an arbitrary file, compute, and go on
// with the commands the input asks for, checking after each one what must always hold.
//
// Input: four header lines, then the file's bytes. The header lines are the texts of eCellSize,
// eRevers and ePoint, and a string of commands run in order after the file has been opened:
//   O open again   X open, cancelled   R reopen       P compute       E Enter in List1
//   D delete the selected lines      V volume toggle  u d a  direction up, down, auto
//   c toggle CheckBox1   , .  decimal separator      $<c> any other separator but '|'
//   A select all         N select none
//   S<first>-<last>  select a range  G grow the file  M remove the file W write it back
//   K next column + key events in List2   L select all columns + keys   Z no current column + keys
// An input with fewer than four lines is a file opened with the designed settings.
#include "forms/dialog_unit.h"
#include "forms/unitvorlix.h"
#include "fuzz/fuzz_support.h"
#include "tests/support/engine_invariants.h"
#include "tests/support/reference_lines.h"
#include "toolkit/application.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace vorlix::fuzz {
namespace {

constexpr std::size_t kMaxCommands = 24;

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The messages a user may see: the platform's and the program's own, nothing from deep inside.
bool IsClearMessage(std::string_view message) {
    static const std::string_view exact[] = {
        "Floating point overflow",
        "Floating point division by zero",
        "Invalid floating point operation",
        "Unable to insert a line",
        "список пуст. загрузите файл с данными.",
        "в списке данных не выделено ни одной строки. выделите строки для расчёта.",
    };
    for (const std::string_view known : exact) {
        if (message == known) {
            return true;
        }
    }
    return (message.starts_with("'") &&
            (EndsWith(message, "' is not a valid integer value") ||
             EndsWith(message, "' is not a valid floating point value"))) ||
           message.starts_with("Cannot open file \"") ||
           (message.starts_with("List index out of bounds (") && EndsWith(message, ")"));
}

int ReadNumber(std::string_view commands, std::size_t& at) {
    int value = 0;
    while (at < commands.size() && commands[at] >= '0' && commands[at] <= '9' && value < 100000) {
        value = value * 10 + (commands[at++] - '0');
    }
    return value;
}

class Session {
public:
    explicit Session(std::string_view file)
        : original_(file)
        , contents_(file) {
        app_.ShowMessageHook = [this](const std::string& message) { Heard(message); };
        app_.ShowErrorHook = [this](const std::string& message) { Heard(message); };
        app_.OpenDialogHook = [this](TOpenDialog& dialog) {
            dialog.FileName = TempFilePath();
            return !cancelDialog_;
        };
        form_.FixFormatSettings(TFormatSettings{'.'});
        form_.SetProgressDisplay(&progress_);
        form_.Show();
        WriteTempFile(contents_);
    }

    // An edit field holds a C string: its text ends at a NUL.
    void Settings(std::string_view cellSize, std::string_view reversal, std::string_view point) {
        form_.eCellSize.SetText(std::string(cellSize.substr(0, cellSize.find('\0'))));
        form_.eRevers.SetText(std::string(reversal.substr(0, reversal.find('\0'))));
        form_.ePoint.SetText(std::string(point.substr(0, point.find('\0'))));
    }

    void Open(bool cancel) {
        cancelDialog_ = cancel;
        if (!cancel) {
            expected_ = fileExists_ ? testing::ReferenceLines(contents_) : Lines{};
        }
        Command("open", [this] { form_.mOpenClick(form_); });
        cancelDialog_ = false;
    }

    void Run(std::string_view commands) {
        for (std::size_t at = 0, count = 0; at < commands.size() && count < kMaxCommands; ++count) {
            const char command = commands[at++];
            switch (command) {
            case 'O':
            case 'X':
                Open(command == 'X');
                break;
            case 'R':
                if (!form_.State.DataFileName.empty()) {
                    expected_ = fileExists_ ? testing::ReferenceLines(contents_) : Lines{};
                }
                Command("reopen", [this] { form_.pReOpenClick(form_); });
                break;
            case 'P':
                Command("compute", [this] { form_.pProcessClick(form_); });
                break;
            case 'E':
                Command("Enter", [this] {
                    char key = kEnterChar;
                    form_.List1KeyPress(form_.List1, key);
                });
                break;
            case 'D':
                DropSelectedFromExpected();
                Command("delete", [this] { form_.pDeleteClick(form_); });
                break;
            case 'V':
                Command("volume", [this] { form_.mVPClick(form_); });
                break;
            case 'u':
                Command("up", [this] { form_.mUpClick(form_); });
                break;
            case 'd':
                Command("down", [this] { form_.mDownClick(form_); });
                break;
            case 'a':
                Command("auto", [this] { form_.mAutoClick(form_); });
                break;
            case 'c':
                form_.CheckBox1.SetChecked(!form_.CheckBox1.Checked());
                break;
            case ',':
            case '.':
                form_.FixFormatSettings(TFormatSettings{command});
                break;
            case '$':
                // A '|' would cut the detail rows' first field in two.
                if (at < commands.size() && commands[at] != '|') {
                    form_.FixFormatSettings(TFormatSettings{commands[at]});
                }
                ++at;
                break;
            case 'A':
                form_.List1.SelectAll();
                break;
            case 'N':
                form_.List1.ClearSelection();
                break;
            case 'S': {
                const int first = ReadNumber(commands, at);
                if (at < commands.size() && commands[at] == '-') {
                    ++at;
                }
                const int last = ReadNumber(commands, at);
                form_.List1.ClearSelection();
                form_.List1.SetSelectedRange(first, last, true);
                break;
            }
            case 'G':
                WriteTempFile(original_, "ab");
                contents_ = (fileExists_ ? contents_ : std::string()) + original_;
                fileExists_ = true;
                break;
            case 'M':
                ::unlink(TempFilePath().c_str());
                fileExists_ = false;
                break;
            case 'W':
                WriteTempFile(original_);
                contents_ = original_;
                fileExists_ = true;
                break;
            case 'K':
            case 'L':
            case 'Z':
                ColumnKeys(command);
                break;
            default:
                break;
            }
        }
    }

private:
    using Lines = std::vector<std::string>;

    void Heard(const std::string& message) {
        if (!IsClearMessage(message)) {
            Fail("unclear message", message);
        }
    }

    template <class Handler> void Command(const char* name, Handler handler) {
        app_.Guard(handler);
        // Only a run that got past its settings and the empty list clears the column lists.
        if (form_.State.FirstSelected >= 0) {
            builtReversal_ = form_.State.ReversalBoxes;
        }
        const std::string failures =
            testing::EngineInvariantFailures(form_, progress_, builtReversal_) +
            testing::DataLineFailures(form_.List1, expected_);
        if (!failures.empty()) {
            Fail(std::string("after ") + name, failures);
        }
    }

    void DropSelectedFromExpected() {
        Lines kept;
        for (int i = 0; i < form_.List1.Count(); ++i) {
            if (!form_.List1.Selected(i)) {
                kept.push_back(expected_[static_cast<std::size_t>(i)]);
            }
        }
        expected_ = kept;
    }

    void ColumnKeys(char command) {
        TListBox& columns = form_.List2;
        if (command == 'K' && columns.Count() > 0) {
            columns.ItemIndexFromUser((columns.ItemIndex() + 1) % columns.Count());
        } else if (command == 'L') {
            columns.SelectionFromUser(0, columns.Count() - 1, true);
        } else if (command == 'Z') {
            columns.ItemIndexFromUser(-1);
        }
        Command("keys", [&columns] {
            std::uint16_t key = 40; // arrow down
            columns.KeyDown(key, TShiftState::None);
            columns.KeyPress('a');
            columns.KeyUp(key, TShiftState::None);
        });
    }

    TApplication app_;
    TForm1& form_ = app_.CreateForm<TForm1>();
    TForm2& progress_ = app_.CreateForm<TForm2>();
    std::string original_;
    std::string contents_;
    bool fileExists_ = true;
    bool cancelDialog_ = false;
    Lines expected_;
    std::int32_t builtReversal_ = 0;
};

} // namespace
} // namespace vorlix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorlix;
    using namespace vorlix::fuzz;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view header[4];
    std::size_t at = 0;
    bool hasHeader = true;
    for (std::string_view& line : header) {
        const std::size_t end = input.find('\n', at);
        if (end == std::string_view::npos || end - at > 64) {
            hasHeader = false;
            break;
        }
        line = input.substr(at, end - at);
        at = end + 1;
    }
    Session session(hasHeader ? input.substr(at) : input);
    if (hasHeader) {
        session.Settings(header[0], header[1], header[2]);
    }
    session.Open(false);
    if (hasHeader) {
        session.Run(header[3]);
    }
    return 0;
}
