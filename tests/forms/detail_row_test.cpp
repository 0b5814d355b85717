#include "engine_fixture.h"
#include "forms/detail_row.h"
#include "runtime/float_text.h"
#include "runtime/int_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vorlix::testing {
namespace {

struct Fields {
    std::string level, boxes, mark, volume;
    bool operator==(const Fields&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Fields& f) {
        return out << f.level << " / " << f.boxes << " / " << f.mark << " / " << f.volume;
    }
};

Fields FieldsOf(const DetailRow& row) {
    return {std::string(row.level), std::string(row.boxes), std::string(row.mark),
            std::string(row.volume)};
}

using DetailRowTest = EngineTest;

// The rows the builder writes for the worked example, read back field by field and written
// again from the fields' values: the type that formats them is the type that parses them.
TEST_F(DetailRowTest, BuilderRowsOfTheWorkedExampleReadBackAndFormatAgain) {
    Load(kWorkedExampleBars);
    form.process();
    ASSERT_EQ(Rows(form.list3), kWorkedExampleDetails);

    const Fields expected[] = {
        {"1,2070", "7", "x", "25"}, {"1,2020", "5", "o", "27"}, {"1,2060", "4", "x", "20"}};
    for (int row = 0; row < form.list3.Count(); ++row) {
        SCOPED_TRACE(row);
        const DetailRow detail = DetailRow::Parse(form.list3.Line(row));
        EXPECT_EQ(FieldsOf(detail), expected[row]);
        std::string again;
        DetailRow::Append(again, StrToFloat(detail.level, form.FormatSettings()),
                          form.State.PriceDigits, StrToInt(detail.boxes), detail.mark.front(),
                          StrToInt(detail.volume), form.FormatSettings());
        EXPECT_EQ(again, form.list3.Line(row));
    }
}

TEST(DetailRowFormat, LevelPrintsAsPricesDoAndVolumeIsWhole) {
    struct Case {
        double level;
        int priceDigits;
        std::int64_t boxes;
        char mark;
        std::int64_t volume;
        const char* row;
    };
    const TFormatSettings comma{','};
    const Case cases[] = {
        {1.2345, 4, 3, 'o', 0, "1,2345|3|o|0"},
        {15343, 2, 12, 'x', 1374, "15343,00|12|x|1374"},
        {123456789, 0, 4'000'000'000, 'x', 9'000'000'000, "1,2345679E8|4000000000|x|9000000000"},
    };
    for (const Case& c : cases) {
        std::string row = "kept:";
        DetailRow::Append(row, c.level, c.priceDigits, c.boxes, c.mark, c.volume, comma);
        EXPECT_EQ(row, std::string("kept:") + c.row);
        const std::string expected = c.row;
        EXPECT_EQ(PriceText(c.level, c.priceDigits, comma), expected.substr(0, expected.find('|')));
    }
}

// A row short of fields leaves the missing ones empty; a longer one keeps the first four. The
// level alone reads as the parsed row's.
TEST(DetailRowParse, MissingFieldsAreEmptyAndExtraFieldsIgnored) {
    const std::pair<const char*, Fields> cases[] = {
        {"", {"", "", "", ""}},
        {"1,3", {"1,3", "", "", ""}},
        {"1,3|3|x", {"1,3", "3", "x", ""}},
        {"|||", {"", "", "", ""}},
        {"1,3|3|x|0|more|fields", {"1,3", "3", "x", "0"}},
    };
    for (const auto& [row, fields] : cases) {
        EXPECT_EQ(FieldsOf(DetailRow::Parse(row)), fields) << '"' << row << '"';
        EXPECT_EQ(DetailRow::Level(row), fields.level) << '"' << row << '"';
    }
}

} // namespace
} // namespace vorlix::testing
