/*
 * Drives the main form's open, reopen, delete and compute commands from end to end, with hooks
 * answering the file dialog and collecting the messages and errors. Each test puts a file into a
 * temporary folder or takes one from the test data, runs commands through the fixture, and
 * compares what the window then holds with the worked example, an earlier snapshot or a second
 * program's result. The snapshots are whole Screen values, so a side effect on a part the test did
 * not think of fails too. Messages and errors pile up over a test, so a test that runs several
 * rounds clears the list it is about to compare.
 */
#include "forms/dialog_unit.h"
#include "forms/unitvorlix.h"
#include "tests/support/temp_dir.h"
#include "tests/support/worked_example.h"
#include "toolkit/application.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace vorlix {
namespace {

using Lines = std::vector<std::string>;
using testing::CannotOpen;
using testing::Joined;

// File names are appended to this directly, so the macro's value has to end with a path separator.
const std::string kData = VORLIX_TEST_DATA;
const std::string kNothingSelected =
    "в списке данных не выделено ни одной строки. выделите строки для расчёта.";

const Lines& kSixBars = testing::kWorkedExampleBars;
const Lines& kSixBarColumns = testing::kWorkedExampleColumns;
const Lines& kSixBarDetails = testing::kWorkedExampleDetails;

// Copies the text of the lines, so the result outlives the list box and later changes to it.
Lines Contents(const TListBox& list) {
    Lines lines;
    for (int i = 0; i < list.Count(); ++i) {
        lines.emplace_back(list.Line(i));
    }
    return lines;
}

std::vector<int> SelectedLines(const TListBox& list) {
    std::vector<int> selected;
    for (int i = 0; i < list.Count(); ++i) {
        if (list.Selected(i)) {
            selected.push_back(i);
        }
    }
    return selected;
}

// Everything a data-list command may change, compared as a whole.
struct Screen {
    std::string caption;
    std::string dataFileName;
    Lines list1;
    std::vector<int> selected;
    Lines list2;
    Lines list3;
    Lines panels;
    bool mainVisible;
    bool progressVisible;
    bool list1Updating;
    bool operator==(const Screen&) const = default;
};

// Used by the test framework when two screens differ. list1 and the selection appear as counts,
// list2, list3 and the panels in full.
std::ostream& operator<<(std::ostream& out, const Screen& s) {
    out << "caption '" << s.caption << "' file '" << s.dataFileName << "' list1 " << s.list1.size()
        << " lines, " << s.selected.size() << " selected; list2";
    for (const auto& row : s.list2) {
        out << " '" << row << "'";
    }
    out << "; list3";
    for (const auto& row : s.list3) {
        out << " '" << row << "'";
    }
    out << "; panels";
    for (const auto& panel : s.panels) {
        out << " '" << panel << "'";
    }
    return out << "; main " << s.mainVisible << " progress " << s.progressVisible << " updating "
               << s.list1Updating;
}

// The commands are wrapped in small methods that go through the controls' own Click and KeyPress,
// so the wiring from control to handler is tested along with the handler.
class DataListCommands : public ::testing::Test {
protected:
    DataListCommands() {
        // The expected texts, such as 1,2020, are written with a decimal comma, while the prices
        // in the data files use a point.
        form.FixFormatSettings(TFormatSettings{','});
        // Reads chosen when the dialog opens, not when the hook is set, so Open can pick a new
        // answer each time. An empty chosen acts as a cancelled dialog, and it is counted in
        // dialogs as well, because the count goes up first.
        app.OpenDialogHook = [this](TOpenDialog& dialog) {
            ++dialogs;
            if (!chosen) {
                return false;
            }
            dialog.FileName = *chosen;
            return true;
        };
        app.ShowMessageHook = [this](const std::string& text) { messages.push_back(text); };
        app.ShowErrorHook = [this](const std::string& text) { errors.push_back(text); };
        form.SetProgressDisplay(&progress);
        form.Show();
    }

    // The commands run the way the event loop runs them: an error goes to the error handler.
    void Open(const std::optional<std::string>& path) {
        chosen = path;
        app.Guard([&] { form.mOpen.Click(); });
    }
    void Reopen() {
        app.Guard([&] { form.pReOpen.Click(); });
    }
    void Delete() {
        app.Guard([&] { form.pDelete.Click(); });
    }
    void Compute() {
        app.Guard([&] { form.pProcess.Click(); });
    }
    char PressInList1(char key) {
        // Stays 0 if the key handler throws, since Guard takes the error before the assignment is
        // made.
        char passedOn = 0;
        app.Guard([&] { passedOn = form.List1.KeyPress(key); });
        return passedOn;
    }
    void Select(std::initializer_list<int> lines) {
        // SetSelected adds to what is already selected, so the old selection has to go first for
        // the given lines to be the whole selection.
        form.List1.ClearSelection();
        for (const int line : lines) {
            form.List1.SetSelected(line, true);
        }
    }

    Screen Now() const {
        // The values are matched to Screen's members by position, so their order here must follow
        // the declaration. The panels start empty and are filled by the loop below.
        Screen s{form.Caption(),
                 form.State.DataFileName,
                 Contents(form.List1),
                 SelectedLines(form.List1),
                 Contents(form.List2),
                 Contents(form.list3),
                 {},
                 form.Visible(),
                 progress.Visible(),
                 form.List1.Updating()};
        for (int i = 0; i < form.StatusBar.PanelCount(); ++i) {
            s.panels.push_back(form.StatusBar.Panel(i).Text);
        }
        return s;
    }

    // The columns of a file opened on its own, in a fresh program.
    static std::pair<Lines, Lines> ColumnsOf(const std::string& path) {
        // A separate application keeps the fixture's forms, messages and errors out of the
        // reference result. An error in this run fails the calling test, so a broken reference
        // cannot pass for a real one.
        TApplication other;
        auto& main = other.CreateForm<TForm1>();
        main.FixFormatSettings(TFormatSettings{','});
        other.OpenDialogHook = [&](TOpenDialog& dialog) {
            dialog.FileName = path;
            return true;
        };
        other.ShowErrorHook = [](const std::string& text) { ADD_FAILURE() << text; };
        other.Guard([&] { main.mOpenClick(main); });
        return {Contents(main.List2), Contents(main.list3)};
    }

    std::string SixBars(const std::string& lineEnd = "\r\n") {
        // Uses the same name on every call; tests that append to the file rely on it being
        // six.csv.
        return dir.Write("six.csv", Joined(kSixBars, lineEnd));
    }

    testing::TempDir dir;
    // Must stand before form and progress, whose initializers call it and which are references to
    // forms the application creates.
    TApplication app;
    TForm1& form = app.CreateForm<TForm1>();
    TForm2& progress = app.CreateForm<TForm2>();
    std::optional<std::string> chosen;
    int dialogs = 0;
    Lines messages;
    Lines errors;
};

TEST_F(DataListCommands, OpenShowsTheFileSelectsAllAndComputes) {
    const std::string path = SixBars();
    Open(path);
    // The text after the check is evaluated only on failure, so front() is not reached while
    // errors is empty.
    EXPECT_TRUE(errors.empty()) << errors.front();
    const Screen s = Now();
    EXPECT_EQ(s.caption, "Vorlix - " + path);
    EXPECT_EQ(s.dataFileName, path);
    EXPECT_EQ(s.list1, kSixBars);
    EXPECT_EQ(s.selected, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(s.list2, kSixBarColumns);
    EXPECT_EQ(s.list3, kSixBarDetails);
    EXPECT_EQ(s.panels[2], "мин: 1,2020");
    EXPECT_EQ(s.panels[3], "макс: 1,2070");
    EXPECT_TRUE(s.mainVisible);
    EXPECT_FALSE(s.progressVisible);
    EXPECT_FALSE(s.list1Updating);
    // A finished computation leaves the first column selected in List2.
    EXPECT_EQ(SelectedLines(form.List2), std::vector<int>{0});
}

// The same bars with CR LF (as the file came), LF only and CR only give the same lines and
// columns.
TEST_F(DataListCommands, RealFileLoadsTheSameWithAnyLineEnd) {
    const std::string real = kData + "EURUSD_M1_2022_jeremidaneau_crlf_first400.csv";
    ASSERT_TRUE(std::filesystem::is_regular_file(real)) << "test data missing: " << real;
    form.eCellSize.SetText("2"); // boxes small enough for some columns in a few hours of bars
    Open(real);
    ASSERT_TRUE(errors.empty()) << errors.front();
    const Screen crlf = Now();
    ASSERT_EQ(crlf.list1.size(), 400u);
    EXPECT_EQ(crlf.list1.front(), "2022.08.15,10:06,1.02340,1.02359,1.02340,1.02348,105");
    EXPECT_EQ(crlf.selected.size(), crlf.list1.size());
    // Makes sure there are enough columns for the comparisons below to mean something.
    EXPECT_GT(crlf.list2.size(), 10u);

    std::stringstream bytes;
    // Binary mode keeps the CR LF pairs as they are in the file, which the byte comparison at the
    // end depends on.
    bytes << std::ifstream(real, std::ios::binary).rdbuf();
    for (const std::string lineEnd : {"\n", "\r"}) {
        Open(dir.Write("converted.csv", Joined(crlf.list1, lineEnd)));
        ASSERT_TRUE(errors.empty()) << errors.front();
        EXPECT_EQ(Now().list1, crlf.list1);
        EXPECT_EQ(Now().list2, crlf.list2);
        EXPECT_EQ(Now().list3, crlf.list3);
    }
    EXPECT_EQ(Joined(crlf.list1, "\r\n"), bytes.str()) << "lines kept byte for byte";
}

TEST_F(DataListCommands, ReopenReadsTheFileAfresh) {
    const std::string path = SixBars();
    Open(path);
    // one more bar that takes the last column two boxes higher
    dir.Append("six.csv", "2005.01.03,16:00,1.2058,1.2085,1.2050,1.2080,60\r\n");
    Reopen();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(dialogs, 1);
    const Screen s = Now();
    EXPECT_EQ(s.caption, "Vorlix - " + path);
    EXPECT_EQ(s.list1.size(), 7u);
    EXPECT_EQ(s.selected.size(), 7u);
    // The last column was 4x with its top at 1.2060. With boxes of 0.0010, the new high of 1.2085
    // fills 1.2070 and 1.2080 as well, which makes it 6x.
    EXPECT_EQ(s.list2, (Lines{"7x", "5o", "6x"}));
    EXPECT_TRUE(form.List1.Visible());
}

TEST_F(DataListCommands, ReopenBeforeAnyOpenDoesNothing) {
    const Screen before = Now();
    Reopen();
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(dialogs, 0);
    // A computation over an empty list would have posted a message, as the empty file test shows,
    // so no message means none was started.
    EXPECT_TRUE(messages.empty()) << "no computation ran";
    EXPECT_TRUE(errors.empty());
}

TEST_F(DataListCommands, CancelledDialogChangesNothing) {
    Open(SixBars());
    const Screen before = Now();
    Open(std::nullopt);
    // Two dialogs prove that the second Open got as far as asking and was then cancelled.
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(Now(), before);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(errors.empty());
}

// The file name is taken, the list emptied and the error shown; the previous result stays and
// nothing is computed. A reopen tries the same name again.
TEST_F(DataListCommands, OpenOfAFileThatCannotBeOpened) {
    for (const std::string name : {"missing.csv", "no-folder/six.csv"}) {
        SCOPED_TRACE(name);
        const std::string opened = SixBars();
        Open(opened);
        // The round before leaves two errors behind, and the checks below compare the whole list.
        errors.clear();
        const Screen before = Now();

        const std::string path = dir.Path(name);
        Open(path);
        const std::string message = CannotOpen(path, "No such file or directory");
        EXPECT_EQ(errors, Lines{message});
        Screen expected = before;
        // The caption is left as it was: it still names the last file that was read, while
        // DataFileName already holds the one that failed.
        expected.dataFileName = path;
        expected.list1.clear();
        expected.selected.clear();
        EXPECT_EQ(Now(), expected);
        EXPECT_TRUE(messages.empty()) << "no computation ran";

        Reopen();
        EXPECT_EQ(errors, (Lines{message, message}));
        EXPECT_EQ(Now(), expected);
    }
}

TEST_F(DataListCommands, ReopenOfARemovedFile) {
    const std::string path = SixBars();
    Open(path);
    std::filesystem::remove(path);
    // Taken after the file is gone but before the reopen, so it holds the loaded state. Caption
    // and file name are expected to stay, as the name does not change.
    Screen expected = Now();
    Reopen();
    EXPECT_EQ(errors, Lines{CannotOpen(path, "No such file or directory")});
    expected.list1.clear();
    expected.selected.clear();
    EXPECT_EQ(Now(), expected);
    EXPECT_TRUE(messages.empty());
}

TEST_F(DataListCommands, DeleteRemovesTheSelectedLinesWithoutComputing) {
    Open(SixBars());
    Select({0, 2});
    const Screen before = Now();
    Delete();
    const Screen after = Now();
    EXPECT_EQ(after.list1, (Lines{kSixBars[1], kSixBars[3], kSixBars[4], kSixBars[5]}));
    EXPECT_TRUE(after.selected.empty());
    EXPECT_EQ(after.list2, before.list2);
    EXPECT_EQ(after.list3, before.list3);
    EXPECT_EQ(after.panels, before.panels);

    Delete(); // nothing selected now
    EXPECT_EQ(Now(), after);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(DataListCommands, EnterAndComputeRunOverTheSelection) {
    Open(SixBars());
    const auto [columnsFromLine1, detailsFromLine1] =
        ColumnsOf(dir.Write("from1.csv", Joined({kSixBars.begin() + 1, kSixBars.end()}, "\n")));

    Select({1, 5});
    EXPECT_EQ(PressInList1('\r'), '\r') << "Enter is passed on to the list";
    EXPECT_EQ(Now().list2, columnsFromLine1) << "lines between the first and last selected count";
    EXPECT_EQ(Now().list3, detailsFromLine1);

    Select({0, 1, 2, 3, 4, 5});
    app.Guard([&] { form.pProcess.Click(); });
    EXPECT_EQ(Now().list2, kSixBarColumns);

    // A narrower selection than the one last computed, so a computation started by mistake would
    // change list2.
    Select({1});
    PressInList1('a');
    EXPECT_EQ(Now().list2, kSixBarColumns) << "other characters compute nothing";
    EXPECT_TRUE(errors.empty());
}

TEST_F(DataListCommands, EnterWithNothingSelectedSaysSoAndChangesNothing) {
    Open(SixBars());
    // Deleting the one selected line leaves five lines and no selection, which gives a different
    // message from an empty list.
    Select({3});
    Delete();
    const Screen before = Now();
    PressInList1('\r');
    EXPECT_EQ(messages, Lines{kNothingSelected});
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(form.State.FirstSelected, -1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(DataListCommands, EmptyFileAndNulFirstReportTheEmptyList) {
    // The second case starts with a NUL byte, so the length is passed explicitly: 1 byte plus 16
    // characters makes 17. The literal is in two pieces because the digits 2 and 0 would otherwise
    // join the escape and form one octal character.
    for (const std::string& bytes : {std::string(), std::string("\0"
                                                                "2005.01.03,10:00",
                                                                17)}) {
        // Puts a known result into list2 first, so that the last check can tell whether it was
        // kept.
        Open(SixBars());
        messages.clear();
        const std::string path = dir.Write("empty.csv", bytes);
        Open(path);
        EXPECT_EQ(messages, Lines{"список пуст. загрузите файл с данными."});
        // An empty file still counts as opened, so the caption changes, unlike after a file that
        // cannot be opened.
        EXPECT_EQ(Now().caption, "Vorlix - " + path);
        EXPECT_TRUE(Now().list1.empty());
        EXPECT_EQ(Now().list2, kSixBarColumns) << "the previous result stays";
    }
}

// A header line stops the computation; the display comes back. Deleting the header and
// computing over the rest gives what the file without a header gives.
TEST_F(DataListCommands, HeaderLineStopsTheComputationUntilDeleted) {
    const std::string withHeader = kData + "EURUSD_H1_2019_tapy_with_header_first300.csv";
    ASSERT_TRUE(std::filesystem::is_regular_file(withHeader))
        << "test data missing: " << withHeader;
    Open(withHeader);
    EXPECT_EQ(errors, Lines{"'' is not a valid floating point value"});
    Screen s = Now();
    // One header line and 300 bars.
    ASSERT_EQ(s.list1.size(), 301u);
    EXPECT_EQ(s.list1.front(), "Date,Time,Open,High,Low,Close,Volume");
    EXPECT_EQ(s.selected.size(), 301u);
    // The header is the first line read, so the error comes before a column could be built.
    EXPECT_TRUE(s.list2.empty());
    EXPECT_TRUE(s.mainVisible);
    EXPECT_FALSE(s.progressVisible);
    EXPECT_EQ(form.StatusBar.Panel(2).Text, "мин: ");

    Select({0});
    Delete();
    EXPECT_EQ(Now().list1.size(), 300u);
    EXPECT_TRUE(Now().selected.empty());
    PressInList1('\r');
    EXPECT_EQ(messages, Lines{kNothingSelected});

    // The delete left nothing selected, so the remaining lines have to be selected again before
    // Enter computes.
    form.List1.SelectAll();
    PressInList1('\r');
    // Still just the error from opening the file; the second computation added none.
    EXPECT_EQ(errors.size(), 1u);
    // The same file with its first line cut off, byte for byte.
    std::stringstream bytes;
    bytes << std::ifstream(withHeader, std::ios::binary).rdbuf();
    // Cutting after the first LF works for LF and CR LF files alike and leaves the other bytes
    // untouched.
    const std::string withoutHeader = bytes.str().substr(bytes.str().find('\n') + 1);
    const auto [columns, details] = ColumnsOf(dir.Write("without-header.csv", withoutHeader));
    // Without this, two empty results would compare as equal.
    EXPECT_FALSE(columns.empty());
    EXPECT_EQ(Now().list2, columns);
    EXPECT_EQ(Now().list3, details);
}

TEST_F(DataListCommands, TwoFinalLineBreaksLeaveAnEmptyLineThatStopsTheComputation) {
    // Joined already ends the last bar with a line break, so the extra one makes a seventh, empty
    // line. A single final break adds no line.
    Open(dir.Write("six.csv", Joined(kSixBars, "\n") + "\n"));
    EXPECT_EQ(errors, Lines{"'' is not a valid integer value"});
    const Screen s = Now();
    EXPECT_EQ(s.list1.size(), 7u);
    EXPECT_EQ(s.list1.back(), "");
    EXPECT_EQ(s.selected.size(), 7u);
    EXPECT_EQ(s.list2, kSixBarColumns) << "the columns built before the empty line stay";
    EXPECT_TRUE(s.mainVisible);
    EXPECT_FALSE(s.progressVisible);
    // The error leaves the computation midway, and List2 must still come out of its update state.
    EXPECT_FALSE(form.List2.Updating());
}

} // namespace
} // namespace vorlix
