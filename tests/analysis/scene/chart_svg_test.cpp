// The picture of a column report: which columns it shows, where each box, month and year
// stands, and labels that never overlap.
#include "analysis/scene/chart_svg.h"
#include "analysis/scene/column_description.h"
#include "tests/analysis/worked_example_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <sstream>

namespace vorlix::testing {
namespace {

using analysis::ColumnSpan;

std::string Svg(const analysis::ColumnReport& report, ColumnSpan span, std::string_view name) {
    std::ostringstream out;
    analysis::WriteChartSvg(out, report, span, name);
    return out.str();
}

// What the picture shows in each cell, by (drawn column, row from the top): the glyph used
// ("x", "o") or the month character drawn instead.
std::map<std::pair<int, int>, std::string> Cells(const std::string& svg,
                                                 const analysis::PictureLayout& layout) {
    std::map<std::pair<int, int>, std::string> cells;
    const auto cellAt = [&](int x, int y) {
        return std::make_pair((x - layout.left) / layout.cell, (y - layout.top) / layout.cell);
    };
    const std::regex use(R"re(<use href="#(x|o)" x="(\d+)" y="(\d+)"/>)re");
    for (std::sregex_iterator it(svg.begin(), svg.end(), use), end; it != end; ++it) {
        cells[cellAt(std::stoi((*it)[2]), std::stoi((*it)[3]))] = (*it)[1];
    }
    const std::regex month(R"re(<text x="(\d+)" y="(\d+)" fill="#[0-9A-F]{6}">(.)</text>)re");
    for (std::sregex_iterator it(svg.begin(), svg.end(), month), end; it != end; ++it) {
        cells[cellAt(std::stoi((*it)[1]), std::stoi((*it)[2]) - 1)] = (*it)[3];
    }
    return cells;
}

TEST(PictureColumns, TheRequestClippedOrTheLastFiveThousand) {
    const struct {
        int count;
        std::optional<ColumnSpan> requested;
        int first;
        int last;
    } cases[] = {
        {3, std::nullopt, 1, 3},
        {5000, std::nullopt, 1, 5000},
        {5001, std::nullopt, 2, 5001},
        {12345, std::nullopt, 7346, 12345},
        {12345, ColumnSpan{10, 20}, 10, 20},
        {5, ColumnSpan{2, 10}, 2, 5},
        {0, std::nullopt, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        analysis::ColumnReport report;
        report.columns.resize(static_cast<std::size_t>(c.count));
        const ColumnSpan span = analysis::PictureColumns(report, c.requested);
        EXPECT_EQ(span.first, c.first);
        EXPECT_EQ(span.last, c.last);
    }
}

TEST(ChartSvg, BoxesOfTheWorkedExampleWhereTheColumnsPutThem) {
    const analysis::ColumnReport report = WorkedExampleReport();
    const ColumnSpan span{1, 3};
    const analysis::PictureLayout layout = analysis::LayOutPicture(report, span);
    EXPECT_EQ(layout.rows, 7);
    EXPECT_EQ(layout.columns, 3);

    // Rows from 1.207 at the top down to 1.201; all bars fall on one day: no time marks.
    std::map<std::pair<int, int>, std::string> expected;
    for (int row = 0; row <= 6; ++row) {
        expected[{0, row}] = "x";
    }
    for (int row = 1; row <= 5; ++row) {
        expected[{1, row}] = "o";
    }
    for (int row = 1; row <= 4; ++row) {
        expected[{2, row}] = "x";
    }
    const std::string svg = Svg(report, span, "example.csv");
    EXPECT_EQ(Cells(svg, layout), expected);
    EXPECT_THAT(svg, ::testing::HasSubstr("<title>example.csv \xE2\x80\x94 box 0.001, reversal 3, "
                                          "lines 1\xE2\x80\x93"
                                          "6, 2005.01.03 10:00 \xE2\x80\x93 "
                                          "2005.01.03 15:00</title>"));
    // Each column is a group titled with its description, which a browser shows on hover.
    EXPECT_THAT(svg, ::testing::HasSubstr(
                         "<g><title>" + analysis::ColumnDescription(report, nullptr, 2) +
                         "</title><rect x=\"" + std::to_string(layout.left + layout.cell) + "\""));
    // Each glyph is defined once and placed by reference.
    EXPECT_THAT(svg, ::testing::HasSubstr("<path id=\"x\""));
    EXPECT_THAT(svg, ::testing::HasSubstr("<circle id=\"o\""));
}

TEST(ChartSvg, MonthCharactersAndYearsWhereANewMonthOrYearFirstFillsABox) {
    // The worked example's bars on new dates: line 3 (the reversal) is the first of October,
    // line 4 stays in it, line 6 (the last reversal) is the first of 2006. Line 5 moves
    // nothing and has no date.
    const std::vector<std::string> lines{
        "2005.09.29,10:00,1.2000,1.2056,1.1995,1.2050,120",
        "2005.09.30,11:00,1.2050,1.2078,1.2040,1.2070,60",
        "2005.10.03,12:00,1.2068,1.2069,1.2031,1.2035,90",
        "2005.10.04,13:00,1.2033,1.2050,1.2012,1.2020,45",
        "weekend,14:00,1.2020,1.2035,1.2015,1.2022,30",
        "2006.01.02,15:00,1.2022,1.2061,1.2028,1.2060,80",
    };
    analysis::ColumnReport report = WorkedExampleReport();
    report.stamps = StampsOfLines(lines);

    const ColumnSpan span{1, 3};
    const analysis::PictureLayout layout = analysis::LayOutPicture(report, span);
    const std::string svg = Svg(report, span, "q.csv");
    const auto cells = Cells(svg, layout);
    EXPECT_EQ(cells.at({1, 1}), "A"); // the o column's first box, filled on 2005.10.03
    EXPECT_EQ(cells.at({1, 2}), "o");
    EXPECT_EQ(cells.at({1, 4}), "o"); // filled on 2005.10.04: no new month
    EXPECT_EQ(cells.at({2, 4}), "1"); // the last x column's first box, filled in 2006.01
    EXPECT_EQ(cells.at({2, 3}), "x");
    EXPECT_EQ(cells.at({0, 6}), "x"); // the first bar's month is not new
    const std::regex year(R"(font-weight="bold">(\d{4})</text>)");
    std::vector<std::string> years;
    for (std::sregex_iterator it(svg.begin(), svg.end(), year), end; it != end; ++it) {
        years.push_back((*it)[1]);
    }
    EXPECT_THAT(years, ::testing::ElementsAre("2006"));

    // Drawn from column 3 on, its month is new against the last bar of column 2.
    const analysis::PictureLayout tail = analysis::LayOutPicture(report, {3, 3});
    EXPECT_EQ(Cells(Svg(report, {3, 3}, "q.csv"), tail).at({0, 3}), "1");
}

TEST(ChartSvg, PriceLabelsThinOutSoTheyNeverOverlap) {
    for (const std::int64_t boxes : {7, 900, 2500, 9000}) {
        SCOPED_TRACE(boxes);
        analysis::ColumnReport report = WorkedExampleReport();
        report.columns.resize(1);
        report.columns[0].boxes = boxes;
        report.columns[0].high = 1.2 + static_cast<double>(boxes - 1) * 0.001;
        report.columns[0].low = 1.2;
        report.fills = {{1, boxes}};
        report.columns[0].fillCount = 1;
        const analysis::PictureLayout layout = analysis::LayOutPicture(report, {1, 1});
        EXPECT_EQ(layout.rows, boxes);
        const std::string svg = Svg(report, {1, 1}, "q.csv");
        const std::regex label(R"re(<text x=")re" + std::to_string(layout.left - 4) +
                               R"re(" y="(\d+)">)re");
        std::vector<int> ys;
        for (std::sregex_iterator it(svg.begin(), svg.end(), label), end; it != end; ++it) {
            ys.push_back(std::stoi((*it)[1]));
        }
        ASSERT_GE(ys.size(), 2u);
        for (std::size_t i = 1; i < ys.size(); ++i) {
            ASSERT_GE(ys[i] - ys[i - 1], 11) << "labels " << i - 1 << " and " << i;
        }
        // Thinned no more than needed: every box line while cells are tall enough.
        EXPECT_LE(ys.size() * static_cast<std::size_t>(layout.labelEvery),
                  static_cast<std::size_t>(boxes) + layout.labelEvery);
        EXPECT_GE(ys.size() * static_cast<std::size_t>(layout.labelEvery),
                  static_cast<std::size_t>(boxes) - layout.labelEvery);
    }
}

TEST(ChartSvg, TitleOfPartOfTheChartAndNamesEscaped) {
    const analysis::ColumnReport report = WorkedExampleReport();
    const std::string svg = Svg(report, {2, 3}, "a&b <\xff>.csv");
    EXPECT_THAT(
        svg, ::testing::HasSubstr("<title>a&amp;b &lt;\xEF\xBF\xBD&gt;.csv \xE2\x80\x94 box 0.001, "
                                  "reversal 3, lines 3\xE2\x80\x93"
                                  "6, 2005.01.03 12:00 \xE2\x80\x93 "
                                  "2005.01.03 15:00, columns 2\xE2\x80\x93"
                                  "3 of 3</title>"));
}

} // namespace
} // namespace vorlix::testing
