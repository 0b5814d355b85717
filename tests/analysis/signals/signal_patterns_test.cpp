// Each chart pattern, built by the column builder from small quote files whose highs and lows sit
// on box lines (a box of 1), found by the signal finder; near-misses must not signal.
#include "analysis/columns/column_recorder.h"
#include "analysis/signals/signals.h"
#include "tests/forms/engine_fixture.h"
#include "tests/support/box_path.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vorlix::testing {
namespace {

using analysis::SignalKind;

// Runs whole quote files through the form's column builder and checks which patterns the signal
// finder reports on the columns that come out. A case's path becomes bars, the fixture sets the
// reversal, loads and processes them, and the recorder attached to the form supplies the report
// that is searched. The table test compares the patterns as text, trend-line breaks left out,
// while the last test looks at the line, box and objective of a single signal. The cases of the
// table share one form and one recorder, so each run has to leave a report of its own columns
// only.
struct PatternCase {
    const char* name;
    int reversal;
    Path path;
    // In the order found; empty for a near-miss, which must give no pattern at all.
    std::vector<std::string> expected; // "column name", line breaks left out
};

class SignalPatternsTest : public EngineTest {
protected:
    // The inherited form exists before the recorder is built on its list, and the recorder is
    // complete before this body hands out its address.
    SignalPatternsTest() {
        form.SetColumnObserver(&recorder);
        // A cell is 0.0001 in price here, so 10000 of them make 1 and the whole numbers in the
        // paths are box lines.
        form.eCellSize.SetText("10000"); // a box of 1
    }

    analysis::ChartSignals Compute(const std::vector<std::string>& bars, int reversal) {
        // The reversal has to be in its field before process() runs, since the form keeps the
        // value of the previous case.
        form.eRevers.SetText(std::to_string(reversal));
        Load(bars);
        Run([this] { form.process(); });
        // Does not stop the run: a message from the form shows up as a failure of its own beside
        // any wrong pattern.
        EXPECT_THAT(messages, ::testing::IsEmpty());
        return analysis::FindSignals(recorder.Report());
    }

    analysis::ColumnRecorder recorder{form.List1};
};

std::vector<std::string> Patterns(const analysis::ChartSignals& found) {
    std::vector<std::string> patterns;
    for (const analysis::Signal& signal : found.signals) {
        // A trend line can break in the same columns that make a pattern; leaving breaks out keeps
        // each expected list to the pattern under test.
        if (signal.kind != SignalKind::SupportBroken &&
            signal.kind != SignalKind::ResistanceBroken) {
            patterns.push_back(std::to_string(signal.column) + " " +
                               std::string(analysis::SignalName(signal.kind)));
        }
    }
    return patterns;
}

TEST_F(SignalPatternsTest, EachPatternAndItsNearMisses) {
    // The first two prices span column 1 and each later one ends the next column. For the high
    // pole, column 3 fills 111 to 117, seven boxes and four above the old top of 113; falling to
    // 113 takes back four of them, over half, while 114 takes back only three.
    const std::vector<PatternCase> cases{
        // Reversal 3.
        {"double top", 3, Rising(110, 114, {111, 115}), {"3 double-top-buy"}},
        {"double top one box short", 3, Rising(110, 114, {111, 114}), {}},
        {"double bottom", 3, Falling(120, 116, {119, 115}), {"3 double-bottom-sell"}},
        {"double bottom one box short", 3, Falling(120, 116, {119, 116}), {}},
        {"triple top", 3, Rising(110, 114, {111, 114, 111, 115}), {"5 triple-top-buy"}},
        {"unequal tops make a double top",
         3,
         Rising(110, 114, {110, 113, 110, 115}),
         {"5 double-top-buy"}},
        {"triple bottom", 3, Falling(120, 116, {119, 116, 119, 115}), {"5 triple-bottom-sell"}},
        {"quadruple top",
         3,
         Rising(110, 114, {111, 114, 111, 114, 111, 115}),
         {"7 quadruple-top-buy"}},
        {"quadruple bottom",
         3,
         Falling(120, 116, {119, 116, 119, 116, 119, 115}),
         {"7 quadruple-bottom-sell"}},
        {"bullish catapult",
         3,
         Rising(110, 114, {111, 114, 111, 115, 112, 116}),
         {"5 triple-top-buy", "7 bullish-catapult"}},
        // Columns 2 and 4 bottom out together: the sell between is a triple bottom.
        {"a sell between stops the catapult",
         3,
         Rising(110, 114, {111, 114, 111, 115, 110, 116}),
         {"5 triple-top-buy", "6 triple-bottom-sell", "7 double-top-buy"}},
        {"bearish catapult",
         3,
         Falling(120, 116, {119, 116, 119, 115, 118, 114}),
         {"5 triple-bottom-sell", "7 bearish-catapult"}},
        {"high pole", 3, Rising(109, 113, {110, 117, 113}), {"3 double-top-buy", "4 high-pole"}},
        {"high pole retraced less than half",
         3,
         Rising(109, 113, {110, 117, 114}),
         {"3 double-top-buy"}},
        {"pole only two boxes above", 3, Rising(109, 113, {110, 115, 112}), {"3 double-top-buy"}},
        {"low pole", 3, Falling(121, 117, {120, 113, 117}), {"3 double-bottom-sell", "4 low-pole"}},
        // Reversal 1: a column may be a single box.
        {"double top, reversal 1", 1, Rising(110, 113, {112, 114}), {"3 double-top-buy"}},
        {"double top one box short, reversal 1", 1, Rising(110, 113, {112, 113}), {}},
        {"double bottom, reversal 1", 1, Falling(120, 118, {119, 117}), {"3 double-bottom-sell"}},
        {"triple top, reversal 1", 1, Rising(110, 113, {112, 113, 112, 114}), {"5 triple-top-buy"}},
        {"unequal tops, reversal 1",
         1,
         Rising(110, 113, {111, 112, 111, 114}),
         {"5 double-top-buy"}},
        {"quadruple bottom, reversal 1",
         1,
         Falling(120, 118, {119, 118, 119, 118, 119, 117}),
         {"7 quadruple-bottom-sell"}},
        {"bullish catapult, reversal 1",
         1,
         Rising(110, 113, {112, 113, 112, 114, 113, 115}),
         {"5 triple-top-buy", "7 bullish-catapult"}},
        {"a sell between stops the catapult, reversal 1",
         1,
         Rising(110, 113, {112, 113, 112, 114, 111, 115}),
         {"5 triple-top-buy", "6 triple-bottom-sell", "7 double-top-buy"}},
        {"high pole, reversal 1",
         1,
         Rising(110, 113, {112, 116, 114}),
         {"3 double-top-buy", "4 high-pole"}},
        {"high pole retraced less than half, reversal 1",
         1,
         Rising(110, 113, {112, 116, 115}),
         {"3 double-top-buy"}},
    };
    for (const PatternCase& pattern : cases) {
        // Names the case in a failure, which the shared loop would otherwise hide.
        SCOPED_TRACE(pattern.name);
        // Compares the whole list, so an extra or misplaced pattern fails as well as a missing
        // one.
        EXPECT_EQ(Patterns(Compute(Bars(pattern.path), pattern.reversal)), pattern.expected);
    }
}

// The signal's line is the bar that first filled the box beyond the old top, not the bar that
// started the column, and a bar that moves nothing in between does not count.
TEST_F(SignalPatternsTest, SignalLineIsTheBarThatFirstFilledTheBreakoutBox) {
    // Column 3 starts with the rise to 114, which only equals the old top; 114.5 fills no box, and
    // 116 fills 115 and 116 at once.
    const analysis::ChartSignals found = Compute(Bars(Rising(110, 114, {111, 114, 114.5, 116})), 3);
    // Must stop the test here on failure, since the checks below index the first signal.
    ASSERT_EQ(found.signals.size(), 1u);
    EXPECT_EQ(found.signals[0].kind, SignalKind::DoubleTopBuy);
    EXPECT_EQ(analysis::SignalLine(recorder.Report(), found.signals[0]), 5);
    // The breakout box is one above the old top of 114, not the 116 the column reaches.
    EXPECT_EQ(found.signals[0].box, 115);
    // 112..116: five boxes, counted three times from 112.
    EXPECT_EQ(found.signals[0].objective, 127);
}

} // namespace
} // namespace vorlix::testing
