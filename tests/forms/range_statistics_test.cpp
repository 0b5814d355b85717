#include "engine_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vorlix::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class RangeStatisticsTest : public EngineTest {
protected:
    // Columns as the builder leaves them: one column row and one detail row each.
    void SetColumns(const std::vector<std::string>& detailRows) {
        form.List2.Clear();
        form.list3.Clear();
        for (const std::string& row : detailRows) {
            form.List2.Add("column");
            form.list3.Add(row);
        }
    }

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

    const std::vector<std::string> exampleColumns{"1,2400|5|x|120", "1,2340|6|o|80",
                                                  "1,2380|4|x|95"};
};

TEST_F(RangeStatisticsTest, WorkedExamplePanels) {
    struct Case {
        int current;
        std::vector<int> selected;
        std::vector<std::string> panels;
    };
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
    form.List2.SetItemIndex(-1);

    Run([this] { KeyDown(); });

    EXPECT_THAT(messages, ElementsAre("List index out of bounds (-1)"));
    expected[0] = "столбец: 0";
    EXPECT_EQ(Panels(), expected);
}

TEST_F(RangeStatisticsTest, RowsAreRoundedWhenPricesAreCoarserThanTheBox) {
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
    SetDecimalSeparator('.');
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
    form.List2KeyPress(form.List2, key);
    EXPECT_EQ(key, 'x');
    EXPECT_THAT(Panels(), ElementsAreArray({"столбец: ", "цена: ", "мин: 1,2350", "макс: 1,2380",
                                            "Столбцов: ", "Строк: "}));
}

} // namespace
} // namespace vorlix::testing
