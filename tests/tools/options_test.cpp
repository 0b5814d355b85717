/*
 * Checks how the words of a command line become a command, a set of options and, when something is
 * wrong, one exact message. Each test passes its words to ParseArguments, directly or through
 * Parse, and reads the ParsedCommand that comes back. The first tests take valid command lines and
 * look at single options, at how words are split into options, values and files, and at which
 * command results. A table then pairs wrong command lines with their messages, and a last one
 * follows the box from --box or --cell to the form each method uses.
 */
#include "tools/vorlix_table/options.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace vorlix::table {
namespace {

// Gives the words a vector of their own, so that a test can write them as a braced list. The views
// refer to string literals and stay valid after the call.
ParsedCommand Parse(std::vector<std::string_view> arguments) {
    return ParseArguments(arguments);
}

TEST(VorlixTableOptions, DefaultsAreTheMainWindowsDesignedValues) {
    const ParsedCommand parsed = Parse({"quotes.csv"});
    ASSERT_EQ(parsed.command, Command::Run);
    EXPECT_EQ(parsed.options.file, "quotes.csv");
    // Cell and reversal are kept as the text typed, so their defaults are texts too.
    EXPECT_EQ(parsed.options.cell, "10");
    EXPECT_EQ(parsed.options.reversal, "3");
    // Options without a default stay empty instead of holding a stand-by value, so later code can
    // tell "not given" from any value a user could type.
    EXPECT_FALSE(parsed.options.point);
    EXPECT_EQ(parsed.options.direction, Direction::Auto);
    EXPECT_FALSE(parsed.options.volume);
    EXPECT_FALSE(parsed.options.lines);
    EXPECT_FALSE(parsed.options.decimalSeparator);
    EXPECT_FALSE(parsed.options.chart);
}

// Runs the same options twice, once as --name=value in one word and once as two words, and expects
// the same result from both.
TEST(VorlixTableOptions, EveryOptionInBothSpellings) {
    for (const bool joined : {false, true}) {
        SCOPED_TRACE(joined);
        std::vector<std::string> words;
        for (const auto& [name, value] :
             std::vector<std::pair<std::string, std::string>>{{"--cell", "5,5"},
                                                              {"--reversal", "-2"},
                                                              {"--point", "0,01"},
                                                              {"--direction", "down"},
                                                              {"--lines", "2:40"},
                                                              {"--decimal-separator", ","}}) {
            if (joined) {
                words.push_back(name + "=" + value);
            } else {
                words.push_back(name);
                words.push_back(value);
            }
        }
        // Position 2 is a gap between options in both spellings: after --cell and its value when
        // they are two words, after --cell=5,5 and --reversal=-2 when they are joined. At position
        // 1 the split form would take --volume as the value of --cell.
        words.insert(words.begin() + 2, "--volume");
        words.push_back("--chart");
        words.push_back("q.csv");
        // The views are made after the last word is added. Growing the vector can move its
        // strings, which would leave earlier views pointing at freed memory.
        const std::vector<std::string_view> arguments(words.begin(), words.end());

        const ParsedCommand parsed = ParseArguments(arguments);

        ASSERT_EQ(parsed.command, Command::Run) << parsed.error;
        const TableOptions& options = parsed.options;
        EXPECT_EQ(options.cell, "5,5");
        // Option values are taken as they are, a leading minus included: the fields judge them.
        EXPECT_EQ(options.reversal, "-2");
        EXPECT_EQ(options.point, "0,01");
        EXPECT_EQ(options.direction, Direction::Down);
        EXPECT_TRUE(options.volume);
        ASSERT_TRUE(options.lines);
        EXPECT_EQ(options.lines->first, 2);
        EXPECT_EQ(options.lines->last, 40);
        EXPECT_EQ(options.decimalSeparator, ',');
        EXPECT_TRUE(options.chart);
        EXPECT_EQ(options.file, "q.csv");
    }
}

TEST(VorlixTableOptions, ScanTakesManyFilesInTheirOrder) {
    // Files stand before, between and after the options here, and --jobs takes the 3 as its value,
    // so only the two names remain as files. They keep the order typed, b before a, and are not
    // sorted.
    const ParsedCommand parsed = Parse({"b.csv", "--scan", "--jobs", "3", "a.csv", "--cell=5"});
    ASSERT_EQ(parsed.command, Command::Run);
    EXPECT_TRUE(parsed.options.scan);
    EXPECT_EQ(parsed.options.jobs, 3u);
    EXPECT_EQ(parsed.options.cell, "5");
    EXPECT_EQ(parsed.options.files, (std::vector<std::string>{"b.csv", "a.csv"}));

    const ParsedCommand breadth =
        Parse({"--breadth", "--format=csv", "--svg", "b.svg", "--jobs=2", "a.csv", "b.csv"});
    ASSERT_EQ(breadth.command, Command::Run) << breadth.error;
    EXPECT_TRUE(breadth.options.breadth);
    EXPECT_EQ(breadth.options.files, (std::vector<std::string>{"a.csv", "b.csv"}));

    // The ratio is charted by the close method on the box given; a scan keeps its own method
    // and charts the ratio on its cell's box.
    const ParsedCommand ratio = Parse({"--relative-strength", "i.csv", "--box", "0.5", "a.csv"});
    ASSERT_EQ(ratio.command, Command::Run) << ratio.error;
    EXPECT_EQ(ratio.options.method, ColumnMethod::Close);
    EXPECT_EQ(ratio.options.ratioBox, "0.5");
    EXPECT_EQ(ratio.options.ratioScale.kind, analysis::ScaleKind::Fixed);
    // With no box given, the ratio is charted on a scale of one percent, not on the default cell.
    const ParsedCommand byDefault = Parse({"--relative-strength", "i.csv", "a.csv"});
    ASSERT_EQ(byDefault.command, Command::Run) << byDefault.error;
    EXPECT_EQ(byDefault.options.ratioScale.Name(), "percent:1");
    const ParsedCommand scanRatio =
        Parse({"--scan", "--relative-strength", "i.csv", "--cell", "20", "a.csv", "b.csv"});
    ASSERT_EQ(scanRatio.command, Command::Run) << scanRatio.error;
    // Unlike a single ratio chart, which switches to the close method, a scan stays with the
    // default method. The cell still sizes the ratio's box: 20 points of 0.0001 make 0.002.
    EXPECT_EQ(scanRatio.options.method, ColumnMethod::Vorlix);
    EXPECT_EQ(scanRatio.options.ratioBox, "0.002");

    const ParsedCommand watch = Parse({"--scan", "--since", "2024-03-01 09:30", "a.csv"});
    ASSERT_EQ(watch.command, Command::Run) << watch.error;
    ASSERT_TRUE(watch.options.since);
    // The time is compared by its key with the same text parsed directly, so the test does not
    // depend on how a key is made up.
    EXPECT_EQ(watch.options.since->Key(), analysis::ParseTimeLimit("2024-03-01 09:30")->Key());
}

TEST(VorlixTableOptions, OutputsAndStandardInput) {
    const ParsedCommand parsed =
        Parse({"--format", "json", "--svg=chart.svg", "--columns", "11:20", "-"});
    ASSERT_EQ(parsed.command, Command::Run) << parsed.error;
    EXPECT_EQ(parsed.options.format, OutputFormat::Json);
    EXPECT_EQ(parsed.options.svg, "chart.svg");
    ASSERT_TRUE(parsed.options.columns);
    EXPECT_EQ(parsed.options.columns->first, 11);
    EXPECT_EQ(parsed.options.columns->last, 20);
    // A lone dash counts as the file, although other words that start with a dash are read as
    // options.
    EXPECT_EQ(parsed.options.file, "-");
    EXPECT_EQ(Parse({"--format=csv", "q.csv"}).options.format, OutputFormat::Csv);
    // An option given twice is no error; the later value replaces the earlier one.
    EXPECT_EQ(Parse({"--format=csv", "--format=table", "q.csv"}).options.format,
              OutputFormat::Table);
}

// Words are judged from left to right, so an unknown option ahead of --help is still a usage
// error. A valid option ahead of --version does not get in its way, and neither command asks for a
// file.
TEST(VorlixTableOptions, HelpAndVersionWinOverEverythingElse) {
    EXPECT_EQ(Parse({"--bogus", "--help"}).command, Command::UsageError);
    EXPECT_EQ(Parse({"--help"}).command, Command::Help);
    EXPECT_EQ(Parse({"--chart", "--version"}).command, Command::Version);
}

TEST(VorlixTableOptions, DoubleDashEndsTheOptions) {
    // The file is named --chart here. After the double dash it is taken as a name, and the chart
    // option stays off.
    const ParsedCommand parsed = Parse({"--", "--chart"});
    ASSERT_EQ(parsed.command, Command::Run);
    EXPECT_EQ(parsed.options.file, "--chart");
    EXPECT_FALSE(parsed.options.chart);

    const ParsedCommand scan = Parse({"--scan", "a.csv", "--", "-b.csv", "--help", "--"});
    ASSERT_EQ(scan.command, Command::Run) << scan.error;
    // The first double dash ends the options and is dropped. Everything after it is a file, even
    // --help and a second double dash, while a.csv from before it stays first in the list.
    EXPECT_EQ(scan.options.files, (std::vector<std::string>{"a.csv", "-b.csv", "--help", "--"}));
}

// An option's value is taken as it stands, even where it looks like an option or is empty.
TEST(VorlixTableOptions, ValuesThatLookLikeOptions) {
    // The double dash is the value of --point here and so does not end the options: --cell= after
    // it is still read, as an empty text. In the same way --reversal takes --chart as its value,
    // which leaves q as the file.
    const ParsedCommand parsed = Parse({"--point", "--", "--cell=", "--reversal", "--chart", "q"});
    ASSERT_EQ(parsed.command, Command::Run) << parsed.error;
    EXPECT_EQ(parsed.options.point, "--");
    EXPECT_EQ(parsed.options.cell, "");
    EXPECT_EQ(parsed.options.reversal, "--chart");
    EXPECT_FALSE(parsed.options.chart);
    EXPECT_EQ(parsed.options.file, "q");
    // The word is split at its first equals sign; later ones belong to the value.
    EXPECT_EQ(Parse({"--cell=a=b", "q"}).options.cell, "a=b");
}

TEST(VorlixTableOptions, UsageErrorsNameWhatIsWrong) {
    // The messages are compared in full, so a change of wording in the parser has to be made here
    // too. Many rows are one step from a valid command line, which shows the limit being checked:
    // a cell of 0.000001 points gives a box of 0.0000000001, ten decimals where nine are allowed.
    const struct {
        // Options without a value, such as --volume and --chart, are unknown as soon as an equals
        // sign follows, even with nothing after it. Most rows end with a file name, so that a
        // missing file is not what gets reported.
        std::vector<std::string_view> arguments;
        std::string error;
    } cases[] = {
        {{}, "no FILE given"},
        {{"--chart"}, "no FILE given"},
        {{"a.csv", "b.csv"},
         "only one FILE, got 'a.csv' and 'b.csv'; --scan and --breadth take many"},
        {{"--colour", "a.csv"}, "unknown option '--colour'"},
        {{"-c", "a.csv"}, "unknown option '-c'"},
        {{"-h", "a.csv"}, "unknown option '-h'"},
        {{"-3", "a.csv"}, "unknown option '-3'"},
        {{"---cell", "3", "a.csv"}, "unknown option '---cell'"},
        {{"--volume=1", "a.csv"}, "unknown option '--volume=1'"},
        {{"--chart=", "a.csv"}, "unknown option '--chart='"},
        // The first thing wrong is the one reported.
        {{"--colour", "--jobs", "0", "a.csv"}, "unknown option '--colour'"},
        {{"--scan", "--jobs", "0", "--colour", "a.csv"},
         "--jobs takes a number from 1 to 1024, not '0'"},
        {{"a.csv", "--cell"}, "--cell needs a value"},
        {{"--direction", "sideways", "a.csv"},
         "--direction takes auto, up or down, not 'sideways'"},
        {{"--lines", "3", "a.csv"}, "--lines takes FIRST:LAST with 1 <= FIRST <= LAST, not '3'"},
        {{"--decimal-separator", "", "a.csv"},
         "--decimal-separator takes one printable character other than a digit, not ''"},
        {{"--decimal-separator=..", "a.csv"},
         "--decimal-separator takes one printable character other than a digit, not '..'"},
        {{"--decimal-separator=5", "a.csv"},
         "--decimal-separator takes one printable character other than a digit, not '5'"},
        {{"--scan"}, "no FILE given"},
        {{"--jobs", "2", "a.csv"}, "--jobs goes with --scan or --breadth"},
        {{"--scan", "--breadth", "a.csv"},
         "--scan and --breadth compute many files in two different ways; give one of them"},
        {{"--breadth", "--signals", "a.csv", "b.csv"},
         "--breadth prints the bullish percent; it takes no --chart or --signals"},
        {{"--relative-strength", "i.csv", "--method=textbook", "a.csv"},
         "--relative-strength charts the ratio of closes by --method close"},
        {{"--relative-strength", "i.csv", "--breadth", "a.csv"},
         "--relative-strength takes no --breadth or --chart"},
        {{"--relative-strength=", "a.csv"}, "--relative-strength needs a file name"},
        {{"--breadth", "--method=close", "--scale=atr:5", "a.csv"},
         "--scale atr:5 sizes the box from the whole file, so a day's chart would see later "
         "days; --breadth and --relative-strength take another scale"},
        {{"--breadth", "--since", "2024-03-01", "a.csv"},
         "--since chooses the signals --scan prints; give --scan too"},
        {{"--scan", "--jobs", "0", "a.csv"}, "--jobs takes a number from 1 to 1024, not '0'"},
        {{"--scan", "--jobs=x", "a.csv"}, "--jobs takes a number from 1 to 1024, not 'x'"},
        {{"--scan", "--signals", "a.csv", "b.csv"},
         "--scan prints one line per file; it takes no --chart, --signals, --svg or --format"},
        {{"--scan", "--format=csv", "a.csv", "b.csv"},
         "--scan prints one line per file; it takes no --chart, --signals, --svg or --format"},
        {{"--since", "2024-03-01", "a.csv"},
         "--since chooses the signals --scan prints; give --scan too"},
        {{"--scan", "--since", "01/03/2024", "a.csv"},
         "--since takes a date YYYY-MM-DD, optionally with a time 'YYYY-MM-DD HH:MM', not "
         "'01/03/2024'"},
        {{"--format", "xml", "a.csv"}, "--format takes table, csv or json, not 'xml'"},
        {{"--format=csv", "--chart", "a.csv"}, "--chart goes with the table format only"},
        {{"--svg=", "a.csv"}, "--svg needs a file name"},
        {{"--columns", "5:4", "--svg", "c.svg", "a.csv"},
         "--columns takes FIRST:LAST with 1 <= FIRST <= LAST, not '5:4'"},
        {{"--columns", "1:4", "a.csv"}, "--columns chooses what --svg draws; give --svg FILE too"},
        {{"--method", "renko", "a.csv"}, "--method takes vorlix, textbook or close, not 'renko'"},
        {{"--method=textbook", "--direction=up", "a.csv"},
         "--direction belongs to --method vorlix; the textbook methods find the direction of the "
         "first column themselves"},
        {{"--method=close", "--reversal=0", "a.csv"},
         "--reversal takes a whole number of boxes, at least 1, with --method close, not '0'"},
        {{"--method=textbook", "--reversal=-2", "a.csv"},
         "--reversal takes a whole number of boxes, at least 1, with --method textbook, not '-2'"},
        {{"--box=0.5", "--cell=5", "a.csv"},
         "--box and --cell both give the box; give one of them"},
        {{"--box=0", "a.csv"},
         "--box takes a price above 0, digits with at most one point and 9 decimals, not '0'"},
        {{"--method=textbook", "--box=1,5", "a.csv"},
         "--box takes a price above 0, digits with at most one point and 9 decimals, not '1,5'"},
        {{"--scale=traditional", "a.csv"},
         "--scale traditional belongs to the textbook methods; --method vorlix keeps the fixed "
         "box"},
        {{"--method=textbook", "--scale=traditional", "--box=2", "a.csv"},
         "--scale traditional sets the box itself; leave out --box and --cell"},
        {{"--method=close", "--scale=log", "a.csv"},
         "--scale takes fixed, traditional, percent:P with P above 0 or atr:N with N from 1 to "
         "10000, not 'log'"},
        {{"--method=textbook", "--cell=0.000001", "a.csv"},
         "--cell takes a number of points above 0 whose box of 0.0001 each has at most 9 "
         "decimals, digits with at most one point, not '0.000001'"},
    };
    for (const auto& c : cases) {
        const ParsedCommand parsed = ParseArguments(c.arguments);
        // The expected message is printed with a wrong command, because the rows have no name that
        // would tell which of them failed.
        EXPECT_EQ(parsed.command, Command::UsageError) << c.error;
        EXPECT_EQ(parsed.error, c.error);
    }
}

// The box in price units, exact on the decimal text: the textbook methods keep it, the window's
// method takes it as its cell of 0.0001 a point.
TEST(VorlixTableOptions, BoxForEachMethod) {
    const struct {
        std::vector<std::string_view> arguments;
        // This is the box for the textbook and close methods; it stays empty for the default
        // method, which is given its size through the cell. Trailing zeros are dropped, so 0.0500
        // is expected as 0.05.
        std::optional<std::string> box;
        // For the default method --box is divided by 0.0001: 0.25 becomes 2500, 0.00005 becomes
        // 0.5 and 100 becomes 1000000. The other way round, a cell of 2.5 gives the textbook
        // method a box of 0.00025, and the default cell of 10 gives close 0.001. A box given to
        // the textbook method leaves the cell at its default.
        std::string cell;
    } cases[] = {
        {{"a.csv"}, std::nullopt, "10"},
        {{"--box", "0.25", "a.csv"}, std::nullopt, "2500"},
        {{"--box", "0.00005", "a.csv"}, std::nullopt, "0.5"},
        {{"--box", "100", "a.csv"}, std::nullopt, "1000000"},
        {{"--method", "textbook", "--box", "0.0500", "a.csv"}, "0.05", "10"},
        {{"--method", "close", "a.csv"}, "0.001", "10"},
        {{"--method", "textbook", "--cell", "2.5", "a.csv"}, "0.00025", "2.5"},
    };
    for (const auto& c : cases) {
        const ParsedCommand parsed = ParseArguments(c.arguments);
        ASSERT_EQ(parsed.command, Command::Run) << parsed.error;
        // Both are compared as text, so a result with the same value but other digits, such as
        // 0.050 or a rounding tail from floating point, fails here.
        EXPECT_EQ(parsed.options.box, c.box);
        EXPECT_EQ(parsed.options.cell, c.cell);
    }
}

} // namespace
} // namespace vorlix::table
