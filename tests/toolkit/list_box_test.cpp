#include "runtime/errors.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"
#include "toolkit/application.h"
#include "toolkit/form.h"
#include "toolkit/list_box.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace vorlix {
namespace {

using Lines = std::vector<std::string>;

struct RecordingPeer : TPeer {
    void Changed(TChange change, int) override { changes.push_back(change); }
    std::vector<TChange> changes;
};

class ListBoxTest : public ::testing::Test {
protected:
    ListBoxTest() {
        list.MultiSelect = true;
        list.AttachPeer(&peer);
    }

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
    std::vector<bool> Selection() const {
        std::vector<bool> flags;
        for (int i = 0; i < list.Count(); ++i) {
            flags.push_back(list.Selected(i));
        }
        return flags;
    }

    TApplication app;
    TForm form{app, "Form"};
    TListBox list{form, "List"};
    RecordingPeer peer;
};

struct IndexedOperation {
    const char* name;
    std::function<void(TListBox&, int)> run;
};

TEST_F(ListBoxTest, IndexOutsideTheListIsAListErrorAndChangesNothing) {
    Fill({"a", "b", "c"});
    list.SetSelected(1, true);
    const IndexedOperation operations[] = {
        {"Line", [](TListBox& l, int i) { (void)l.Line(i); }},
        {"Selected", [](TListBox& l, int i) { (void)l.Selected(i); }},
        {"SetSelected", [](TListBox& l, int i) { l.SetSelected(i, true); }},
        {"Put", [](TListBox& l, int i) { l.Put(i, "x"); }},
        {"Delete", [](TListBox& l, int i) { l.Delete(i); }},
    };
    for (const IndexedOperation& operation : operations) {
        for (const int index : {-1, 3}) {
            SCOPED_TRACE(::testing::Message() << operation.name << "(" << index << ")");
            try {
                operation.run(list, index);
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
    EXPECT_EQ(peer.changes, std::vector<TChange>{TChange::Selection});
    list.SetSelected(1, false);
    EXPECT_EQ(Selection(), (std::vector<bool>{true, false, true}));
    list.ClearSelection();
    EXPECT_EQ(list.SelCount(), 0);

    TListBox single(form, "Single");
    single.Add("a");
    single.Add("b");
    single.SelectAll();
    EXPECT_EQ(single.SelCount(), 0) << "a single-selection list selects through its item index";
    single.SetSelected(1, true);
    EXPECT_EQ(single.ItemIndex(), 1);
    EXPECT_EQ(single.SelCount(), 1);
}

TEST_F(ListBoxTest, DeleteSelectedKeepsTheOthersInOrderUnselected) {
    const std::vector<std::vector<int>> selections{{1, 3, 5}, {0}, {5}, {0, 1, 2, 3, 4, 5}, {2, 3}};
    for (const auto& selected : selections) {
        list.Clear();
        Fill({"a", "b", "c", "d", "e", "f"});
        Lines expected{"a", "b", "c", "d", "e", "f"};
        for (auto index = selected.rbegin(); index != selected.rend(); ++index) {
            list.SetSelected(*index, true);
            expected.erase(expected.begin() + *index);
        }
        list.DeleteSelected();
        EXPECT_EQ(Contents(), expected);
        EXPECT_EQ(list.SelCount(), 0);
        EXPECT_LT(list.ItemIndex(), list.Count());
    }
}

TEST_F(ListBoxTest, DeleteSelectedWithoutSelectionChangesNothing) {
    Fill({"a", "b"});
    list.SetItemIndex(1);
    peer.changes.clear();
    list.DeleteSelected();
    EXPECT_EQ(Contents(), (Lines{"a", "b"}));
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_TRUE(peer.changes.empty());
}

TEST_F(ListBoxTest, UpdateTellsThePeerOnceAtTheEnd) {
    Fill({"a", "b"});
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
    EXPECT_EQ(peer.changes, std::vector<TChange>{TChange::Lines});

    peer.changes.clear();
    list.BeginUpdate();
    list.SetSelected(0, false);
    list.EndUpdate();
    EXPECT_EQ(peer.changes, std::vector<TChange>{TChange::Selection});

    peer.changes.clear();
    list.BeginUpdate();
    list.EndUpdate();
    list.EndUpdate(); // one too many is harmless
    EXPECT_TRUE(peer.changes.empty());
    list.Add("z");
    EXPECT_EQ(peer.changes, std::vector<TChange>{TChange::Lines});
}

TEST_F(ListBoxTest, LoadFromFileAppendsUnselectedLines) {
    testing::TempDir dir;
    Fill({"before"});
    list.SetSelected(0, true);
    peer.changes.clear();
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
    list.Add("after");
    EXPECT_EQ(Contents(), (Lines{"before", "after"}));
}

// A list that runs out of memory part way through a file keeps the lines it took, unselected,
// and stays usable. The address-space limit makes that happen in a child process; the first
// megabyte holds no line break, so the line tables are not sized ahead and must grow.
TEST_F(ListBoxTest, LoadRunningOutOfMemoryKeepsTheLinesTakenSoFar) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#else
    testing::TempDir dir;
    const std::string path = dir.Path("big.csv");
    {
        std::ofstream out(path, std::ios::binary);
        out << std::string(1 << 20, 'x') << '\n';
        const std::string block(1 << 20, '\n');
        for (int i = 0; i < 16; ++i) {
            out << block;
        }
    }
    const std::string outcome = testing::RunInChild([&]() -> std::string {
        TApplication childApp;
        TForm childForm(childApp, "Form");
        TListBox big(childForm, "Big");
        big.MultiSelect = true;
        big.Add("before");
        big.SetSelected(0, true);

        std::ifstream status("/proc/self/statm");
        std::size_t pages = 0;
        status >> pages;
        const rlimit limit{pages * 4096 + (60u << 20), RLIM_INFINITY};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) {
            return "setrlimit failed";
        }
        std::string message = "loaded";
        try {
            big.LoadFromFile(path);
        } catch (const EOutOfResources& error) {
            message = error.what();
        }
        const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
        ::setrlimit(RLIMIT_AS, &unlimited);
        const int count = big.Count();
        const bool partial = count > 2 && count < (16 << 20) + 2;
        const bool firstLines = big.Line(0) == "before" && big.Line(1).size() == (1u << 20);
        const bool lastReadable = big.Line(count - 1).empty();
        return message + (partial ? " partial" : " whole") + (firstLines ? " first" : "") +
               (lastReadable ? " last" : "") + " selected " + std::to_string(big.SelCount()) +
               (big.Selected(0) ? " before" : "");
    });
    EXPECT_EQ(outcome, "Unable to insert a line partial first last selected 1 before");
#endif
}

} // namespace
} // namespace vorlix
