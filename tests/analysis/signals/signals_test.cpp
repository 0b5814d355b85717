// Trend lines, objectives and the order of signals on hand-built charts: the worked example of
// docs/signals.md and the cases where a line must not start on a column.
#include "analysis/signals/signals.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vorlix::analysis {
namespace {

using ::testing::ElementsAre;

struct Boxes {
    char mark;
    std::int64_t low;
    std::int64_t high;
};

// A chart with a box of 1 (so levels are box numbers) in which box b (0 = the column's first)
// of column n was filled by data line 100 * n + b.
ColumnReport Chart(const std::vector<Boxes>& columns, std::int32_t reversal = 3) {
    ColumnReport report;
    report.settings = ColumnSettings{};
    report.settings->boxSize = 1;
    report.settings->reversal = reversal;
    for (const Boxes& boxes : columns) {
        ReportColumn column;
        column.number = static_cast<int>(report.columns.size()) + 1;
        column.mark = boxes.mark;
        column.boxes = boxes.high - boxes.low + 1;
        column.high = static_cast<double>(boxes.high);
        column.low = static_cast<double>(boxes.low);
        column.firstFill = static_cast<std::uint32_t>(report.fills.size());
        column.fillCount = static_cast<std::uint32_t>(column.boxes);
        for (std::int64_t box = 0; box < column.boxes; ++box) {
            report.fills.push_back({100 * column.number + static_cast<int>(box), 1});
        }
        report.columns.push_back(column);
    }
    return report;
}

// The twelve columns of the worked example in docs/signals.md.
const std::vector<Boxes> kWorkedExample{
    {'x', 112, 120}, {'o', 114, 119}, {'x', 115, 118}, {'o', 112, 117},
    {'x', 113, 116}, {'o', 110, 115}, {'x', 111, 116}, {'o', 112, 115},
    {'x', 113, 118}, {'o', 114, 117}, {'x', 115, 120}, {'o', 113, 119},
};

// A signal with the line SignalLine finds for it in its chart, as the tests spell signals out.
struct LinedSignal : Signal {
    int line = 0;
};

// What FindSignals finds on a chart, each signal with its line.
struct Found {
    std::vector<LinedSignal> signals;
    ChunkedVector<TrendLine> lines;
    Trend trend = Trend::None;
};

Found Search(const ColumnReport& report) {
    ChartSignals found = FindSignals(report);
    Found lined{{}, std::move(found.lines), found.trend};
    for (const Signal& signal : found.signals) {
        lined.signals.push_back({signal, SignalLine(report, signal)});
    }
    return lined;
}

MATCHER_P5(IsSignal, kind, column, line, box, objective, "") {
    return arg.kind == kind && arg.column == column && arg.line == line && arg.box == box &&
           arg.objective == objective;
}

MATCHER_P5(IsLine, bullish, firstColumn, lastColumn, firstBox, broken, "") {
    return arg.bullish == bullish && arg.firstColumn == firstColumn &&
           arg.lastColumn == lastColumn && arg.firstBox == firstBox && arg.broken == broken;
}

constexpr std::nullopt_t kNone = std::nullopt;

TEST(SignalsTest, WorkedExampleGivesItsSignalsInOrderWithObjectives) {
    const Found found = Search(Chart(kWorkedExample));
    using enum SignalKind;
    EXPECT_THAT(found.signals, ElementsAre(IsSignal(DoubleBottomSell, 4, 404, 113, 99),
                                           IsSignal(DoubleBottomSell, 6, 604, 111, 97),
                                           IsSignal(ResistanceBroken, 7, 704, 115, kNone),
                                           IsSignal(TripleTopBuy, 9, 904, 117, 131),
                                           IsSignal(BullishCatapult, 11, 1104, 119, 133),
                                           // The line break comes first: its box was filled first.
                                           IsSignal(SupportBroken, 12, 1204, 115, kNone),
                                           IsSignal(DoubleBottomSell, 12, 1206, 113, 98)));
}

// Walking left from the signal's column to the first column that reaches its row: the sell of
// column 4 at 113 meets column 1's bottom (3 columns, 119 - 9); the sell of column 6 at 111 finds
// no column that low; the buy of column 9 at 117 meets column 4's top (5 columns from 110 up);
// the catapult at 119 meets column 2 (9 columns, 110 + 27); the last sell at 113 meets column 9
// (3 columns, 120 - 9).
TEST(SignalsTest, WorkedExampleHorizontalCounts) {
    const Found found = Search(Chart(kWorkedExample));
    std::vector<std::optional<std::int64_t>> horizontal;
    for (const Signal& signal : found.signals) {
        horizontal.push_back(signal.horizontal);
    }
    EXPECT_THAT(horizontal, ElementsAre(110, kNone, kNone, 125, 137, kNone, 111));
}

// A wall 100 columns back counts; one 102 columns back is too far.
TEST(SignalsTest, HorizontalCountLooksOneHundredColumnsBack) {
    for (const int signalColumn : {100, 102}) {
        std::vector<Boxes> columns{{'x', 0, 10}};
        for (int index = 1; index < signalColumn; ++index) {
            columns.push_back(index % 2 == 1 ? Boxes{'o', 1, 4} : Boxes{'x', 2, 5});
        }
        columns.push_back({'x', 2, 6});
        const Found found = Search(Chart(columns));
        ASSERT_FALSE(found.signals.empty());
        const Signal& buy = found.signals.back();
        ASSERT_TRUE(IsBuy(buy.kind)); // over the equal tops of 5
        ASSERT_EQ(buy.column, signalColumn + 1);
        EXPECT_EQ(buy.horizontal,
                  signalColumn == 100 ? std::optional<std::int64_t>(1 + 100 * 3) : kNone);
    }
}

TEST(SignalsTest, WorkedExampleLinesReplaceEachOtherAtEachBreak) {
    const Found found = Search(Chart(kWorkedExample));
    EXPECT_THAT(found.lines,
                ElementsAre(IsLine(false, 1, 7, 121, true), //
                            IsLine(true, 6, 12, 109, true), IsLine(false, 11, 12, 121, false)));
    EXPECT_EQ(found.trend, Trend::Down);
    EXPECT_EQ(found.lines[1].BoxAt(12), 115);
}

TEST(SignalsTest, NoLineAndNoTrendBeforeTheFirstBuyOrSell) {
    const Found found = Search(Chart({{'x', 10, 14}, {'o', 11, 13}, {'x', 12, 14}}));
    EXPECT_TRUE(found.signals.empty());
    EXPECT_TRUE(found.lines.empty());
    EXPECT_EQ(found.trend, Trend::None);
}

TEST(SignalsTest, FirstBuyDrawsSupportUnderTheLowestBottomSoFar) {
    // Column 2 is the lowest bottom, column 4 a higher one; the buy in column 5 draws the
    // support under column 2.
    const Found found =
        Search(Chart({{'x', 14, 18}, {'o', 10, 17}, {'x', 11, 15}, {'o', 12, 14}, {'x', 13, 19}}));
    EXPECT_THAT(found.signals, ElementsAre(IsSignal(SignalKind::DoubleTopBuy, 5, 503, 16, 34)));
    EXPECT_THAT(found.lines, ElementsAre(IsLine(true, 2, 5, 9, false)));
    EXPECT_EQ(found.trend, Trend::Up);
}

// One-step-back columns count as columns of their last mark, so marks need not alternate:
// column 2 stepped back to end in x and is the x column that columns 2 and 4 break out of. The
// buy in column 2 has no o column before it to draw a support under; the one in column 4 does.
TEST(SignalsTest, TwoMarkColumnsLookBackToTheNearestColumnOfTheirLastMark) {
    const Found found =
        Search(Chart({{'x', 10, 12}, {'x', 11, 13}, {'o', 11, 12}, {'x', 12, 14}}, 1));
    using enum SignalKind;
    EXPECT_THAT(found.signals, ElementsAre(IsSignal(DoubleTopBuy, 2, 202, 13, 14),
                                           IsSignal(DoubleTopBuy, 4, 402, 14, 15)));
    EXPECT_THAT(found.lines, ElementsAre(IsLine(true, 3, 4, 10, false)));
}

// A line from the extreme that would run through a later column starts from that column instead.
TEST(SignalsTest, LineStartsWhereNoColumnTouchesIt) {
    // Column 3 tops one box under column 1, two columns later: a line from column 1 (21, 20,
    // 19) would sit on it, so the resistance starts over column 3, in 20.
    const Found found = Search(Chart({{'x', 10, 20}, {'o', 16, 19}, {'x', 17, 19}, {'o', 14, 18}}));
    EXPECT_THAT(found.lines, ElementsAre(IsLine(false, 3, 4, 20, false)));
}

// On a one-box chart a one-box column can start beyond the line: the break is its first box.
// The resistance drawn then starts over column 5, since a line from column 3's higher top would
// cut through column 5.
TEST(SignalsTest, OneBoxReversalBreakAtTheFirstBoxBeyondTheLine) {
    const Found found = Search(Chart(
        {{'x', 10, 12}, {'o', 9, 11}, {'x', 10, 13}, {'o', 11, 12}, {'x', 12, 12}, {'o', 11, 11}},
        1));
    using enum SignalKind;
    // Reversal 1: the count of the buy column is taken once: 10 + 4 * 1.
    EXPECT_THAT(found.signals, ElementsAre(IsSignal(DoubleTopBuy, 3, 303, 13, 14),
                                           IsSignal(SupportBroken, 6, 600, 11, kNone)));
    EXPECT_THAT(found.lines,
                ElementsAre(IsLine(true, 2, 6, 8, true), IsLine(false, 5, 6, 13, false)));
}

TEST(SignalsTest, PoleIsReportedWhereTheRetracementReachesHalf) {
    // Column 3 is 4 boxes above column 1; of its 7 boxes column 4 takes back 4, the 4th at 13.
    const Found found = Search(Chart({{'x', 11, 13}, {'o', 10, 12}, {'x', 11, 17}, {'o', 13, 16}}));
    EXPECT_THAT(found.signals, ElementsAre(IsSignal(SignalKind::DoubleTopBuy, 3, 303, 14, 32),
                                           IsSignal(SignalKind::HighPole, 4, 403, 13, kNone)));
}

TEST(SignalsTest, LevelsOffTheBoxGridAreRoundedToTheirBox) {
    ColumnReport report = Chart({{'x', 10, 13}, {'o', 10, 12}, {'x', 11, 14}});
    report.settings->boxSize = 0.001;
    report.columns[0].high = 0.013000000000000001;
    report.columns[1].low = 0.0099999999999999985;
    report.columns[2].high = 0.013999999999999999;
    const Found found = Search(report);
    EXPECT_THAT(found.signals, ElementsAre(IsSignal(SignalKind::DoubleTopBuy, 3, 303, 14, 23)));
}

// The search holds only the latest columns; what lies farther back is read again from the report.
// Here the support of the first buy, 3000 columns on, rests under column 2: the o columns after it
// rise a box a column, so none stands farther out.
TEST(SignalsTest, LineDrawnAfterALongStretchRestsOnAColumnFarBack) {
    std::vector<Boxes> columns{{'x', 100, 110}};
    for (std::int64_t index = 1; index < 3000; ++index) {
        columns.push_back(index % 2 == 1 ? Boxes{'o', 50 + index, 52 + index}
                                         : Boxes{'x', 100, 110});
    }
    columns.push_back({'x', 100, 111});
    const Found found = Search(Chart(columns));
    EXPECT_THAT(found.lines, ElementsAre(IsLine(true, 2, 3001, 50, false)));
}

// Column 2 stepped back to end in o, level with column 1; 1500 x columns later, column 1503
// breaks under both: a triple bottom, found by walking back past the columns the search holds.
TEST(SignalsTest, BreakoutCountsEqualColumnsBeyondALongRunOfTheOtherMark) {
    std::vector<Boxes> columns{{'o', 10, 20}, {'o', 10, 15}};
    columns.insert(columns.end(), 1500, Boxes{'x', 12, 14});
    columns.push_back({'o', 9, 13});
    const Found found = Search(Chart(columns));
    EXPECT_THAT(found.signals,
                ElementsAre(IsSignal(SignalKind::TripleBottomSell, 1503, 150304, 9, -2)));
}

TEST(SignalsTest, EveryKindHasItsNameAndSide) {
    using enum SignalKind;
    EXPECT_EQ(SignalName(QuadrupleBottomSell), "quadruple-bottom-sell");
    EXPECT_EQ(SignalName(ResistanceBroken), "resistance-broken");
    EXPECT_TRUE(IsBuy(BullishCatapult));
    EXPECT_TRUE(IsSell(BearishCatapult));
    EXPECT_FALSE(IsBuy(HighPole) || IsSell(HighPole) || IsBuy(SupportBroken));
}

} // namespace
} // namespace vorlix::analysis
