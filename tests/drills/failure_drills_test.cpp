// Failure drills: hostile files and settings, each ending with its result or a clear message,
// nothing lost, and the program still able to compute a good file afterwards.
#if defined(__GNUC__) && !defined(__clang__)
// GCC 12 at -O3 reports impossible overlapping copies inside std::string's operator+, a known
// false positive.
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
#include "runtime/line_storage.h"
#include "tests/forms/engine_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/engine_invariants.h"
#include "tests/support/reference_lines.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vorlix {
namespace {

using Lines = std::vector<std::string>;
using testing::CannotOpen;
using testing::Joined;

const Lines kColumns{"7x", "5o", "4x"};
const Lines kDetails{"1,2070|7|x|25", "1,2020|5|o|27", "1,2060|4|x|20"};

// The worked example's bars with the given fields of every line passed through `change`.
Lines BarsWith(std::initializer_list<int> fields,
               const std::function<std::string(const std::string&)>& change) {
    Lines bars = testing::kWorkedExampleBars;
    for (std::string& bar : bars) {
        for (const int field : fields) {
            std::size_t start = 0;
            for (int i = 1; i < field; ++i) {
                start = bar.find(',', start) + 1;
            }
            const std::size_t end = std::min(bar.find(',', start), bar.size());
            bar.replace(start, end - start, change(bar.substr(start, end - start)));
        }
    }
    return bars;
}

class FailureDrill : public testing::EngineTest {
protected:
    FailureDrill() {
        app.OpenDialogHook = [this](TOpenDialog& dialog) {
            dialog.FileName = chosen;
            return true;
        };
    }

    void Open(const std::string& path) {
        chosen = path;
        Run([this] { form.mOpenClick(form); });
    }
    void Reopen() {
        Run([this] { form.pReOpenClick(form); });
    }
    void Compute() {
        Run([this] { form.pProcessClick(form); });
    }

    // The one message a drill produced, taken off the list.
    std::string TakeMessage() {
        EXPECT_EQ(messages.size(), 1u);
        std::string message = messages.empty() ? "" : messages.back();
        messages.clear();
        return message;
    }

    // Whatever the drill did: the display is back, the lists agree, List1 still holds exactly
    // `fileLines`, and a good file opened next computes its known columns.
    void ExpectWholeAndUsable(const Lines& fileLines) {
        EXPECT_EQ(testing::EngineInvariantFailures(form, progress, form.State.ReversalBoxes), "");
        EXPECT_EQ(testing::DataLineFailures(form.List1, fileLines), "");
        EXPECT_TRUE(messages.empty()) << messages.front();
        messages.clear();

        form.eCellSize.SetText("10");
        form.eRevers.SetText("3");
        form.State.ShowVolume = false;
        Open(dir.Write("good.csv", Joined(testing::kWorkedExampleBars)));
        EXPECT_TRUE(messages.empty()) << messages.front();
        EXPECT_EQ(Rows(form.List2), kColumns);
        EXPECT_EQ(Rows(form.list3), kDetails);
        EXPECT_EQ(testing::EngineInvariantFailures(form, progress, 3), "");
    }

    testing::TempDir dir;
    std::string chosen;
};

TEST_F(FailureDrill, FileGoneOrUnreadableAtReopen) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> spoil;
        const char* reason;
    };
    std::vector<Case> cases{
        {"removed", [](const std::string& path) { std::filesystem::remove(path); },
         "No such file or directory"},
        {"replaced by a folder",
         [](const std::string& path) {
             std::filesystem::remove(path);
             std::filesystem::create_directory(path);
         },
         "Is a directory"},
    };
    if (::geteuid() != 0) { // root reads any file whatever its mode
        cases.push_back({"without read permission",
                         [](const std::string& path) { ::chmod(path.c_str(), 0); },
                         "Permission denied"});
    }
    const std::string text = Joined(testing::kWorkedExampleBars);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.Write("quotes.csv", text);
        Open(path);
        ASSERT_EQ(Rows(form.List2), kColumns);

        c.spoil(path);
        Reopen();
        EXPECT_EQ(TakeMessage(), CannotOpen(path, c.reason));
        EXPECT_EQ(form.State.DataFileName, path);
        EXPECT_EQ(Rows(form.List2), kColumns) << "the last result stays";
        ExpectWholeAndUsable({});

        std::filesystem::remove_all(path);
        std::filesystem::remove(dir.Path("good.csv"));
    }
}

TEST_F(FailureDrill, FileLockedForWritingAtReopen) {
    const std::string path = dir.Write("quotes.csv", Joined(testing::kWorkedExampleBars));
    Open(path);
    {
        testing::HoldingProcess writer([&path] {
            const int fd = ::open(path.c_str(), O_WRONLY);
            return fd >= 0 && ::flock(fd, LOCK_EX) == 0;
        });
        ASSERT_TRUE(writer.Ready());
        Reopen();
        EXPECT_EQ(TakeMessage(),
                  CannotOpen(path, "The file is locked for writing by another program."));
        EXPECT_EQ(Rows(form.List2), kColumns);
    }
    Reopen();
    EXPECT_EQ(Rows(form.List2), kColumns) << "readable again once the writer has gone";
    ExpectWholeAndUsable(testing::kWorkedExampleBars);
}

TEST_F(FailureDrill, FileThatGrowsBeforeReopen) {
    // The last line has no break, so the first growth lengthens it (a field nobody reads).
    Lines bars = testing::kWorkedExampleBars;
    std::string text = Joined(bars);
    text.erase(text.size() - 2);
    const std::string path = dir.Write("quotes.csv", text);
    Open(path);
    ASSERT_EQ(Rows(form.List2), kColumns);

    const std::string growth = ",late\r\n2005.01.03,16:00,1.2060,1.2095,1.2055,1.2090,100\n";
    dir.Append("quotes.csv", growth);
    Reopen();
    const Lines grown = testing::ReferenceLines(text + growth);
    ASSERT_EQ(grown.size(), 7u);
    EXPECT_EQ(grown[5], bars[5] + ",late");
    EXPECT_EQ(form.List1.SelCount(), 7);
    EXPECT_EQ(Rows(form.List2), (Lines{"7x", "5o", "7x"}));
    EXPECT_EQ(form.list3.Line(2), "1,2090|7|x|25");
    EXPECT_EQ(testing::EngineInvariantFailures(form, progress, 3), "");
    ExpectWholeAndUsable(grown);
}

TEST_F(FailureDrill, HundredMegabyteLine) {
    constexpr std::size_t kHuge = 100 << 20;
    struct Case {
        const char* name;
        int field;           // the field of the first line that is 100 MB long
        std::string message; // empty: the columns are those of the short line
    };
    const Case cases[] = {
        {"a field nobody reads", 6, ""},
        {"the high", 4, "Floating point overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lines bars = testing::kWorkedExampleBars;
        const std::string path = dir.Path("huge.csv");
        {
            std::ofstream out(path, std::ios::binary);
            std::size_t start = 0;
            for (int i = 1; i < c.field; ++i) {
                start = bars[0].find(',', start) + 1;
            }
            const std::size_t end = bars[0].find(',', start);
            out << bars[0].substr(0, start);
            const std::string chunk(1 << 20, '7');
            for (std::size_t written = 0; written < kHuge; written += chunk.size()) {
                out << chunk;
            }
            out << bars[0].substr(end) << "\n";
            for (std::size_t i = 1; i < bars.size(); ++i) {
                out << bars[i] << "\n";
            }
            bars[0] = bars[0].substr(0, start) + std::string(kHuge, '7') + bars[0].substr(end);
        }
        Open(path);
        std::filesystem::remove(path);
        ASSERT_EQ(form.List1.Count(), 6);
        EXPECT_EQ(form.List1.Line(0).size(), bars[0].size());
        if (c.message.empty()) {
            EXPECT_EQ(Rows(form.List2), kColumns);
            EXPECT_EQ(Rows(form.list3), kDetails);
        } else {
            EXPECT_EQ(TakeMessage(), c.message);
        }
        ExpectWholeAndUsable(bars);
    }
}

TEST_F(FailureDrill, FilesOfOnlySeparators) {
    const std::string texts[] = {
        ",,,,,,\r\n,,,,,,,,,\r\n", ",", "\n\n\n", "\r\r", "\n\r\n\r", ";;;;;;;;", "||||||",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(::testing::PrintToString(text));
        Open(dir.Write("separators.csv", text));
        EXPECT_EQ(TakeMessage(), "'' is not a valid integer value");
        EXPECT_TRUE(Rows(form.List2).empty());
        ExpectWholeAndUsable(testing::ReferenceLines(text));
    }
}

TEST_F(FailureDrill, LinesOfTenThousandFields) {
    Lines bars = testing::kWorkedExampleBars;
    for (std::string& bar : bars) {
        for (int field = 8; field <= 10000; ++field) {
            bar += ",";
            bar += std::to_string(field);
        }
    }
    Open(dir.Write("wide.csv", Joined(bars, "\n")));
    EXPECT_EQ(Rows(form.List2), kColumns);
    EXPECT_EQ(Rows(form.list3), kDetails);
    ExpectWholeAndUsable(bars);
}

TEST_F(FailureDrill, PricesOfFourHundredDigits) {
    // 400 characters: the price, then zeros that do not change it.
    const auto padded = [](const std::string& price) { return price + std::string(394, '0'); };
    const auto huge = [](const std::string&) { return "1" + std::string(399, '0'); };
    struct Case {
        const char* name;
        Lines bars;
        Lines details; // when empty, the computation stops with an overflow
    };
    const Lines detailsWith18Decimals{"1,207000000000000000|7|x|25", "1,202000000000000000|5|o|27",
                                      "1,206000000000000000|4|x|20"};
    const Case cases[] = {
        {"long fractions in the high and the low", BarsWith({4, 5}, padded), kDetails},
        // The open's 398 decimals become the price decimals, printed as at most 18.
        {"long fractions in every price", BarsWith({3, 4, 5}, padded), detailsWith18Decimals},
        {"a high of 10^399", BarsWith({4}, huge), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Lines& bars = c.bars;
        Open(dir.Write("long.csv", Joined(bars)));
        if (c.details.empty()) {
            EXPECT_EQ(TakeMessage(), "Floating point overflow");
            EXPECT_TRUE(Rows(form.List2).empty());
        } else {
            EXPECT_EQ(Rows(form.List2), kColumns);
            EXPECT_EQ(Rows(form.list3), c.details);
        }
        ExpectWholeAndUsable(bars);
    }
}

TEST_F(FailureDrill, VolumesAtTheThirtyTwoBitLimits) {
    struct Case {
        const char* volume;
        Lines columns; // with the volume shown; empty when the volume is refused
        std::string detail;
    };
    // Two bars that build one column of 7 boxes: the average is twice the volume over 7.
    const Case cases[] = {
        {"2147483647", {"7x - объём6,136E8"}, "1,2070|7|x|613566756"},
        {"-2147483648", {"7x - объём-6,136E8"}, "1,2070|7|x|-613566756"},
        {"$7FFFFFFF", {"7x - объём6,136E8"}, "1,2070|7|x|613566756"},
        {"2147483648", {}, ""},
        {"-2147483649", {}, ""},
        {"99999999999999999999", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        Lines bars = testing::kWorkedExampleBars;
        bars.resize(2);
        for (std::string& bar : bars) {
            bar = bar.substr(0, bar.rfind(',') + 1) + c.volume;
        }
        form.State.ShowVolume = true;
        Open(dir.Write("volume.csv", Joined(bars)));
        if (c.columns.empty()) {
            EXPECT_EQ(TakeMessage(),
                      "'" + std::string(c.volume) + "' is not a valid integer value");
            EXPECT_TRUE(Rows(form.List2).empty());
        } else {
            EXPECT_EQ(Rows(form.List2), c.columns);
            EXPECT_EQ(Rows(form.list3), Lines{c.detail});
        }
        ExpectWholeAndUsable(bars);
    }
}

TEST_F(FailureDrill, ReversalTexts) {
    // The worked example's bars. With a reversal of 1 the bar at 14:00 reverses by one box, so
    // the last column takes its volume as well; a reversal of 16 or more never reverses.
    const Lines oneBox{"1,2070|7|x|25", "1,2020|5|o|27", "1,2060|4|x|27"};
    const Lines never{"1,2070|7|x|25"};
    struct Case {
        const char* text;
        Lines details; // empty when the text is refused
        std::int32_t reversal;
    };
    const Case cases[] = {
        {"-1", oneBox, -1},    {"$80000000", oneBox, INT32_MIN},
        {"0x10", never, 16},   {"$7FFFFFFF", never, INT32_MAX},
        {"2147483648", {}, 3}, {"3 ", {}, 3},
        {"", {}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Open(dir.Write("quotes.csv", Joined(testing::kWorkedExampleBars)));
        ASSERT_EQ(Rows(form.list3), kDetails);
        form.eRevers.SetText(c.text);
        Compute();
        if (c.details.empty()) {
            EXPECT_EQ(TakeMessage(), "'" + std::string(c.text) + "' is not a valid integer value");
            EXPECT_EQ(Rows(form.list3), kDetails) << "the refused text changes nothing";
        } else {
            EXPECT_EQ(Rows(form.list3), c.details);
        }
        EXPECT_EQ(form.State.ReversalBoxes, c.reversal);
        ExpectWholeAndUsable(testing::kWorkedExampleBars);
    }
}

TEST_F(FailureDrill, CellSizeTexts) {
    const std::string zeros(300, '0');
    struct Case {
        std::string text;
        std::string message; // empty when the computation ends normally
        Lines details;
        std::string shown; // eCellSize afterwards
    };
    const Case cases[] = {
        // The 'e' is dropped: a cell size of 1308 points, far above every price's movement.
        {"1e308", "", {}, "1e308"},
        {"1" + std::string(399, '0'), "Floating point overflow", kDetails, ""},
        // Below the smallest double: 0, which becomes 1.
        {"0," + std::string(399, '0') + "1", "", {}, "1"},
        // Tiny but not zero: the first move is a count of boxes no integer holds.
        {"0," + zeros + "1", "'6,09999999999999E302' is not a valid integer value", {}, ""},
        // So small that the box size rounds to zero.
        {"0," + zeros + "000000000000000000001", "Floating point division by zero", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 24));
        Open(dir.Write("quotes.csv", Joined(testing::kWorkedExampleBars)));
        form.eCellSize.SetText(c.text);
        Compute();
        if (!c.message.empty()) {
            EXPECT_EQ(TakeMessage(), c.message);
            EXPECT_EQ(Rows(form.list3), c.details);
        }
        EXPECT_EQ(form.eCellSize.Text(), c.shown.empty() ? c.text : c.shown);
        if (c.shown == "1") {
            // Exactly what a cell size of 1 computes.
            const Lines details = Rows(form.list3);
            form.eCellSize.SetText("1");
            Compute();
            EXPECT_EQ(Rows(form.list3), details);
            EXPECT_EQ(details.size(), 3u);
        } else if (c.message.empty()) {
            EXPECT_EQ(Rows(form.list3), c.details);
        }
        ExpectWholeAndUsable(testing::kWorkedExampleBars);
    }
}

// Every computation adds an empty row to a freshly cleared list, whose buffer is then null:
// copying no bytes from or to a null pointer is undefined, so the storage must not try.
TEST(LineStorageDrill, EmptyLinesIntoAnEmptyStorage) {
    LineStorage lines;
    lines.Add("");
    lines.Put(0, std::string_view());
    lines.Add(std::string_view());
    lines.Put(1, "x");
    lines.Put(0, std::string_view());
    ASSERT_EQ(lines.Count(), 2u);
    EXPECT_EQ(lines.Line(0), "");
    EXPECT_EQ(lines.Line(1), "x");
}

} // namespace
} // namespace vorlix
