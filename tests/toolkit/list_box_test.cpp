/*
 * Exercises TListBox by its public calls and compares three things after each step: the lines,
 * their selection flags and the changes reported to an attached peer. The fixture builds a
 * multi-selection list whose peer records the reports; tests of single selection make a second
 * list on the same form. The memory tests detach the peer, arm a failing allocation, run the calls
 * and disarm it before checking, because the checks allocate too.
 */
#include "runtime/errors.h"
#include "tests/support/allocation_failures.h"
#include "tests/support/temp_dir.h"
#include "toolkit/application.h"
#include "toolkit/form.h"
#include "toolkit/list_box.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vorlix {
namespace {

using Lines = std::vector<std::string>;

// Keeps the kind of each change in the order reported and drops the number that comes with it, so
// a test can compare the whole sequence, including that nothing was reported.
struct RecordingPeer : TPeer {
    void Changed(TChange change, int) override { changes.push_back(change); }
    std::vector<TChange> changes;
};

class ListBoxTest : public ::testing::Test {
protected:
    ListBoxTest() { list.AttachPeer(&peer); }

    // Appends to what the list already holds, then forgets the changes this caused, so that a test
    // sees those of its own calls. A test that fills the list repeatedly has to clear it first.
    void Fill(const Lines& lines) {
        for (const std::string& line : lines) {
            list.Add(line);
        }
        peer.changes.clear();
    }
    Lines Contents() const {
        Lines lines;
        for (int i = 0; i < list.Count(); ++i) {
            lines.emplace_back(list.Line(i));
        }
        return lines;
    }
    // Asks line by line through Selected, so the flags come out at the same indexes as the lines
    // from Contents and the two can be compared side by side.
    std::vector<bool> Selection() const {
        std::vector<bool> flags;
        for (int i = 0; i < list.Count(); ++i) {
            flags.push_back(list.Selected(i));
        }
        return flags;
    }

    // The order of these members matters: the form is built from the application and the list from
    // the form.
    TApplication app;
    TForm form{app, "Form"};
    TListBox list{form, "List", TSelectMode::Multi};
    RecordingPeer peer;
};

// The name goes into the failure trace, since the same checks run for each operation.
struct IndexedOperation {
    const char* name;
    std::function<void(TListBox&, int)> run;
};

TEST_F(ListBoxTest, IndexOutsideTheListIsAListErrorAndChangesNothing) {
    Fill({"a", "b", "c"});
    // A flag in the middle would show a wrong shift of flags in either direction, which an
    // unselected list would hide.
    list.SetSelected(1, true);
    const IndexedOperation operations[] = {
        {"Line", [](TListBox& l, int i) { (void)l.Line(i); }},
        {"Selected", [](TListBox& l, int i) { (void)l.Selected(i); }},
        {"SetSelected", [](TListBox& l, int i) { l.SetSelected(i, true); }},
        {"Put", [](TListBox& l, int i) { l.Put(i, "x"); }},
        {"Delete", [](TListBox& l, int i) { l.Delete(i); }},
    };
    for (const IndexedOperation& operation : operations) {
        // These are the nearest bad indexes on both sides: three lines have indexes 0 to 2, so 3
        // equals the count.
        for (const int index : {-1, 3}) {
            SCOPED_TRACE(::testing::Message() << operation.name << "(" << index << ")");
            try {
                operation.run(list, index);
                // Reached when the call returns normally. An exception of another type is not
                // caught here and fails the test by leaving it.
                ADD_FAILURE() << "no error";
            } catch (const EListError& error) {
                EXPECT_EQ(std::string(error.what()),
                          "List index out of bounds (" + std::to_string(index) + ")");
            }
            EXPECT_EQ(Contents(), (Lines{"a", "b", "c"}));
            EXPECT_EQ(Selection(), (std::vector<bool>{false, true, false}));
        }
    }
}

TEST_F(ListBoxTest, EditingKeepsLinesAndTheirFlagsTogether) {
    EXPECT_EQ(list.Add("a"), 0);
    EXPECT_EQ(list.Add("b"), 1);
    EXPECT_EQ(list.Add("c"), 2);
    EXPECT_EQ(list.Add(""), 3);
    list.SetSelected(0, true);
    list.SetSelected(2, true);
    list.Put(1, "bee");
    list.Delete(0);
    EXPECT_EQ(Contents(), (Lines{"bee", "c", ""}));
    EXPECT_EQ(Selection(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(list.SelCount(), 1);

    list.SetItemIndex(2);
    list.Delete(2);
    EXPECT_EQ(list.ItemIndex(), 1) << "the current line follows the list's end";
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(list.SelCount(), 0);
}

TEST_F(ListBoxTest, SelectAllAndSelCount) {
    Fill({"a", "b", "c"});
    EXPECT_EQ(list.SelCount(), 0);
    list.SelectAll();
    EXPECT_EQ(list.SelCount(), 3);
    // Selecting three lines is reported as one change, not one for each line.
    EXPECT_EQ(peer.changes, std::vector<TChange>{TChange::Selection});
    list.SetSelected(1, false);
    EXPECT_EQ(Selection(), (std::vector<bool>{true, false, true}));
    list.ClearSelection();
    EXPECT_EQ(list.SelCount(), 0);

    // Without a mode argument the list is a single-selection one.
    TListBox single(form, "Single");
    single.Add("a");
    single.Add("b");
    single.SelectAll();
    EXPECT_EQ(single.SelCount(), 0) << "a single-selection list selects through its item index";
    single.SetSelected(1, true);
    EXPECT_EQ(single.ItemIndex(), 1);
    EXPECT_EQ(single.SelCount(), 1);
}

// A single-selection list selects through its item index, as the platform's does: the line at
// the item index is the one selected, and every way of asking says so.
TEST_F(ListBoxTest, SingleSelectionIsTheLineAtTheItemIndex) {
    TListBox single(form, "Single");
    for (const char* line : {"a", "b", "c"}) {
        single.Add(line);
    }
    // One action and the item index expected after it; the other expectations in the loop are
    // derived from that index.
    struct Step {
        const char* what;
        std::function<void()> act;
        int itemIndex;
    };
    const std::vector<Step> steps = {
        {"nothing at first", [] {}, -1},
        {"the item index set", [&] { single.SetItemIndex(1); }, 1},
        {"another line selected", [&] { single.SetSelected(2, true); }, 2},
        {"another line unselected", [&] { single.SetSelected(0, false); }, 2},
        {"all selected", [&] { single.SelectAll(); }, 2},
        {"a range selected", [&] { single.SetSelectedRange(0, 1, true); }, 2},
        {"the selected line unselected", [&] { single.SetSelected(2, false); }, -1},
        {"the selection cleared",
         [&] {
             // The step before left no current line, so one is set first to give ClearSelection
             // something to clear.
             single.SetItemIndex(0);
             single.ClearSelection();
         },
         -1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(single.ItemIndex(), step.itemIndex);
        for (int index = 0; index < single.Count(); ++index) {
            EXPECT_EQ(single.Selected(index), index == step.itemIndex) << "line " << index;
        }
        EXPECT_EQ(single.SelCount(), step.itemIndex >= 0 ? 1 : 0);
        EXPECT_EQ(single.NextSelected(0), step.itemIndex);
        EXPECT_EQ(single.LastSelected(), step.itemIndex);
        EXPECT_EQ(single.NextUnselected(0), step.itemIndex == 0 ? 1 : 0);
    }

    // Deleting "b" moves "c" to index 1, but the item index becomes -1 instead of passing the
    // selection on to "c".
    single.SetItemIndex(1);
    single.DeleteSelected();
    EXPECT_EQ(single.Count(), 2);
    EXPECT_EQ(single.Line(1), "c");
    EXPECT_EQ(single.ItemIndex(), -1);
}

TEST_F(ListBoxTest, DeleteSelectedKeepsTheOthersInOrderUnselected) {
    // The cases cover separate lines, the first, the last, the whole list and two neighbours.
    const std::vector<std::vector<int>> selections{{1, 3, 5}, {0}, {5}, {0, 1, 2, 3, 4, 5}, {2, 3}};
    for (const auto& selected : selections) {
        list.Clear();
        Fill({"a", "b", "c", "d", "e", "f"});
        Lines expected{"a", "b", "c", "d", "e", "f"};
        // Going from the highest index down keeps the lower ones valid while expected shrinks: for
        // 1, 3 and 5 it drops "f", "d" and "b" and leaves "a", "c", "e".
        for (auto index = selected.rbegin(); index != selected.rend(); ++index) {
            list.SetSelected(*index, true);
            expected.erase(expected.begin() + *index);
        }
        list.DeleteSelected();
        EXPECT_EQ(Contents(), expected);
        EXPECT_EQ(list.SelCount(), 0);
        // When every line was selected the count is 0, so this demands a negative item index.
        EXPECT_LT(list.ItemIndex(), list.Count());
    }
}

TEST_F(ListBoxTest, DeleteSelectedWithoutSelectionChangesNothing) {
    Fill({"a", "b"});
    list.SetItemIndex(1);
    // Forgets what setting the item index may have reported, so the record shows DeleteSelected
    // alone.
    peer.changes.clear();
    list.DeleteSelected();
    EXPECT_EQ(Contents(), (Lines{"a", "b"}));
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_TRUE(peer.changes.empty());
}

TEST_F(ListBoxTest, UpdateTellsThePeerOnceAtTheEnd) {
    Fill({"a", "b"});
    // Updates nest: two are opened, and the peer hears nothing until the second EndUpdate closes
    // the outer one. The clear, add, put and selection in between then arrive as a single Cleared.
    list.BeginUpdate();
    list.BeginUpdate();
    list.Clear();
    list.Add("x");
    list.Put(0, "y");
    list.SelectAll();
    list.EndUpdate();
    EXPECT_TRUE(peer.changes.empty()) << "an inner EndUpdate keeps the update open";
    EXPECT_TRUE(list.Updating());
    list.EndUpdate();
    EXPECT_FALSE(list.Updating());
    EXPECT_EQ(peer.changes, std::vector<TChange>{TChange::Cleared})
        << "a list cleared and filled again within the update starts anew";

    peer.changes.clear();
    // An update in which nothing but the selection changed reports Selection, not Lines.
    list.BeginUpdate();
    list.SetSelected(0, false);
    list.EndUpdate();
    EXPECT_EQ(peer.changes, std::vector<TChange>{TChange::Selection});

    peer.changes.clear();
    list.BeginUpdate();
    list.EndUpdate();
    list.EndUpdate(); // one too many is harmless
    EXPECT_TRUE(peer.changes.empty());
    // Had the surplus EndUpdate upset the nesting count, this Add would not be reported at once as
    // Lines.
    list.Add("z");
    EXPECT_EQ(peer.changes, std::vector<TChange>{TChange::Lines});
    list.Clear();
    EXPECT_EQ(peer.changes, (std::vector<TChange>{TChange::Lines, TChange::Cleared}));
}

TEST_F(ListBoxTest, UpdateScopeEndsItsOwnUpdateAlsoWhenAnErrorLeavesIt) {
    Fill({"a"});
    list.BeginUpdate(); // the caller's own, around the scope
    // Leaving the block by the exception destroys the TListUpdate, which closes one level. The
    // caller's level is still open, so the added line is reported at the EndUpdate further down.
    EXPECT_THROW(
        {
            const TListUpdate update(list);
            list.Add("b");
            throw std::runtime_error("stop");
        },
        std::runtime_error);
    EXPECT_TRUE(list.Updating()) << "the caller's update stays open";
    EXPECT_TRUE(peer.changes.empty());
    list.EndUpdate();
    EXPECT_EQ(peer.changes, std::vector<TChange>{TChange::Lines});
}

TEST_F(ListBoxTest, LoadFromFileAppendsUnselectedLines) {
    testing::TempDir dir;
    Fill({"before"});
    list.SetSelected(0, true);
    peer.changes.clear();
    // Both lines end in CR LF, so the load must strip the CR and add no empty line for the last
    // break. The whole file counts as one Lines change.
    list.LoadFromFile(dir.Write("q.csv", "1\r\n2\r\n"));
    EXPECT_EQ(Contents(), (Lines{"before", "1", "2"}));
    EXPECT_EQ(Selection(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(peer.changes, std::vector<TChange>{TChange::Lines});
}

TEST_F(ListBoxTest, FailedLoadKeepsTheListAsItWas) {
    testing::TempDir dir;
    Fill({"before"});
    EXPECT_THROW(list.LoadFromFile(dir.Path("missing.csv")), EFOpenError);
    EXPECT_EQ(Contents(), Lines{"before"});
    EXPECT_EQ(Selection(), std::vector<bool>{false});
    // The list must still take lines after the error.
    list.Add("after");
    EXPECT_EQ(Contents(), (Lines{"before", "after"}));
}

// Each allocation that adding and loading make is made to fail in turn. An add that fails takes
// no line; a load that fails keeps the lines it took, unselected, and raises "Unable to insert
// a line". Lines and flags always stay together.
TEST_F(ListBoxTest, RunningOutOfMemoryKeepsLinesAndFlagsTogether) {
    testing::TempDir dir;
    std::string bytes;
    Lines fileLines;
    for (int i = 0; i < 300; ++i) {
        fileLines.push_back(std::to_string(i * 7));
        bytes += fileLines.back() + "\n";
    }
    const std::string path = dir.Write("q.csv", bytes);
    list.AttachPeer(nullptr); // the recording peer would allocate too

    const Lines first{"a", "b", "c", "d", "e"};
    Lines all = first;
    // The five added lines followed by the 300 from the file: what the list holds when nothing
    // fails.
    all.insert(all.end(), fileLines.begin(), fileLines.end());

    // Each round starts from an empty list and lets one more allocation succeed than the last. The
    // loop ends with the first round in which none failed.
    for (long allowed = 0;; ++allowed) {
        SCOPED_TRACE(::testing::Message() << "failing allocation " << allowed);
        list.Clear();
        Lines added;
        // Room for the test's own records is made before the failure is armed, so that growing
        // them does not use up the allocation meant for the list.
        added.reserve(first.size());
        std::string message;
        message.reserve(100);
        testing::FailAllocationAfter(allowed);
        try {
            for (const std::string& line : first) {
                list.Add(line);
                added.push_back(line);
            }
            list.SetSelected(1, true);
            list.LoadFromFile(path);
        } catch (const EOutOfResources& error) {
            message = error.what();
        }
        const bool failed = testing::AllocationFailed();
        // Disarmed before the checks, since Contents, Selection and the test macros allocate
        // memory themselves.
        testing::FailAllocationAfter(-1);

        EXPECT_EQ(message, failed ? "Unable to insert a line" : "");
        const Lines now = Contents();
        // Fewer than five recorded lines means an Add failed, and the list must hold exactly those
        // that succeeded.
        if (added.size() < first.size()) {
            ASSERT_EQ(now, added);
        } else {
            ASSERT_LE(now.size(), all.size());
            // Otherwise the load was reached, and the list must be a prefix of all: shorter after
            // a failure, complete without one.
            ASSERT_EQ(now,
                      Lines(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(now.size())));
            ASSERT_EQ(now.size() == all.size(), !failed);
        }
        std::vector<bool> flags(now.size(), false);
        if (added.size() == first.size()) {
            flags[1] = true;
        }
        ASSERT_EQ(Selection(), flags);
        list.Add("after");
        EXPECT_EQ(list.Line(list.Count() - 1), "after");
        if (!failed) {
            break;
        }
    }
}

// Room made ahead, or refused for want of memory at any of its steps, changes no line, flag or
// current line, and the list takes lines as before afterwards.
TEST_F(ListBoxTest, ReservingRoomKeepsTheListAsItIs) {
    list.AttachPeer(nullptr); // the recording peer would allocate too
    for (long allowed = 0; allowed <= 3; ++allowed) {
        SCOPED_TRACE(::testing::Message() << "failing allocation " << allowed);
        list.Clear();
        Fill({"a", "bb", "ccc"});
        list.SetSelected(1, true);
        list.SetItemIndex(2);
        testing::FailAllocationAfter(allowed);
        // No handler surrounds this call, so an exception from Reserve would fail the test; a
        // refusal has to be absorbed.
        list.Reserve(100000, 24);
        testing::FailAllocationAfter(-1);
        EXPECT_EQ(Contents(), (Lines{"a", "bb", "ccc"}));
        EXPECT_EQ(Selection(), (std::vector<bool>{false, true, false}));
        EXPECT_EQ(list.ItemIndex(), 2);
        list.Add("dddd");
        // The new text is longer than the one it replaces, so the lines behind it must stay
        // intact.
        list.Put(0, "a longer first line");
        EXPECT_EQ(Contents(), (Lines{"a longer first line", "bb", "ccc", "dddd"}));
    }
}

// The runs of a selection as the view reads them: each case's selected lines, then what the
// first selected line from each place, the next unselected one and the last selected one are.
TEST_F(ListBoxTest, FindsTheRunsOfTheSelection) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> selected; // ranges, inclusive
    };
    const std::vector<Case> cases = {
        {"none", {}},
        {"all", {{0, 149}}},
        {"first and last", {{0, 0}, {149, 149}}},
        {"across a word's end", {{60, 70}}},
        {"runs either side of a word", {{10, 63}, {64, 64}, {128, 140}}},
    };
    // With 150 lines the indexes pass 64 and 128, the borders of 64-bit words. The range 60 to 70
    // crosses the first, and 10 to 63 with 64 to 64 must read as one run.
    Fill(Lines(150, "line"));
    for (const Case& test : cases) {
        list.ClearSelection();
        for (const auto& [first, last] : test.selected) {
            list.SetSelectedRange(first, last, true);
        }
        // The expected answers come from a plain search over these flags, independent of the run
        // queries under test.
        const std::vector<bool> flags = Selection();
        // Starts at each line and also at the count itself, where nothing is left. The two queries
        // differ there: NextSelected gives -1, NextUnselected gives the count, 150.
        for (int from = 0; from <= list.Count(); ++from) {
            const auto start = flags.begin() + from;
            const auto selected = std::find(start, flags.end(), true);
            EXPECT_EQ(list.NextSelected(from),
                      selected == flags.end() ? -1 : selected - flags.begin())
                << test.what << " from " << from;
            EXPECT_EQ(list.NextUnselected(from),
                      std::find(start, flags.end(), false) - flags.begin())
                << test.what << " from " << from;
        }
        // The ranges of each case ascend, so the end of the last one is the last selected line.
        const int last = test.selected.empty() ? -1 : test.selected.back().second;
        EXPECT_EQ(list.LastSelected(), last) << test.what;
    }
}

} // namespace
} // namespace vorlix
