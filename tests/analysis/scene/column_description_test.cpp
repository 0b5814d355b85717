// The text a reader gets for a column: on hover in the picture, in the chart window's status line.
#include "analysis/scene/column_description.h"
#include "tests/analysis/worked_example_report.h"

#include <gtest/gtest.h>

namespace vorlix::testing {
namespace {

TEST(ColumnDescription, NumberMarkBoxesHighLowLinesDatesAndVolume) {
    analysis::ColumnReport report = WorkedExampleReport();
    // Stepping back puts the opposite mark in front, "ox". One box checks the singular wording;
    // high and low are left alone, so the text still prints 1.2060 and 1.2030 rather than prices
    // worked out from the box count.
    report.columns[2].stepsBack = true;
    report.columns[2].boxes = 1;
    const struct {
        int column;
        const char* text;
    } cases[] = {
        {1, "column 1: x, 7 boxes, high 1.2070, low 1.2010; lines 1\xE2\x80\x93"
            "2, 2005.01.03 10:00 \xE2\x80\x93 2005.01.03 11:00; average volume 25.7 a box"},
        {2, "column 2: o, 5 boxes, high 1.2060, low 1.2020; lines 3\xE2\x80\x93"
            "4, 2005.01.03 12:00 \xE2\x80\x93 2005.01.03 13:00; average volume 27.0 a box"},
        {3, "column 3: ox, 1 box, high 1.2060, low 1.2030; lines 6\xE2\x80\x93"
            "6, 2005.01.03 15:00 \xE2\x80\x93 2005.01.03 15:00; average volume 80.0 a box"},
    };
    // The average divides the volume of the column's lines by its boxes: 135 over 5 boxes gives
    // 27.0, and 80 over the single box gives 80.0.
    for (const auto& c : cases) {
        EXPECT_EQ(analysis::ColumnDescription(report, nullptr, c.column), c.text);
    }
}

TEST(ColumnDescription, TheColumnsOwnSignalsWithTheirObjectives) {
    const analysis::ColumnReport report = WorkedExampleReport();
    analysis::ChartSignals found;
    // After the kind and column come the signal's level, its objective and its horizontal count,
    // all in boxes; an empty one leaves its phrase out of the text.
    found.signals = {
        {analysis::SignalKind::DoubleBottomSell, 2, 1203, 1198, std::nullopt},
        {analysis::SignalKind::ResistanceBroken, 3, 1205, std::nullopt, std::nullopt},
        {analysis::SignalKind::DoubleTopBuy, 3, 1206, 1215, 1230},
    };
    // A column without signals of its own reads just as if none had been passed.
    EXPECT_EQ(analysis::ColumnDescription(report, &found, 1),
              analysis::ColumnDescription(report, nullptr, 1));
    const std::string second = analysis::ColumnDescription(report, &found, 2);
    // The text is compared from the first signal to its end, so anything added after the last
    // objective fails too.
    EXPECT_EQ(second.substr(second.find("; double")),
              "; double-bottom-sell at 1.2030, objective 1.1980");
    const std::string third = analysis::ColumnDescription(report, &found, 3);
    EXPECT_EQ(third.substr(third.find("; resistance")),
              "; resistance-broken at 1.2050; double-top-buy at 1.2060, objective 1.2150, "
              "horizontal count 1.2300");
}

TEST(ColumnDescription, LevelPricesAsTheScalesPrintThem) {
    const analysis::ColumnReport report = WorkedExampleReport();
    EXPECT_EQ(analysis::LevelPriceText(report, 1207), "1.2070");
    EXPECT_EQ(analysis::LevelPriceText(report, 0), "0.0000");
    // A level below zero keeps its sign: -3 boxes of 0.001 are -0.0030.
    EXPECT_EQ(analysis::LevelPriceText(report, -3), "-0.0030");
}

} // namespace
} // namespace vorlix::testing
