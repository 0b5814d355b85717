// The textbook methods on small hand-worked charts: each case gives bars as high and low and the
// columns a reader draws from them with pencil and paper.
#include "analysis/columns/percent_ladder.h"
#include "analysis/columns/textbook_columns.h"
#include "analysis/columns/textbook_run.h"
#include "analysis/signals/signals.h"
#include "runtime/errors.h"
#include "runtime/float_text.h"
#include "runtime/int_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vorlix::analysis {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

const TFormatSettings kPoint{'.'};

struct Bar {
    const char* high;
    const char* low;
};

ExactPrice Exact(const char* text) {
    return ReadExactPrice(text).value();
}

// A box in price units, "traditional" for the traditional table, or "percent:10", boxes of 10%
// at two decimals: 0.75, 0.83, 0.91, 1, 1.1, 1.21, 1.33, 1.46, 1.61, ...
BoxGrid GridOf(const char* box) {
    if (std::string_view(box) == "traditional") {
        return BoxGrid::Traditional();
    }
    if (std::string_view(box) == "percent:10") {
        return PercentGrid(Exact("10"), 2, Exact("0.8"), Exact("1.5"), 3);
    }
    return BoxGrid(Exact(box));
}

// Bar n is data line n with a volume of 10 * n.
ColumnReport Build(const char* box, std::int32_t reversal, const std::vector<Bar>& bars) {
    ColumnReport report;
    const BoxGrid grid = GridOf(box);
    TextbookColumns columns(grid, reversal, report);
    int line = 0;
    for (const Bar& bar : bars) {
        ++line;
        columns.Add({Exact(bar.high), Exact(bar.low), 10 * line, line});
    }
    return report;
}

// A column as "MARK LOW..HIGH lines FIRST-LAST volume V boxes [LINE OF EACH BOX]", its boxes in
// the order they were filled.
std::string Describe(const ColumnReport& report, const ReportColumn& column) {
    // Appended piece by piece: GCC 12 at -O3 warns of an overlapping copy in "literal" + string.
    std::string text(column.MarkText());
    for (const std::string& piece :
         {std::string(" "), FloatToStr(column.low, kPoint), std::string(".."),
          FloatToStr(column.high, kPoint), std::string(" lines "), IntToStr(column.firstLine),
          std::string("-"), IntToStr(column.lastLine), std::string(" volume "),
          IntToStr(column.volume), std::string(" boxes [")}) {
        text += piece;
    }
    for (std::int64_t box = 0; box < column.boxes; ++box) {
        if (box != 0) {
            text += ' ';
        }
        text += IntToStr(report.BoxLine(column, box));
    }
    text += ']';
    return text;
}

std::vector<std::string> Columns(const ColumnReport& report) {
    std::vector<std::string> described;
    for (const ReportColumn& column : report.columns) {
        described.push_back(Describe(report, column));
    }
    return described;
}

struct Case {
    const char* name;
    const char* box;
    std::int32_t reversal;
    std::vector<Bar> bars;
    std::vector<std::string> columns;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class TextbookColumnsTest : public ::testing::TestWithParam<Case> {};

TEST_P(TextbookColumnsTest, DrawsTheHandWorkedColumns) {
    const Case& c = GetParam();
    EXPECT_THAT(Columns(Build(c.box, c.reversal, c.bars)), ElementsAreArray(c.columns));
}

// Box 1 unless a case says otherwise; the first bar's high and low give U and D.
const Case kCases[] = {
    {"FirstColumnRisesWhenALaterHighReachesTheBoxAboveU",
     "1",
     3,
     {{"10.5", "9.5"}, {"10.8", "9.8"}, {"12.2", "10.1"}, {"12.9", "10.0"}, {"11", "9"}},
     {"x 10..12 lines 1-3 volume 30 boxes [1 3 3]", "o 9..11 lines 5-5 volume 50 boxes [5 5 5]"}},
    {"FirstColumnFallsWhenALaterLowReachesTheBoxBelowD",
     "1",
     3,
     {{"10.5", "9.5"}, {"10.9", "8.7"}, {"12.5", "9.2"}},
     {"o 9..10 lines 1-2 volume 20 boxes [1 2]", "x 10..12 lines 3-3 volume 30 boxes [3 3 3]"}},
    {"FirstColumnRisesWhenOneBarReachesBothWays",
     "1",
     3,
     {{"10.5", "9.5"}, {"11.2", "8.5"}},
     {"x 10..11 lines 1-2 volume 20 boxes [1 2]"}},
    {"NoColumnWhileNoBarLeavesTheFirstBarsBoxes",
     "1",
     3,
     {{"10.5", "9.5"}, {"10.9", "9.1"}, {"10.99", "9.01"}},
     {}},
    {"NoColumnFromOneBar", "1", 3, {{"12", "8"}}, {}},
    {"PricesOnBoxLinesFillTheirBox",
     "0.001",
     3,
     {{"105.591", "105.572"},
      {"105.592", "105.580"},
      {"105.595", "105.589"},
      {"105.594", "105.592"}},
     {"x 105.591..105.595 lines 1-3 volume 50 boxes [1 2 3 3 3]",
      "o 105.592..105.594 lines 4-4 volume 40 boxes [4 4 4]"}},
    {"ALowJustAboveTheReversalLineChangesNothing",
     "0.25",
     2,
     {{"10.1", "9.9"}, {"10.6", "10"}, {"10.5", "10.0000001"}, {"10.5", "10"}},
     {"x 10..10.5 lines 1-2 volume 20 boxes [1 2 2]",
      "o 10..10.25 lines 4-4 volume 40 boxes [4 4]"}},
    {"ANewHighWinsOverALowBeyondTheReversal",
     "1",
     3,
     {{"10.5", "9.5"}, {"12.2", "10"}, {"13", "5"}, {"11", "5"}},
     {"x 10..13 lines 1-3 volume 50 boxes [1 2 2 3]",
      "o 5..12 lines 4-4 volume 40 boxes [4 4 4 4 4 4 4 4]"}},
    {"ANewLowWinsOverAHighBeyondTheReversal",
     "1",
     3,
     {{"10.5", "9.5"}, {"10.2", "8"}, {"20", "7"}, {"20", "8"}},
     {"o 7..10 lines 1-3 volume 50 boxes [1 2 2 3]",
      "x 8..20 lines 4-4 volume 40 boxes [4 4 4 4 4 4 4 4 4 4 4 4 4]"}},
    {"OneStepBackFromASingleOBoxMakesAnOxColumn",
     "1",
     1,
     {{"10.5", "9.5"},
      {"12.3", "10.1"},
      {"11.8", "11"},
      {"12.4", "11.5"},
      {"14.2", "11.9"},
      {"13.5", "13"}},
     {"x 10..12 lines 1-2 volume 20 boxes [1 2 2]",
      "ox 11..14 lines 3-5 volume 120 boxes [3 4 5 5]", "o 13..13 lines 6-6 volume 60 boxes [6]"}},
    {"OneStepBackFromASingleXBoxMakesAnXoColumn",
     "1",
     1,
     {{"10.5", "9.5"}, {"12.3", "10.1"}, {"11.8", "10"}, {"11", "10.5"}, {"10.5", "8.2"}},
     {"x 10..12 lines 1-2 volume 20 boxes [1 2 2]", "o 10..11 lines 3-3 volume 30 boxes [3 3]",
      "xo 9..11 lines 4-5 volume 90 boxes [4 5 5]"}},
    {"AReversalOfMoreBoxesThanAnyPriceSpansNeverComes",
     "100",
     2147483647,
     {{"10050", "9950"}, {"10150", "10000"}, {"0", "0"}, {"10500", "0"}},
     {"x 10000..10500 lines 1-4 volume 60 boxes [1 2 4 4 4 4]"}},
    // The traditional table: 0.5 below 20, 1 from 20; the reversal counts the steps.
    {"TraditionalBoxesGrowAcrossABoundAndReversalsCountLadderSteps",
     "traditional",
     3,
     {{"19.6", "19.4"}, {"22.3", "19.6"}, {"21.5", "19.6"}, {"21", "19.5"}},
     {"x 19.5..22 lines 1-2 volume 20 boxes [1 2 2 2]",
      "o 19.5..21 lines 4-4 volume 40 boxes [4 4 4]"}},
    {"TraditionalFallsThroughTwoBoundsToTheLevelAtOrAboveTheLow",
     "traditional",
     2,
     {{"101", "100"}, {"99.5", "99"}, {"100.9", "18.9"}, {"20.5", "19.99"}},
     {"o 19..100 lines 1-3 volume 50 boxes [1 2 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 "
      "3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 "
      "3 3 3 3 3 3 3 3 3 3]",
      "x 19.5..20 lines 4-4 volume 40 boxes [4 4]"}},
    // A low a ten-thousandth above the level three steps down does not reverse; on it, it does.
    {"PercentLevelsAreReachedExactlyAndNotJustBeside",
     "percent:10",
     3,
     {{"1.21", "1.20"}, {"1.33", "1.25"}, {"1.32", "1.0001"}, {"1.32", "1"}},
     {"x 1.21..1.33 lines 1-2 volume 20 boxes [1 2]",
      "o 1..1.21 lines 4-4 volume 40 boxes [4 4 4]"}},
};

INSTANTIATE_TEST_SUITE_P(HandWorked, TextbookColumnsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextbookColumnsTest, ATwoMarkColumnCountsAsAColumnOfItsLastMarkForSignals) {
    // Column 2 steps back to end as x at 12, the top of column 1 before it: column 4 rising
    // above both is a triple top.
    const ColumnReport report = Build("1", 1,
                                      {{"10.5", "9.5"},
                                       {"12.3", "10.1"},
                                       {"11.8", "11"},
                                       {"12.4", "11.5"},
                                       {"11.5", "10"},
                                       {"13.2", "11.6"}});
    ASSERT_THAT(Columns(report), ElementsAre("x 10..12 lines 1-2 volume 20 boxes [1 2 2]",
                                             "ox 11..12 lines 3-4 volume 70 boxes [3 4]",
                                             "o 10..11 lines 5-5 volume 50 boxes [5 5]",
                                             "x 11..13 lines 6-6 volume 60 boxes [6 6 6]"));
    ColumnReport withSettings = report;
    withSettings.settings = ColumnSettings{.boxSize = 1, .reversal = 1};
    const ChartSignals found = FindSignals(withSettings);
    ASSERT_FALSE(found.signals.empty());
    EXPECT_EQ(found.signals.back().kind, SignalKind::TripleTopBuy);
    EXPECT_EQ(found.signals.back().column, 4);
    EXPECT_EQ(found.signals.back().box, 13);
    EXPECT_EQ(SignalLine(withSettings, found.signals.back()), 6);
}

// Each bound of the traditional table is a level: the level at or below it and at or above it
// are the same, and the boxes on either side are the two rows' boxes.
TEST(BoxGridTest, TraditionalBoundsAreLevelsBetweenTheirRowsBoxes) {
    const BoxGrid grid = BoxGrid::Traditional();
    const struct {
        const char* bound;
        std::int64_t level;
        const char* boxBelow;
        const char* boxAbove;
    } bounds[] = {
        {"0.25", 4, "0.0625", "0.125"}, {"1", 10, "0.125", "0.25"}, {"5", 26, "0.25", "0.5"},
        {"20", 56, "0.5", "1"},         {"100", 136, "1", "2"},     {"200", 186, "2", "4"},
        {"500", 261, "4", "5"},         {"1000", 361, "5", "10"},   {"2500", 511, "10", "50"},
        {"25000", 961, "50", "500"},
    };
    for (const auto& b : bounds) {
        SCOPED_TRACE(b.bound);
        const ExactPrice bound = Exact(b.bound);
        EXPECT_EQ(grid.LevelAtOrBelow(bound), b.level);
        EXPECT_EQ(grid.LevelAtOrAbove(bound), b.level);
        EXPECT_EQ(grid.PriceOf(b.level), bound);
        EXPECT_EQ(bound.units - grid.PriceOf(b.level - 1).units, Exact(b.boxBelow).units);
        EXPECT_EQ(grid.PriceOf(b.level + 1).units - bound.units, Exact(b.boxAbove).units);
        // A billionth either side falls between the bound and its neighbours.
        const ExactPrice under{bound.units - 1};
        const ExactPrice over{bound.units + 1};
        EXPECT_EQ(grid.LevelAtOrBelow(under), b.level - 1);
        EXPECT_EQ(grid.LevelAtOrAbove(under), b.level);
        EXPECT_EQ(grid.LevelAtOrBelow(over), b.level);
        EXPECT_EQ(grid.LevelAtOrAbove(over), b.level + 1);
    }
    EXPECT_EQ(grid.LevelAtOrBelow(Exact("0")), 0);
    EXPECT_EQ(grid.PriceOf(962), Exact("25500"));
    EXPECT_EQ(grid.FixedBox().units, 0);
    // Prices print with the decimals of the smallest box the columns reach.
    EXPECT_EQ(grid.DecimalsFrom(0), 4);
    EXPECT_EQ(grid.DecimalsFrom(10), 2);
    EXPECT_EQ(grid.DecimalsFrom(56), 0);
}

// An objective of a huge reversal lies far beyond every price: its price is the box continued in
// floating point, never a product of billionths that overflows.
TEST(BoxGridTest, PricesOfLevelsBeyondThePricesContinueTheBox) {
    const BoxGrid fixed(Exact("100"));
    EXPECT_EQ(fixed.PriceAsDouble(12), 1200);
    EXPECT_EQ(fixed.PriceAsDouble(-3), -300);
    EXPECT_DOUBLE_EQ(fixed.PriceAsDouble(std::int64_t{1} << 60), 100 * 0x1p60);
    const BoxGrid traditional = BoxGrid::Traditional();
    EXPECT_EQ(traditional.PriceAsDouble(962), 25500);
    EXPECT_DOUBLE_EQ(traditional.PriceAsDouble(std::int64_t{1} << 50),
                     25000 + 500 * (0x1p50 - 961));
}

TEST(ExactPriceTest, ReadsDigitsWithOnePointAndUpToNineDecimals) {
    EXPECT_EQ(ReadExactPrice("105.591")->units, 105'591'000'000);
    EXPECT_EQ(ReadExactPrice("100")->units, 100'000'000'000);
    EXPECT_EQ(ReadExactPrice("0.000000001")->units, 1);
    EXPECT_EQ(ReadExactPrice("7.")->units, 7'000'000'000);
    EXPECT_EQ(ReadExactPrice(".5")->units, 500'000'000);
    for (const char* bad :
         {"", ".", "1.2.3", "0.0000000001", "-1", "+1", "1e5", " 1", "1,5", "abc", "99999999999"}) {
        EXPECT_FALSE(ReadExactPrice(bad)) << bad;
    }
}

TEST(ExactPriceTest, WritesTheShortestTextAndItsDecimals) {
    EXPECT_EQ(ExactPriceText(Exact("105.5910")), "105.591");
    EXPECT_EQ(ExactPriceText(Exact("0.0005")), "0.0005");
    EXPECT_EQ(ExactPriceText(Exact("100.")), "100");
    EXPECT_EQ(DecimalsOf(Exact("105.5910")), 3);
    EXPECT_EQ(DecimalsOf(Exact("100")), 0);
    EXPECT_EQ(ToDouble(Exact("105.591")), 105.591);
}

// The window's layout: date,time,open,high,low,close,volume.
const QuoteFields kWindowLayout{.close = 6};

TEST(ExactBarReaderTest, TakesHighAndLowOrTheCloseAsBoth) {
    const char* line = "2022.09.29,13:43,105.572,105.591,105.570,105.581,64";
    const ExactBar textbook = ExactBarReader(ColumnMethod::Textbook, kWindowLayout).Read(line);
    EXPECT_EQ(textbook.high, Exact("105.591"));
    EXPECT_EQ(textbook.low, Exact("105.570"));
    EXPECT_EQ(textbook.volume, 64);
    const ExactBar close = ExactBarReader(ColumnMethod::Close, kWindowLayout).Read(line);
    EXPECT_EQ(close.high, Exact("105.581"));
    EXPECT_EQ(close.low, Exact("105.581"));
}

// Between semicolons a comma is a decimal mark, one to a price; a line with no high, low or volume
// gives its close and no volume.
TEST(ExactBarReaderTest, ReadsTheFieldsOfOtherLayouts) {
    const QuoteFields semicolons{
        .separator = ';', .open = 2, .high = 3, .low = 4, .close = 5, .volume = 0};
    const ExactBar bar =
        ExactBarReader(ColumnMethod::Textbook, semicolons).Read("20240102;1,5;1,75;1.25;1,6");
    EXPECT_EQ(bar.high, Exact("1.75"));
    EXPECT_EQ(bar.low, Exact("1.25"));
    EXPECT_EQ(bar.volume, 0);
    const QuoteFields closeOnly{.open = 0, .high = 0, .low = 0, .close = 2, .volume = 3};
    const ExactBar close =
        ExactBarReader(ColumnMethod::Textbook, closeOnly).Read("2024-01-02,187.15,82488700");
    EXPECT_EQ(close.high, Exact("187.15"));
    EXPECT_EQ(close.low, Exact("187.15"));
    EXPECT_EQ(close.volume, 82488700);
    EXPECT_THROW(ExactBarReader(ColumnMethod::Textbook, semicolons).Read("20240102;1;1,7.5;1;1"),
                 EConvertError);
}

TEST(ExactBarReaderTest, NamesTheTextItCannotRead) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"d,t,1,1.5e2,1,1,5",
         "'1.5e2' is not a price (digits with at most one point and 9 decimals)"},
        {"d,t,1,2,1.0000000001,1,5",
         "'1.0000000001' is not a price (digits with at most one point and 9 decimals)"},
        {"d,t,1,2,1,1,-5", "'-5' is not a volume (digits)"},
        {"d,t,1,2,1,1", "'' is not a volume (digits)"},
    };
    for (const auto& c : cases) {
        try {
            ExactBarReader(ColumnMethod::Textbook, kWindowLayout).Read(c.line);
            ADD_FAILURE() << c.line;
        } catch (const EConvertError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

} // namespace
} // namespace vorlix::analysis
