/*
 * Runs the form's column computation on small, hand-checked sets of bars and compares the column
 * rows, detail rows, state and messages it leaves behind. A test loads bars into the data list,
 * sets the form's fields or state, then calls process and reads the results. Calls wrapped in Run
 * turn an escaping exception into an entry in messages, while direct calls let it reach the test.
 * Display changes are recorded through peers attached to the controls, so their order can be
 * checked as well as the final state. The last tests call the move and direction calculations
 * directly, without a data list.
 */
#include "engine_fixture.h"
#include "runtime/errors.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vorlix::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ColumnBuilderTest : public EngineTest {
protected:
    // Logs the progress display in the order the user would see it change.
    void RecordProgressDisplay() {
        // Each recorder turns a change into a line of text and answers with an empty string for
        // kinds of change the tests do not follow. All four share one log, which is what makes the
        // order between different controls visible.
        mainPeer = std::make_unique<RecordingPeer>(log, [this](TChange change) {
            return change == TChange::Visible ? "Form1 visible " + std::to_string(form.Visible())
                                              : std::string();
        });
        progressPeer = std::make_unique<RecordingPeer>(log, [this](TChange change) {
            return change == TChange::Visible
                       ? "Form2 visible " + std::to_string(progress.Visible())
                       : std::string();
        });
        barPeer = std::make_unique<RecordingPeer>(log, [this](TChange change) {
            if (change == TChange::Visible) {
                return "bar visible " + std::to_string(progress.psBar1.Visible());
            }
            return change == TChange::Position ? "bar " + std::to_string(progress.psBar1.Position())
                                               : std::string();
        });
        labelPeer = std::make_unique<RecordingPeer>(log, [this](TChange change) {
            return change == TChange::Caption ? "message " + progress.Label1.Caption()
                                              : std::string();
        });
        // The controls point at peers owned by this fixture. When a loop calls this method again,
        // the assignments above destroy the earlier peers, so the new ones must be attached before
        // anything changes a control.
        form.AttachPeer(mainPeer.get());
        progress.AttachPeer(progressPeer.get());
        progress.psBar1.AttachPeer(barPeer.get());
        progress.Label1.AttachPeer(labelPeer.get());
    }

    std::vector<std::string> log;
    // Declared after log, so they are destroyed before the vector they write to.
    std::unique_ptr<RecordingPeer> mainPeer, progressPeer, barPeer, labelPeer;
};

TEST_F(ColumnBuilderTest, WorkedExampleBuildsThreeColumnsWithAndWithoutVolume) {
    for (const bool showVolume : {false, true}) {
        SCOPED_TRACE(showVolume);
        Load(kWorkedExampleBars);
        form.State.ShowVolume = showVolume;
        // Each column's rows are written once, when the column is finished.
        std::vector<std::string> detailRowsWritten;
        // Records the last detail row at every notification, whatever the kind of change. A column
        // rewritten for each bar would therefore leave intermediate rows here, such as one with
        // fewer than 7 boxes before the finished first column.
        RecordingPeer detailPeer(detailRowsWritten, [this](TChange) {
            const int last = form.list3.Count() - 1;
            return last >= 0 ? std::string(form.list3.Line(last)) : std::string();
        });
        form.list3.AttachPeer(&detailPeer);

        form.process();
        // The peer is local to this loop round but the list lives on, so it must be detached
        // before the round ends.
        form.list3.AttachPeer(nullptr);

        if (showVolume) {
            EXPECT_THAT(Rows(form.List2),
                        ElementsAre("7x - объём25,7", "5o - объём27,0", "4x - объём20,0"));
        } else {
            EXPECT_THAT(Rows(form.List2), ElementsAre("7x", "5o", "4x"));
        }
        EXPECT_THAT(Rows(form.list3),
                    ElementsAre("1,2070|7|x|25", "1,2020|5|o|27", "1,2060|4|x|20"));
        // An empty text comes from a list without rows or from a last row not yet filled in. Only
        // the rows with content count as written.
        std::erase(detailRowsWritten, std::string());
        EXPECT_THAT(detailRowsWritten,
                    ElementsAre("1,2070|7|x|25", "1,2020|5|o|27", "1,2060|4|x|20"));
        EXPECT_EQ(form.State.CurrentMark, 'x');
        EXPECT_DOUBLE_EQ(form.State.CurrentLevel, 1.206);
        EXPECT_EQ(form.State.PriceDigits, 4);
        EXPECT_EQ(form.State.FirstSelected, 0);
        EXPECT_EQ(form.State.LastSelected, 5);
        // These agree with the column ends in the detail rows: the o column stops at 1,2020 and
        // the first x column at 1,2070.
        EXPECT_EQ(Panels()[2], "мин: 1,2020");
        EXPECT_EQ(Panels()[3], "макс: 1,2070");
        EXPECT_TRUE(form.List2.Selected(0));
        EXPECT_EQ(form.List2.ItemIndex(), 0);
        EXPECT_TRUE(form.List2.Focused());
    }
    EXPECT_THAT(messages, IsEmpty());
}

TEST_F(ColumnBuilderTest, ProgressDisplayRunsInOrderAndEndsReset) {
    Load(kWorkedExampleBars);
    RecordProgressDisplay();

    form.process();

    // The bar is made visible before the progress window replaces the main one, and it is reset
    // only after the main window is back. The six positions, one per bar, equal 300/7, 400/7 and
    // so on up to 800/7 with the fraction dropped: 42 for the first and 114 for the last, which
    // passes 100.
    EXPECT_THAT(log, ElementsAre("message Обработка данных. пожалуйста подождите!", "bar visible 1",
                                 "Form1 visible 0", "Form2 visible 1", "bar 42", "bar 57", "bar 71",
                                 "bar 85", "bar 100", "bar 114", "Form2 visible 0",
                                 "Form1 visible 1", "bar 0", "bar visible 0"));
}

TEST_F(ColumnBuilderTest, FailureInTheMiddleRestoresTheDisplayAndKeepsTheColumnsBuilt) {
    std::vector<std::string> bars = kWorkedExampleBars;
    // The prices can be read but the volume cannot, so the computation stops at the fourth bar,
    // with one column finished and a second still growing.
    bars[3] = "2005.01.03,13:00,1.2033,1.2050,1.2012,1.2020,4x5";
    Load(bars);
    RecordProgressDisplay();

    Run([this] { form.process(); });

    EXPECT_THAT(messages, ElementsAre("'4x5' is not a valid integer value"));
    // The column in progress is written out too. It stands at 3 boxes and 1,2040 here, where the
    // full run takes it on to 5 boxes and 1,2020.
    EXPECT_THAT(Rows(form.List2), ElementsAre("7x", "3o"));
    EXPECT_THAT(Rows(form.list3), ElementsAre("1,2070|7|x|25", "1,2040|3|o|30"));
    EXPECT_EQ(form.State.CurrentMark, 'o');
    EXPECT_DOUBLE_EQ(form.State.CurrentLevel, 1.204);
    EXPECT_FALSE(form.List2.Updating());
    EXPECT_TRUE(form.Visible());
    EXPECT_FALSE(progress.Visible());
    EXPECT_FALSE(progress.psBar1.Visible());
    EXPECT_EQ(progress.psBar1.Position(), 0);
    // The same four closing steps, in the same order, as after a successful run.
    EXPECT_THAT(std::vector(log.end() - 4, log.end()),
                ElementsAre("Form2 visible 0", "Form1 visible 1", "bar 0", "bar visible 0"));
}

TEST_F(ColumnBuilderTest, FailureLeavesACallersOwnUpdateOfTheColumnListOpen) {
    std::vector<std::string> bars = kWorkedExampleBars;
    bars[3] = "2005.01.03,13:00,1.2033,1.2050,1.2012,1.2020,4x5";
    Load(bars);
    // Updates nest: this opens an outer level before process opens its own. The cleanup after the
    // error may close only the level process opened.
    form.List2.BeginUpdate();

    Run([this] { form.process(); });

    EXPECT_THAT(messages, ElementsAre("'4x5' is not a valid integer value"));
    EXPECT_TRUE(form.List2.Updating());
    // A single EndUpdate must be enough; if the failed run had left its own level open, the list
    // would still be updating afterwards.
    form.List2.EndUpdate();
    EXPECT_FALSE(form.List2.Updating());
}

TEST_F(ColumnBuilderTest, FailureBeforeAnyColumnLeavesNoEmptyRow) {
    // The first bar only sets the starting level, since its high and low lie less than one box
    // from it. The error on the second line thus comes before any column exists.
    Load({"2005.01.03,10:00,1.2000,1.2008,1.1998,1.2000,50", "header,x,Open,High,Low,Close,Vol"});

    Run([this] { form.process(); });

    // The header's price words contain no digits, and the message quotes what is left of them,
    // which is nothing. A volume is quoted whole, as '4x5' is in the tests above.
    EXPECT_THAT(messages, ElementsAre("'' is not a valid floating point value"));
    EXPECT_EQ(form.List2.Count(), 0);
    EXPECT_EQ(form.list3.Count(), 0);
    EXPECT_TRUE(form.Visible());
}

// A tool names the line an error arose at; the window's message stays the same.
TEST_F(ColumnBuilderTest, ErrorsKnowTheirDataLine) {
    const struct {
        int badLine; // 1-based
        std::string line;
    } cases[] = {
        {1, "2005.01.03,10:00,1.2000,abc,1.1998,1.2000,50"},
        {4, "2005.01.03,13:00,1.2033,1.2050,1.2012,1.2020,4x5"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> bars = kWorkedExampleBars;
        bars[static_cast<std::size_t>(c.badLine - 1)] = c.line;
        Load(bars);
        // Called without Run, so the exception itself arrives here and its line number can be
        // read. The two cases cover an unreadable price and an unreadable volume.
        try {
            form.process();
            ADD_FAILURE() << c.line;
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Line(), c.badLine);
        }
    }
}

// Bars of another layout: a header line above them, semicolons between the fields, a decimal
// comma and no volume build the columns the same bars build in the window's layout.
TEST_F(ColumnBuilderTest, OtherLayoutsBuildTheSameColumns) {
    Load(kWorkedExampleBars);
    Run([this] { form.process(); });
    const std::vector<std::string> columns = Rows(form.List2);
    std::vector<std::string> details = Rows(form.list3);
    for (std::string& row : details) {
        // Bars without a volume field give an average of 0, so "1,2070|7|x|25" is expected as
        // "1,2070|7|x|0".
        row = row.substr(0, row.rfind('|')) + "|0";
    }
    std::vector<std::string> other = {"Date;Time;Open;High;Low;Close"};
    for (const std::string& bar : kWorkedExampleBars) {
        std::string line = bar.substr(0, bar.rfind(','));
        // The order matters: commas become semicolons first, then points become commas. The other
        // way round, the new decimal commas would be turned into separators as well.
        std::replace(line.begin(), line.end(), ',', ';');
        std::replace(line.begin(), line.end(), '.', ',');
        other.push_back(line);
    }
    QuoteFields fields;
    // Field numbers count from 1, so Close is field 6 of the header above, and a volume of 0 means
    // that there is no such field.
    fields.separator = ';';
    fields.close = 6;
    fields.volume = 0;
    fields.firstDataLine = 1;
    form.SetQuoteFields(fields);
    Load(other);
    // The range runs from the first to the last selected line, so with the header deselected it
    // begins at the first bar.
    form.List1.SetSelected(0, false);

    Run([this] { form.process(); });

    EXPECT_THAT(messages, ElementsAre());
    EXPECT_EQ(Rows(form.List2), columns);
    EXPECT_EQ(Rows(form.list3), details);
}

// One set of bars with the rows expected in both lists when volume is shown. Empty row lists mean
// that the bars build no column.
struct BarsCase {
    const char* name;
    std::vector<std::string> bars;
    std::vector<std::string> columnRows;
    std::vector<std::string> detailRows;
};

class ColumnCasesTest : public ColumnBuilderTest, public ::testing::WithParamInterface<BarsCase> {};

TEST_P(ColumnCasesTest, BuildsTheColumns) {
    Load(GetParam().bars);
    form.State.ShowVolume = true;

    Run([this] { form.process(); });

    EXPECT_THAT(messages, IsEmpty());
    EXPECT_EQ(Rows(form.List2), GetParam().columnRows);
    EXPECT_EQ(Rows(form.list3), GetParam().detailRows);
    EXPECT_TRUE(form.Visible());
    EXPECT_FALSE(progress.Visible());
    // One column is left selected when there are any, and none when the list is empty.
    EXPECT_EQ(form.List2.SelCount(), GetParam().columnRows.empty() ? 0 : 1);
}

// The box is 0.001 and the reversal 3. In the first case the level starts at 1.200 and the low of
// 1.1965 is 3.5 boxes away, so 3 count and the column ends at 1.197. Only bars that move the
// column add volume: 70 over 3 boxes gives 23,3, without the first bar's 50. The column list
// rounds the average and the detail list cuts it, so 20 over 3 shows as 6,7 and 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnCasesTest,
    ::testing::Values(
        BarsCase{"FirstMovingBarIsAReversal",
                 {"d,t,1.2000,1.2008,1.1998,1.2000,50", "d,t,1.2000,1.2001,1.1965,1.2000,70"},
                 {"3o - объём23,3"},
                 {"1,1970|3|o|23"}},
        // The starting level 1.300 comes from the low 1.2995; 1.301 lies a hair below one box.
        BarsCase{"NoToleranceJustBelowOneBox",
                 {"d,t,1.2995,1.2999,1.2995,1.2995,1", "d,t,1.3000,1.301,1.3000,1.3000,1"},
                 {},
                 {}},
        BarsCase{"NoToleranceThreeBoxesTruncateToTwo",
                 {"d,t,1.2995,1.2999,1.2995,1.2995,1", "d,t,1.3000,1.303,1.3000,1.3000,4"},
                 {"2x - объём2,0"},
                 {"1,3020|2|x|2"}},
        BarsCase{"SingleBarThatMovesNothing", {"d,t,1.2000,1.2008,1.1998,1.2000,50"}, {}, {}},
        BarsCase{"AveragePerBoxInExponentForm",
                 {"d,t,1.2000,1.2035,1.1995,1.2000,37037"},
                 {"3x - объём1,235E4"},
                 {"1,2030|3|x|12345"}},
        // Exactly the reversal reverses; one box fewer tries the other price.
        BarsCase{"ReversalOfExactlyThreeBoxes",
                 {"d,t,1.2000,1.2055,1.1995,1.2000,10", "d,t,1.2050,1.2051,1.2019,1.2030,20"},
                 {"5x - объём2,0", "3o - объём6,7"},
                 {"1,2050|5|x|2", "1,2020|3|o|6"}},
        BarsCase{"TwoBoxesBackIsNoMove",
                 {"d,t,1.2000,1.2055,1.1995,1.2000,10", "d,t,1.2050,1.2051,1.2025,1.2030,20"},
                 {"5x - объём2,0"},
                 {"1,2050|5|x|2"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColumnBuilderTest, UnselectedLinesInsideTheRangeTakePartAndLinesOutsideAreNotRead) {
    std::vector<std::string> bars = kWorkedExampleBars;
    bars.push_back("not a quote line");
    Load(bars, {0, 5});

    form.process();

    EXPECT_THAT(Rows(form.List2), ElementsAre("7x", "5o", "4x"));
    EXPECT_EQ(form.State.FirstSelected, 0);
    EXPECT_EQ(form.State.LastSelected, 5);
}

TEST_F(ColumnBuilderTest, ManualDirectionContinuesFromTheLastRun) {
    Load(kWorkedExampleBars);
    form.process();
    // With the direction set by hand, the next run starts from the stored mark and level, here x
    // at 1.206, instead of deriving them from the first bar.
    form.mUpClick(form.mUp);

    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        form.List1.SelectAll();
        form.process();
        // From 1.206 the columns go down 6 boxes to 1.200, up 6 to 1.206, down 4 to 1.202 and up 4
        // to 1.206. The run ends where it began, so the second round must give the same columns.
        EXPECT_THAT(Rows(form.List2), ElementsAre("6o", "6x", "4o", "4x"));
        EXPECT_EQ(form.State.CurrentMark, 'x');
        EXPECT_DOUBLE_EQ(form.State.CurrentLevel, 1.206);
    }
}

TEST_F(ColumnBuilderTest, ZeroSettingsBecomeOne) {
    struct Case {
        const char* cellSize;
        const char* reversal;
        double cellSizeUsed;
        int reversalUsed;
        const char* cellSizeShown;
        const char* reversalShown;
    };
    // The replacement 1 is written back to the edit fields as well as to the state. An empty cell
    // size counts as zero, while an empty reversal is refused, as
    // BadSettingsStopBeforeTheWindowsChange shows.
    for (const Case& c : {Case{"0", "3", 1, 3, "1", "3"}, Case{"", "3", 1, 3, "1", "3"},
                          Case{"10", "0", 10, 1, "10", "1"}, Case{"0,0", "00", 1, 1, "1", "1"}}) {
        SCOPED_TRACE(std::string(c.cellSize) + "/" + c.reversal);
        Load(kWorkedExampleBars);
        form.eCellSize.SetText(c.cellSize);
        form.eRevers.SetText(c.reversal);
        form.process();
        EXPECT_EQ(form.State.CellSize, c.cellSizeUsed);
        EXPECT_EQ(form.State.ReversalBoxes, c.reversalUsed);
        EXPECT_EQ(form.eCellSize.Text(), c.cellSizeShown);
        EXPECT_EQ(form.eRevers.Text(), c.reversalShown);
    }
}

TEST_F(ColumnBuilderTest, PriceDigitsComeFromThePointFieldWhenAutomaticIsOff) {
    struct Case {
        char separator;
        const char* pointText;
        int digits;
        const char* firstDetailRow;
    };
    // The digits are those after the current decimal separator in the text, so "0,0001" gives 4
    // with a comma and 0 with a point. They affect only how the level is printed here: 1.207
    // becomes 1.21 or 1, while the 7 boxes and the volume stay.
    for (const Case& c :
         {Case{',', "0,0001", 4, "1,2070|7|x|25"}, Case{'.', "0,0001", 0, "1|7|x|25"},
          Case{'.', "0.01", 2, "1.21|7|x|25"}, Case{',', "1,", 0, "1|7|x|25"}}) {
        SCOPED_TRACE(c.pointText);
        form.FixFormatSettings(TFormatSettings{c.separator});
        Load(kWorkedExampleBars);
        form.CheckBox1.SetChecked(false);
        form.ePoint.SetText(c.pointText);
        form.process();
        EXPECT_EQ(form.State.PriceDigits, c.digits);
        EXPECT_EQ(form.list3.Line(0), c.firstDetailRow);
    }
}

TEST_F(ColumnBuilderTest, EmptyDataListShowsItsMessageAndChangesNothingElse) {
    Load(kWorkedExampleBars);
    form.process();
    const auto columns = Rows(form.List2);
    form.List1.Clear();
    RecordProgressDisplay();
    form.eCellSize.SetText("20");

    form.process();

    EXPECT_THAT(messages, ElementsAre("список пуст. загрузите файл с данными."));
    EXPECT_EQ(Rows(form.List2), columns);
    // The settings are taken over before the list is checked, so the new cell size is stored
    // although nothing is computed. The columns and level of the last run remain.
    EXPECT_EQ(form.State.CellSize, 20);
    EXPECT_EQ(form.State.FirstSelected, -1);
    EXPECT_DOUBLE_EQ(form.State.CurrentLevel, 1.206);
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(ColumnBuilderTest, NoSelectedLineGetsAClearMessageAndKeepsTheWindowShown) {
    Load(kWorkedExampleBars);
    form.process();
    const auto columns = Rows(form.List2);
    form.List1.ClearSelection();
    RecordProgressDisplay();

    form.process();

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0], ::testing::HasSubstr("не выделено"));
    EXPECT_EQ(Rows(form.List2), columns);
    EXPECT_EQ(form.State.PriceDigits, 4);
    EXPECT_TRUE(form.Visible());
    // The selection is checked before the display is touched, so the main window is never hidden,
    // not even briefly.
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(ColumnBuilderTest, BadSettingsStopBeforeTheWindowsChange) {
    struct Case {
        const char* cellSize;
        const char* reversal;
        const char* message;
        double cellSizeAfter;
    };
    // The cell size is read and stored before the reversal. A bad cell size leaves the old 10 in
    // place, while a bad reversal finds 15 already stored.
    for (const Case& c : {Case{"-", "3", "'' is not a valid floating point value", 10},
                          Case{"15", "", "'' is not a valid integer value", 15},
                          Case{"15", "3.5", "'3.5' is not a valid integer value", 15}}) {
        SCOPED_TRACE(c.message);
        Load(kWorkedExampleBars);
        messages.clear();
        // The rounds share one form, so the value a previous round stored must be put back first.
        form.State.CellSize = 10;
        form.eCellSize.SetText(c.cellSize);
        form.eRevers.SetText(c.reversal);
        RecordProgressDisplay();
        // Attaching peers and loading bars may have left entries from setup or an earlier round;
        // only what process does should count.
        log.clear();

        Run([this] { form.process(); });

        EXPECT_THAT(messages, ElementsAre(c.message));
        EXPECT_EQ(form.State.CellSize, c.cellSizeAfter);
        EXPECT_EQ(form.State.FirstSelected, -1);
        EXPECT_THAT(log, IsEmpty());
    }
}

// With a box of 1 the columns grow by two billion boxes a bar: the count and the volume sum
// pass 32 bits and must show their true figures.
TEST_F(ColumnBuilderTest, CountsBeyondThirtyTwoBitsAreNotWrapped) {
    // The level starts at 1, and each later bar adds 2000000000 boxes, which fits 32 bits although
    // the sum of 4000000000 does not. The volumes add up to 4294967294, and divided by the boxes
    // that is about 1.07, shown as 1,1 and 1.
    Load({"d,t,0,0,0,0,0", "d,t,0,2000000001,0,0,2147483647",
          "d,t,0,4000000001,2000000001,0,2147483647"});
    form.eCellSize.SetText("10000");
    form.State.ShowVolume = true;

    form.process();

    EXPECT_THAT(Rows(form.List2), ElementsAre("4000000000x - объём1,1"));
    EXPECT_THAT(Rows(form.list3), ElementsAre("4E9|4000000000|x|1"));
}

TEST_F(ColumnBuilderTest, MoveBeyondThirtyTwoBitsStopsWithTheIntegerMessage) {
    // A single move has to fit a 32-bit integer, unlike a column's total. From the starting level
    // of 1 this one is 3000000000 boxes, above the limit of 2147483647.
    Load({"d,t,0,0,0,0,0", "d,t,0,3000000001,0,0,1"});
    form.eCellSize.SetText("10000");

    Run([this] { form.process(); });

    EXPECT_THAT(messages, ElementsAre("'3000000000' is not a valid integer value"));
    EXPECT_TRUE(form.Visible());
}

TEST_F(ColumnBuilderTest, GetPointsChange) {
    struct Case {
        int reversal;
        char mark;
        double level;
        double price;
        double box;
        int boxes;
    };
    // A positive result extends the column, a negative one reverses it and 0 means no move. Going
    // on takes one whole box, turning back takes the full reversal, and fractions are cut: from
    // 1.207 down to 1.2031 is 3.9 boxes, giving -3 in an x column. The sign follows the column,
    // not the price, so a fall in an o column is positive.
    for (const Case& c : {
             Case{3, 'x', 1.2, 1.2, 0.001, 0},           // no move at the level itself
             Case{3, 'x', 1.2, 1.2056, 0.001, 5},        // whole boxes up
             Case{3, 'x', 1.207, 1.2031, 0.001, -3},     // a reversal of 3.9 boxes
             Case{3, 'x', 1.207, 1.2069, 0.001, 0},      // less than a box back
             Case{3, 'o', 1.202, 1.2035, 0.001, 0},      // 1.5 boxes back: under the reversal
             Case{3, 'o', 1.202, 1.1985, 0.001, 3},      // down is forward for an o column
             Case{3, 'x', 0, 5.5, 0, 5},                 // a zero box counts as 1
             Case{-1, 'x', 1.0, 0.998, 0.001, -2},       // a negative reversal: any box back
             Case{1, 'x', 2147483648.0, 0, 1, INT32_MIN} // the lowest 32-bit move still fits
         }) {
        SCOPED_TRACE(::testing::Message() << c.mark << " " << c.level << " -> " << c.price);
        EXPECT_EQ(form.GetPointsChange(c.reversal, c.mark, c.level, c.price, c.box), c.boxes);
    }
    // The message shows the box count as a number is printed: 3e9 in plain digits, 1e15 in
    // exponent form.
    for (const auto& [price, text] : {std::pair{3e9, "3000000000"}, std::pair{1e15, "1E15"}}) {
        try {
            form.GetPointsChange(3, 'x', 0, price, 1);
            ADD_FAILURE() << "no error for " << text;
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.what(), "'" + std::string(text) + "' is not a valid integer value");
        }
    }
}

TEST_F(ColumnBuilderTest, GetZnakTakesTheSideTheBarOpenedNearer) {
    // The arguments are open, high and low. This bar opens 0.0005 above its low and 0.0056 below
    // its high, so it starts upwards; the next one opens nearer its high and starts downwards.
    EXPECT_EQ(form.getZnak(1.2000, 1.2056, 1.1995), 'x');
    EXPECT_EQ(form.getZnak(1.2050, 1.2055, 1.2000), 'o');
    // On paper this bar opens midway, but in doubles 1.2 - 1.1 comes out slightly smaller than 1.3
    // - 1.2.
    EXPECT_EQ(form.getZnak(1.2, 1.3, 1.1), 'x');
    form.State.ManualDirection = true;
    form.State.CurrentMark = 'o';
    // The same prices gave x above; with the direction set by hand the stored mark is returned
    // whatever the bar looks like.
    EXPECT_EQ(form.getZnak(1.2000, 1.2056, 1.1995), 'o');
}

} // namespace
} // namespace vorlix::testing
