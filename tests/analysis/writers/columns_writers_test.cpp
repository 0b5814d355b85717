// The csv and json texts of a column report, and the JSON string escaping under them.
#include "analysis/writers/columns_writers.h"
#include "analysis/writers/json_text.h"
#include "tests/analysis/worked_example_report.h"

#include <gtest/gtest.h>
#include <sstream>

namespace vorlix::testing {
namespace {

// The reports' column lists were printed with the comma: the texts for scripts must still carry
// points.
class ColumnsWritersTest : public ::testing::Test {
protected:
    // Takes the writer as a parameter so that the csv and json functions, which share the same
    // arguments, go through one helper. Each call has a stream of its own, so the result holds the
    // output of that call alone.
    template <typename Writer>
    static std::string Written(Writer write, const analysis::ColumnReport& report) {
        std::ostringstream out;
        write(out, report);
        return out.str();
    }
};

TEST_F(ColumnsWritersTest, CsvOfTheWorkedExample) {
    EXPECT_EQ(Written(analysis::WriteColumnsCsv, WorkedExampleReport()),
              "column,mark,boxes,high,low,first_line,last_line,first_date,last_date,avg_volume\n"
              "1,x,7,1.2070,1.2010,1,2,2005-01-03 10:00,2005-01-03 11:00,25.7\n"
              "2,o,5,1.2060,1.2020,3,4,2005-01-03 12:00,2005-01-03 13:00,27.0\n"
              "3,x,4,1.2060,1.2030,6,6,2005-01-03 15:00,2005-01-03 15:00,20.0\n");
}

// High and low keep their trailing zeros, as in the csv, while the box size is written in its
// short form, 0.001. The settings hold a comma format, and a comma inside a number would break the
// JSON, so this also checks that the format is not used here.
TEST_F(ColumnsWritersTest, JsonOfTheWorkedExample) {
    EXPECT_EQ(Written(analysis::WriteColumnsJson, WorkedExampleReport()),
              "{\n"
              "  \"settings\": {\"method\": \"vorlix\", \"cell\": 10, \"reversal\": 3, "
              "\"box_size\": 0.001, "
              "\"price_decimals\": 4, \"direction\": \"auto\", \"volume\": false, "
              "\"lines\": {\"first\": 1, \"last\": 6}},\n"
              "  \"columns\": [\n"
              "    {\"column\": 1, \"mark\": \"x\", \"boxes\": 7, \"high\": 1.2070, "
              "\"low\": 1.2010, \"first_line\": 1, \"last_line\": 2, "
              "\"first_date\": \"2005-01-03 10:00\", \"last_date\": \"2005-01-03 11:00\", "
              "\"avg_volume\": 25.7},\n"
              "    {\"column\": 2, \"mark\": \"o\", \"boxes\": 5, \"high\": 1.2060, "
              "\"low\": 1.2020, \"first_line\": 3, \"last_line\": 4, "
              "\"first_date\": \"2005-01-03 12:00\", \"last_date\": \"2005-01-03 13:00\", "
              "\"avg_volume\": 27.0},\n"
              "    {\"column\": 3, \"mark\": \"x\", \"boxes\": 4, \"high\": 1.2060, "
              "\"low\": 1.2030, \"first_line\": 6, \"last_line\": 6, "
              "\"first_date\": \"2005-01-03 15:00\", \"last_date\": \"2005-01-03 15:00\", "
              "\"avg_volume\": 20.0}\n"
              "  ]\n"
              "}\n");
}

TEST_F(ColumnsWritersTest, SettingsAsTheComputationUsedThem) {
    analysis::ColumnReport report;
    // Each value leads to a different text from the worked example: a manual direction starting
    // with 'o' is written as "down" instead of "auto", and a box of 0.00005 comes out as 5E-5, an
    // exponent form that JSON accepts. With no columns the list is an empty array.
    report.settings = ColumnSettings{.cellSize = 0.5,
                                     .boxSize = 0.00005,
                                     .reversal = 1,
                                     .priceDigits = 0,
                                     .manualDirection = true,
                                     .startMark = 'o',
                                     .showVolume = true,
                                     .firstLine = 3,
                                     .lastLine = 9,
                                     .format = TFormatSettings{','}};
    EXPECT_EQ(Written(analysis::WriteColumnsJson, report),
              "{\n"
              "  \"settings\": {\"method\": \"vorlix\", \"cell\": 0.5, \"reversal\": 1, "
              "\"box_size\": 5E-5, "
              "\"price_decimals\": 0, \"direction\": \"down\", \"volume\": true, "
              "\"lines\": {\"first\": 3, \"last\": 9}},\n"
              "  \"columns\": []\n"
              "}\n");
    // A default report has no settings at all, which is written as null rather than as an object
    // of zeros.
    EXPECT_EQ(Written(analysis::WriteColumnsJson, analysis::ColumnReport{}),
              "{\n  \"settings\": null,\n  \"columns\": []\n}\n");
    // The csv has no place for settings, so an empty report still gives the header row.
    EXPECT_EQ(Written(analysis::WriteColumnsCsv, analysis::ColumnReport{}),
              "column,mark,boxes,high,low,first_line,last_line,first_date,last_date,avg_volume\n");
}

TEST_F(ColumnsWritersTest, DatesAsTheyStandQuotedOrEscapedWhereTheFormatNeedsIt) {
    // The first line has an empty time field, so its stamp must come out as the date alone, with
    // no trailing space. The second holds a backslash and a tab, which matter to JSON but not to
    // csv.
    const std::vector<std::string> lines{"3 \"Jan\",,1.2000,1.2056,1.1995,1.2050,120",
                                         "2005\\01\t03,10:00,1.2050,1.2078,1.2040,1.2070,60"};
    analysis::ColumnReport report = WorkedExampleReport();
    report.columns.resize(1);
    report.stamps = StampsOfLines(lines);

    // Only the date with quotes is put in quotes, with the inner ones doubled; the backslash and
    // the tab pass through unchanged.
    EXPECT_EQ(Written(analysis::WriteColumnsCsv, report),
              "column,mark,boxes,high,low,first_line,last_line,first_date,last_date,avg_volume\n"
              "1,x,7,1.2070,1.2010,1,2,\"3 \"\"Jan\"\"\",2005\\01\t03 10:00,25.7\n");
    const std::string json = Written(analysis::WriteColumnsJson, report);
    // Looks for the two dates alone, since the rest of the object is covered by the worked
    // example; the full text is printed on failure.
    EXPECT_NE(json.find("\"first_date\": \"3 \\\"Jan\\\"\", "
                        "\"last_date\": \"2005\\\\01\\u000903 10:00\""),
              std::string::npos)
        << json;
}

// Control characters below 0x20, the quote and the backslash are escaped, while 0x7f may stand as
// it is. Invalid input is replaced byte by byte, not once per sequence: the three bytes of the
// surrogate give three replacements.
TEST(JsonString, EscapesWhatJsonForbidsAndKeepsValidUtf8) {
    const struct {
        std::string bytes;
        std::string json;
    } cases[] = {
        {"plain 2005.01.03", "\"plain 2005.01.03\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\x7f\""},
        {"объём €", "\"объём €\""},
        {"\xf0\x9f\x93\x88", "\"\xf0\x9f\x93\x88\""},
        // Windows-1251 "Янв", a lone continuation byte, a cut sequence, an overlong slash,
        // a surrogate: each stray byte becomes U+FFFD.
        {"\xdf\xed\xe2", "\"\\ufffd\\ufffd\\ufffd\""},
        {"\x80", "\"\\ufffd\""},
        {"\xd0", "\"\\ufffd\""},
        {"\xc0\xaf", "\"\\ufffd\\ufffd\""},
        {"\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        std::string out;
        // The function appends, so the string starts empty for each case; the surrounding quotes
        // are part of what it adds.
        analysis::AppendJsonString(out, c.bytes);
        EXPECT_EQ(out, c.json);
    }
}

} // namespace
} // namespace vorlix::testing
