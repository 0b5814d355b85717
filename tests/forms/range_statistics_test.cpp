/*
 * Checks the six status panels that describe the columns in List2: current column, its price,
 * lowest and highest level, number of selected columns and height in rows. Most tests fill List2
 * and list3, pick a current row and a selection, send a key to the list's handler and compare the
 * panel texts. The last one computes columns from generated bars and compares the range the run
 * leaves with one read back from the rows.
 */
#include "engine_fixture.h"

#include <algorithm>
#include <cstdint>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vorlix::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class RangeStatisticsTest : public EngineTest {
protected:
    // Columns as the builder leaves them: one column row and one detail row each.
    void SetColumns(const std::vector<std::string>& detailRows) {
        // Both lists are cleared together because row N of list3 holds the details of row N of
        // List2.
        form.List2.Clear();
        form.list3.Clear();
        for (const std::string& row : detailRows) {
            form.List2.Add("column");
            form.list3.Add(row);
        }
    }

    // Current row and selection are independent: a test can make row 0 current while only row 1 is
    // selected.
    void Select(int current, const std::vector<int>& selected) {
        form.List2.ClearSelection();
        for (int row : selected) {
            form.List2.SetSelected(row, true);
        }
        form.List2.SetItemIndex(current);
    }

    void KeyDown() {
        std::uint16_t key = vk::Down;
        form.List2KeyDown(form.List2, key, TShiftState::None);
        EXPECT_EQ(key, vk::Down);
    }

    // Each row starts with level, box count and mark. With boxes of 0,0010 an x column reaches
    // down from its level and an o column up: the three cover 1,2360 to 1,2400, 1,2340 to 1,2390
    // and 1,2350 to 1,2380.
    const std::vector<std::string> exampleColumns{"1,2400|5|x|120", "1,2340|6|o|80",
                                                  "1,2380|4|x|95"};
};

TEST_F(RangeStatisticsTest, WorkedExamplePanels) {
    struct Case {
        int current;
        std::vector<int> selected;
        std::vector<std::string> panels;
    };
    // Height is (max - min) / box + 1, so 0,0060 / 0,0010 + 1 = 7 for all three. Selecting rows 0
    // and 2 still gives the minimum 1,2340, which only row 1 reaches: the range includes rows
    // between the selected ones, the column count does not. No selection means the range of all
    // columns.
    const Case cases[] = {
        {1,
         {1},
         {"столбец: 2", "цена: 1,2340", "мин: 1,2340", "макс: 1,2390", "Столбцов: 1", "Строк: 6"}},
        {0,
         {0},
         {"столбец: 1", "цена: 1,2400", "мин: 1,2360", "макс: 1,2400", "Столбцов: 1", "Строк: 5"}},
        {2,
         {0, 1, 2},
         {"столбец: 3", "цена: 1,2380", "мин: 1,2340", "макс: 1,2400", "Столбцов: 3", "Строк: 7"}},
        {2,
         {0, 2},
         {"столбец: 3", "цена: 1,2380", "мин: 1,2340", "макс: 1,2400", "Столбцов: 2", "Строк: 7"}},
        {0,
         {},
         {"столбец: 1", "цена: 1,2400", "мин: 1,2340", "макс: 1,2400", "Столбцов: 0", "Строк: 7"}},
    };
    SetColumns(exampleColumns);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        Select(c.current, c.selected);
        KeyDown();
        EXPECT_EQ(Panels(), c.panels);
    }
}

TEST_F(RangeStatisticsTest, EmptyColumnListChangesNothing) {
    const auto before = Panels();
    char key = 'a';
    KeyDown();
    form.List2KeyPress(form.List2, key);
    EXPECT_EQ(Panels(), before);
    EXPECT_EQ(key, 'a');
    EXPECT_THAT(before,
                ElementsAre("столбец: ", "цена: ", "мин: ", "макс: ", "Столбцов: ", "Строк: "));
}

TEST_F(RangeStatisticsTest, OneColumnGivesItsOwnExtent) {
    struct Case {
        std::vector<std::string> columns;
        std::vector<int> selected;
        const char* min;
        const char* max;
        const char* rows;
    };
    // Six boxes span five steps, 1,2340 + 5 * 0,0010 = 1,2390, and a single box has equal ends. In
    // the last case the range follows selected row 1, not current row 0.
    for (const Case& c : {
             Case{{"1,2340|6|o|80"}, {}, "мин: 1,2340", "макс: 1,2390", "Строк: 6"},
             Case{{"1,2400|1|x|7"}, {}, "мин: 1,2400", "макс: 1,2400", "Строк: 1"},
             Case{
                 {"1,2400|5|x|7", "1,2340|6|o|80"}, {1}, "мин: 1,2340", "макс: 1,2390", "Строк: 6"},
         }) {
        SCOPED_TRACE(c.columns[0]);
        SetColumns(c.columns);
        Select(0, c.selected);
        KeyDown();
        EXPECT_EQ(Panels()[2], c.min);
        EXPECT_EQ(Panels()[3], c.max);
        EXPECT_EQ(Panels()[5], c.rows);
    }
}

TEST_F(RangeStatisticsTest, UnknownMarkKeepsThePreviousRange) {
    SetColumns(exampleColumns);
    Select(0, {});
    KeyDown();
    // Without a third field the row has no mark, so the price panel follows it but the limits and
    // the 7 rows stay those of the example columns.
    SetColumns({"1,5000|3"});
    Select(0, {});
    KeyDown();
    EXPECT_THAT(Panels(), ElementsAre("столбец: 1", "цена: 1,5000", "мин: 1,2340", "макс: 1,2400",
                                      "Столбцов: 0", "Строк: 7"));
}

TEST_F(RangeStatisticsTest, NoCurrentRowStopsWithTheListErrorAfterPanelZero) {
    SetColumns(exampleColumns);
    Select(0, {0});
    KeyDown();
    auto expected = Panels();
    // Panel 0 gets -1 + 1 = 0 before the list error ends the handler; panels 1 to 5 keep the first
    // key's figures.
    form.List2.SetItemIndex(-1);

    Run([this] { KeyDown(); });

    EXPECT_THAT(messages, ElementsAre("List index out of bounds (-1)"));
    expected[0] = "столбец: 0";
    EXPECT_EQ(Panels(), expected);
}

TEST_F(RangeStatisticsTest, RowsAreRoundedWhenPricesAreCoarserThanTheBox) {
    // A cell of 3 is a box of 0,0003 here. The range runs from 1,23 to 1,24, giving 0,01 / 0,0003
    // + 1 = 34,33, shown as 34.
    form.State.CellSize = 3;
    form.State.PriceDigits = 2;
    SetColumns({"1,24|4|x|1", "1,23|4|o|1"});
    Select(0, {});
    KeyDown();
    EXPECT_EQ(Panels()[5], "Строк: 34");
}

TEST_F(RangeStatisticsTest, LargeFiguresShowInExponentForm) {
    SetColumns({"123456789|2|x|1", "200000000|2|o|1"});
    Select(0, {});
    KeyDown();
    EXPECT_EQ(Panels()[2], "мин: 1,2345679E0008");
    EXPECT_EQ(Panels()[3], "макс: 2E0008");

    // A cell of 1 is a box of 0,0001, so the height is 10000 / 0,0001 + 1 = 100000001 rows,
    // shortened to 1E8.
    form.State.CellSize = 1;
    form.State.PriceDigits = 0;
    SetColumns({"0|1|x|1", "10000|1|x|1"});
    Select(0, {});
    KeyDown();
    EXPECT_EQ(Panels()[5], "Строк: 1E8");
}

// The price panel repeats the stored text; the range panels are formatted anew.
TEST_F(RangeStatisticsTest, SeparatorChangeShowsInTheRangePanelsOnly) {
    SetColumns(exampleColumns);
    form.FixFormatSettings(TFormatSettings{'.'});
    Select(1, {});
    KeyDown();
    EXPECT_EQ(Panels()[1], "цена: 1,2340");
    EXPECT_EQ(Panels()[2], "мин: 1.2340");
    EXPECT_EQ(Panels()[3], "макс: 1.2400");
}

TEST_F(RangeStatisticsTest, KeyPressUpdatesOnlyTheRange) {
    SetColumns(exampleColumns);
    Select(2, {2});
    char key = 'x';
    // Row 2 alone covers 1,2350 to 1,2380. The other four panels keep bare captions because no
    // KeyDown has run.
    form.List2KeyPress(form.List2, key);
    EXPECT_EQ(key, 'x');
    EXPECT_THAT(Panels(), ElementsAreArray({"столбец: ", "цена: ", "мин: 1,2350", "макс: 1,2380",
                                            "Столбцов: ", "Строк: "}));
}

// Quote lines of a seeded walk in units of 10^-decimals from startUnits, each bar moving up to 30
// units and reaching up to 11 beyond its open and close.
std::vector<std::string> WalkBars(int count, std::int64_t startUnits, int decimals,
                                  std::uint32_t seed) {
    // Advances the function's own copy of seed, so equal arguments give equal bars. The unsigned
    // product wraps at 2^32, and the shift drops the low bits, which repeat quickly in such a
    // generator.
    const auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<std::int64_t>((seed >> 8) % static_cast<std::uint32_t>(range));
    };
    const auto text = [decimals](std::int64_t units) {
        std::string digits = std::to_string(units);
        if (decimals == 0) {
            return digits;
        }
        // Pads to at least one digit before the point: 50 with 3 decimals becomes 0050, then
        // 0.050.
        digits.insert(0,
                      static_cast<std::size_t>(
                          std::max<int>(0, decimals + 1 - static_cast<int>(digits.size()))),
                      '0');
        return digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
    };
    std::vector<std::string> bars;
    std::int64_t price = startUnits;
    for (int i = 0; i < count; ++i) {
        const std::int64_t open = price;
        // The floor of 12 keeps low positive, as low lies at most 11 below the smaller of open and
        // close.
        const std::int64_t close = std::max<std::int64_t>(open + next(61) - 30, 12);
        const std::int64_t high = std::max(open, close) + next(12);
        const std::int64_t low = std::min(open, close) - next(12);
        bars.push_back("d,t," + text(open) + "," + text(high) + "," + text(low) + "," +
                       text(close) + "," + std::to_string(1 + next(500)));
        price = close;
    }
    return bars;
}

// A run shows the range of all its columns without reading every row back where the levels
// allow: it must be exactly what reading every row gives, on runs that take that way and on
// those that read the rows (one column, levels crossing 10^7, another decimal separator).
TEST_F(RangeStatisticsTest, RangeAfterARunIsWhatReadingEveryRowGives) {
    struct Case {
        std::int64_t startUnits;
        int decimals;
        const char* cellSize;
        const char* reversal;
        char separator;
    };
    // The 100000 cell dwarfs bars that move at most 30 units, which gives the single column;
    // 99999900 with 1 decimal starts at 9999990.0, just below 10^7.
    const Case cases[] = {
        {12000, 4, "10", "3", ','},     {12000, 4, "1", "1", '.'},    {145980, 5, "3", "2", ','},
        {1234567, 2, "5", "3", '.'},    {99999900, 1, "2", "1", ','}, {99999900, 0, "1", "1", '.'},
        {12000, 4, "100000", "3", ','}, {12000, 4, "7", "2", ';'},    {50, 3, "1", "1", '.'},
    };
    for (const Case& c : cases) {
        for (std::uint32_t seed = 1; seed <= 10; ++seed) {
            SCOPED_TRACE(::testing::Message()
                         << c.startUnits << " D" << c.decimals << " cell " << c.cellSize << " '"
                         << c.separator << "' seed " << seed);
            form.FixFormatSettings(TFormatSettings{c.separator});
            Load(WalkBars(400, c.startUnits, c.decimals, seed));
            form.eCellSize.SetText(c.cellSize);
            form.eRevers.SetText(c.reversal);
            form.process();
            ASSERT_THAT(messages, ::testing::IsEmpty());
            const std::vector<std::string> panels = Panels();
            const double lowest = form.State.RangeMin;
            const double highest = form.State.RangeMax;

            // An empty selection makes minmax take in every column.
            form.List2.ClearSelection();
            form.minmax();

            EXPECT_EQ(Panels(), panels);
            // The limits are compared as exact doubles too, since the panel texts are rounded and
            // could hide a small difference.
            EXPECT_EQ(form.State.RangeMin, lowest);
            EXPECT_EQ(form.State.RangeMax, highest);
        }
    }
}

} // namespace
} // namespace vorlix::testing
