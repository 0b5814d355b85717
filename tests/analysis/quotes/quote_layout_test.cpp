// How the first line of a quote file decides its layout: separator, header, field map, and the
// warning for a headerless line that does not look like the layout in force.
#include "analysis/quotes/quote_layout.h"

#include <gtest/gtest.h>

namespace vorlix::analysis {
namespace {

// Builds the expected map in FieldMap's member order. Fields count from 1 and 0 means the line has
// no such field: Map(1, 0, 0, 2, 3, 4, 5, 7) puts the date in field 1, the close in 5 and the
// volume in 7, passing over field 6.
FieldMap Map(int date, int time, int dateTime, int open, int high, int low, int close, int volume) {
    return FieldMap{date, time, dateTime, open, high, low, close, volume};
}

// A first line with the layout it must give when no fields are chosen by hand.
struct LayoutCase {
    const char* firstLine;
    char separator;
    bool header;
    FieldMap fields;
};

TEST(QuoteLayoutTest, FirstLinesGiveTheirLayouts) {
    // Where <TICKVOL> and <VOL> both appear, the volume comes from <VOL>, field 8; <TICKVOL>
    // serves only when it stands alone. The byte order mark is a separate literal because the d
    // and a of "date" would be taken as more hex digits of \xBF. In the line with decimal commas,
    // six semicolons outnumber four commas, so the prices stay whole.
    const LayoutCase cases[] = {
        {"2009.03.16,14:30,1.2874,1.2891,1.2866,1.2880,152", ',', false, WindowFieldMap()},
        {"Date,Time,Open,High,Low,Close,Volume", ',', true, WindowFieldMap()},
        {"Date,Open,High,Low,Close,Adj Close,Volume", ',', true, Map(1, 0, 0, 2, 3, 4, 5, 7)},
        {"\xEF\xBB\xBF"
         "date,open,high,low,close",
         ',', true, Map(1, 0, 0, 2, 3, 4, 5, 0)},
        {"<DATE>\t<TIME>\t<OPEN>\t<HIGH>\t<LOW>\t<CLOSE>\t<TICKVOL>\t<VOL>\t<SPREAD>", '\t', true,
         Map(1, 2, 0, 3, 4, 5, 6, 8)},
        {"<DATE>\t<OPEN>\t<HIGH>\t<LOW>\t<CLOSE>\t<TICKVOL>", '\t', true,
         Map(1, 0, 0, 2, 3, 4, 5, 6)},
        {"<TICKER>,<PER>,<DATE>,<TIME>,<OPEN>,<HIGH>,<LOW>,<CLOSE>,<VOL>", ',', true,
         Map(3, 4, 0, 5, 6, 7, 8, 9)},
        {"CLOSE;Date", ';', true, Map(2, 0, 0, 0, 0, 0, 1, 0)},
        {"Timestamp;Open;High;Low;Close;Volume", ';', true, Map(0, 0, 1, 2, 3, 4, 5, 6)},
        {"2019.01.01;17:02;1,14598;1,14599;1,14598;1,14598;0", ';', false, WindowFieldMap()},
        // More semicolons than tabs; a lone known name is no header.
        {"a\tb;c;d", ';', false, WindowFieldMap()},
        {"Close,x,y", ',', false, WindowFieldMap()},
        // A number among the names: data, not a header.
        {"Date,Time,1.25,High,Low,Close,Volume", ',', false, WindowFieldMap()},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.firstLine);
        const LayoutFinding finding = FindLayout(c.firstLine, std::nullopt);
        // The checks below dereference the layout, so a refused line has to stop the test here,
        // with its error printed.
        ASSERT_TRUE(finding.layout) << finding.error;
        EXPECT_EQ(finding.layout->separator, c.separator);
        EXPECT_EQ(finding.layout->header, c.header);
        EXPECT_EQ(finding.layout->fields, c.fields);
    }
}

TEST(QuoteLayoutTest, ChosenFieldsOverrideTheHeader) {
    // The header alone would give the date in field 1 and the close in field 5. The chosen map
    // must win as a whole, without being filled up from the names, while the line is still marked
    // as a header so that it is not read as data.
    const FieldMap chosen = Map(0, 0, 1, 0, 0, 0, 2, 0);
    const LayoutFinding finding = FindLayout("Date,Open,High,Low,Close,Volume", chosen);
    ASSERT_TRUE(finding.layout);
    EXPECT_TRUE(finding.layout->header);
    EXPECT_EQ(finding.layout->fields, chosen);
}

TEST(QuoteLayoutTest, HeadersThatCannotBeReadAreRefused) {
    // Names match without regard to case, and Volume and Vol stand for the same column, so either
    // pair is a duplicate. The error quotes the second spelling and gives both field numbers. The
    // other two lines are recognised as headers but name neither a close nor a high with its low.
    const std::pair<const char*, const char*> cases[] = {
        {"Date,Close,Open,close", "the header names 'close' twice, in fields 2 and 4"},
        {"Date,Volume,Vol,Close", "the header names 'Vol' twice, in fields 2 and 3"},
        {"Date,Open,High,Volume", "the header names no column to read prices from: a high needs "
                                  "a low beside it; --fields maps the columns by number"},
        {"Date,Time,Volume", "the header names no column to read prices from: no price to read: "
                             "a close, or a high and a low, is needed; --fields maps the columns "
                             "by number"},
    };
    for (const auto& [line, error] : cases) {
        const LayoutFinding finding = FindLayout(line, std::nullopt);
        EXPECT_FALSE(finding.layout) << line;
        EXPECT_EQ(finding.error, error);
    }
}

TEST(QuoteLayoutTest, HeaderOfThousandsOfEmptyNamesIsNoHeader) {
    // 5000 commas separate 5001 empty fields, and empty names do not count towards a header.
    std::string line(5000, ',');
    const LayoutFinding empty = FindLayout(line, std::nullopt);
    ASSERT_TRUE(empty.layout);
    EXPECT_FALSE(empty.layout->header);
    // The text goes on in the last empty field, so date becomes field 5001 and close 5002. Two
    // known names are enough for a header, however many empty ones stand before them.
    line += "date,close";
    const LayoutFinding named = FindLayout(line, std::nullopt);
    ASSERT_TRUE(named.layout);
    EXPECT_TRUE(named.layout->header);
    EXPECT_EQ(named.layout->fields, Map(5001, 0, 0, 0, 0, 0, 5002, 0));
}

TEST(QuoteLayoutTest, SuspiciousFirstLinesAreWarnedOf) {
    // The shared end of the warnings: the window's fields, which are in force because these lines
    // have no header.
    const std::string fieldsRead =
        "; the fields read are date=1,time=2,open=3,high=4,low=5,close=6,volume=7, and --fields "
        "maps others";
    // A warning names one field. The line with 5 fields lacks both the close in 6 and the volume
    // in 7, and the message gives the highest field read, 7. A volume has to be a whole number, so
    // 99.5 is reported although it would pass as a price.
    const std::pair<const char*, std::string> cases[] = {
        {"2024-01-02,187.15,188.44,183.89,185.64,185.40,82488700",
         "field 2 is '187.15' where a time (HH:MM, HH:MM:SS or HHMMSS) was expected" + fieldsRead},
        {"2019.02.15,14:00,1.12525,1.12851,1.12514",
         "the line has 5 fields but field 7 is read" + fieldsRead},
        {"EURUSD,14:00,1.12525,1.12851,1.12514,1.12686,9915",
         "field 1 is 'EURUSD' where a date was expected" + fieldsRead},
        {"2019.02.15,14:00,1.12525,n/a,1.12514,1.12686,9915",
         "field 4 is 'n/a' where a price was expected" + fieldsRead},
        {"2019.02.15,14:00,1.12525,1.12851,1.12514,1.12686,99.5",
         "field 7 is '99.5' where a volume was expected" + fieldsRead},
        // Lines of the window's layout, in the forms a date and time may take.
        {"2019.02.15,14:00,1.12525,1.12851,1.12514,1.12686,9915", ""},
        {"15.02.2019,140000,1.12525,1.12851,1.12514,1.12686,9915", ""},
        {"02/15/2019,14:00:30,1.12525,1.12851,1.12514,1.12686,9915", ""},
        {"\xEF\xBB\xBF"
         "20190215,14:00,1.12525,1.12851,1.12514,1.12686,9915",
         ""},
    };
    for (const auto& [line, warning] : cases) {
        const LayoutFinding finding = FindLayout(line, std::nullopt);
        // A suspicious line still gets a layout; the warning comes along with it and does not turn
        // it into a refusal.
        ASSERT_TRUE(finding.layout) << line;
        EXPECT_EQ(finding.warning, warning) << line;
    }
}

TEST(QuoteLayoutTest, BarFieldsFollowTheLayout) {
    const LayoutFinding finding = FindLayout("<DATE>;<OPEN>;<HIGH>;<LOW>;<CLOSE>", std::nullopt);
    ASSERT_TRUE(finding.layout);
    const QuoteFields bar = finding.layout->BarFields();
    EXPECT_EQ(bar.separator, ';');
    EXPECT_EQ(bar.open, 2);
    EXPECT_EQ(bar.high, 3);
    EXPECT_EQ(bar.low, 4);
    EXPECT_EQ(bar.close, 5);
    // The header has no volume column, which the bar fields pass on as 0.
    EXPECT_EQ(bar.volume, 0);
    // The header takes the first line, so the data starts one line later.
    EXPECT_EQ(bar.firstDataLine, 1);
    // A layout nobody has changed must yield the window's own bar fields.
    EXPECT_TRUE(QuoteLayout{}.BarFields().IsWindowLayout());
}

TEST(QuoteLayoutTest, StampsComeFromTheMappedFields) {
    QuoteLayout layout;
    layout.separator = ';';
    // Field 2 holds date and time together, so the separate date and time fields are 0. Field 1,
    // the X, is mapped to nothing and must be ignored.
    layout.fields = Map(0, 0, 2, 3, 4, 5, 6, 0);
    const StampTexts stamp = StampOfLine(layout, "X;2019-01-01T17:02;1;2;0;1");
    // The combined field comes back uncut as the date text, with the time text empty. Splitting it
    // at the T is left to the reading of the time below.
    EXPECT_EQ(stamp.date, "2019-01-01T17:02");
    EXPECT_EQ(stamp.time, "");
    BarTime time;
    // The date starts with its year, so it can be read with the date order unstated. The time is
    // used only after this succeeds.
    ASSERT_EQ(ReadLineTime(layout, "X;2019-01-01T17:02;1;2;0;1", DateOrder::Unstated, time),
              TimeReading::Read);
    std::string iso;
    AppendIsoTime(iso, time);
    EXPECT_EQ(iso, "2019-01-01 17:02");
}

} // namespace
} // namespace vorlix::analysis
