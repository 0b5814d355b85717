// The streamed build against the file computation vorlix-table runs, and its following of a file
// that grows, shrinks or is rewritten.
#include "analysis/signals/signals.h"
#include "analysis/stream/column_stream.h"
#include "analysis/writers/columns_writers.h"
#include "analysis/writers/signal_writers.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_dir.h"
#include "tools/settings_options/settings_options.h"
#include "tools/vorlix_table/file_computation.h"
#include "tools/vorlix_table/options.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string_view>
#include <vector>

namespace vorlix::testing {
namespace {

// Holds a ColumnStream to two references: the FileComputation of the same options, and a second
// stream built afresh on the file as it stands. Reports and signals are flattened to text first,
// so one string comparison covers settings, columns and levels together. A typical test writes the
// first lines of a sample into a TempDir, calls Build, changes the file with Append or dir.Write,
// then calls Extend and checks both the StreamChange it returns and the report. Streamed reads the
// file at the moment it is called, so the expected text has to be taken after the change under
// test and before the next one.
const std::string kData = VORLIX_TEST_DATA;
// The directory and the name are joined with nothing between them, so VORLIX_TEST_DATA has to end
// in its own separator. The tests count on this sample having 400 lines that end in CR LF.
const std::string kMinutes = kData + "EURUSD_M1_2022_jeremidaneau_crlf_first400.csv";
const std::string kHours = kData + "EURUSD_H1_2019_tapy_with_header_first300.csv";

// The file goes last, after the options, as on a command line. The arguments are views, so the
// texts behind them, the file name included, have to live until ParseArguments returns. A parse
// error marks the test as failed but does not stop it.
table::TableOptions OptionsOf(std::vector<std::string_view> arguments, const std::string& file) {
    arguments.push_back(file);
    const table::ParsedCommand parsed = table::ParseArguments(arguments);
    EXPECT_EQ(parsed.error, "");
    return parsed.options;
}

// Everything the writers show of a report, and what its columns hold besides.
std::string ReportText(const analysis::ColumnReport& report) {
    std::ostringstream text;
    // A stream that could not open its file has a report without settings. It gets a fixed text
    // here, before the writers are handed a report that has none.
    if (!report.settings) {
        return "no report";
    }
    analysis::WriteColumnsCsv(text, report);
    analysis::WriteColumnsJson(text, report);
    for (const analysis::ReportColumn& column : report.columns) {
        text << column.firstFill << ' ' << column.fillCount << ' ' << column.volume << '\n';
    }
    for (const analysis::ColumnLevels& levels : report.levels) {
        text << levels.top << ' ' << levels.bottom << '\n';
    }
    return text.str();
}

// The stream takes its settings from the same parsed options as the file computation, so both
// sides of a comparison start from one command line.
analysis::StreamSettings StreamOf(const table::TableOptions& options) {
    return options::StreamSettingsOf(options);
}

// The result of Build is left unchecked: a build that found no file gives "no report", which then
// differs from the text it is compared with.
std::string Streamed(const table::TableOptions& options, const std::string& file) {
    analysis::ColumnStream stream(file, StreamOf(options));
    stream.Build();
    return ReportText(stream.Report());
}

// Its first lines, each ended by its own break.
std::string Lines(const std::string& text, std::size_t count) {
    // `end` stays just past the last break found. With "a\nb\nc" and a count of 2 it goes 0, 2, 4
    // and the result is "a\nb\n". With a count of 3 no third break is found, `end` becomes npos
    // and substr gives the whole text, the unended line included. A count of 0 gives an empty
    // string.
    std::size_t end = 0;
    for (std::size_t line = 0; line < count && end != std::string::npos; ++line) {
        end = text.find('\n', end);
        end = end == std::string::npos ? end : end + 1;
    }
    return text.substr(0, end);
}

// Its lines after the first `from` up to and including line `to`.
std::string LinesBetween(const std::string& text, std::size_t from, std::size_t to) {
    const std::size_t start = Lines(text, from).size();
    return text.substr(start, Lines(text, to).size() - start);
}

void Append(const std::string& file, std::string_view bytes) {
    // Binary mode keeps CR and LF as the exact bytes given, which the tests of half-written lines
    // depend on. The stream closes on return, so the bytes are in the file before the caller's
    // next Extend.
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The atr and percent scales are sized by the whole range, so an append makes the stream rebuild;
// the other entries can be extended. A new scale of the first kind also has to be recognised by
// the prefix check in the append test.
const std::vector<std::vector<std::string_view>> kSettings = {
    {"--cell", "2"},
    {"--cell", "1", "--reversal", "1", "--volume"},
    {"--cell", "3", "--direction", "down", "--point", "0.001"},
    {"--method", "textbook", "--box", "0.0002"},
    {"--method", "textbook", "--scale", "traditional"},
    {"--method", "textbook", "--scale", "percent:0.05"},
    {"--method", "textbook", "--scale", "atr:14", "--reversal", "1"},
    {"--method", "close", "--box", "0.0001", "--reversal", "2"},
    {"--method", "close", "--scale", "atr:5"},
};

// One input of the comparison: `name` labels the trace and picks out the unreadable case, and
// `selection` holds the range options added after each entry of kSettings.
struct FileCase {
    std::string name;
    std::string file;
    std::vector<std::string_view> selection;
};

TEST(ColumnStreamTest, GivesTheReportOfTheFileComputationForEveryMethodAndScale) {
    TempDir dir;
    const std::string minutes = FileText(kMinutes);
    std::string unreadable = Lines(minutes, 150) +
                             "2022.08.15,12:36,1.0242,1.0245,1.0241,1.0242,7x\r\n" +
                             minutes.substr(Lines(minutes, 150).size());
    const std::vector<FileCase> files = {
        {"plain", kMinutes, {}},
        {"gzip", kMinutes + ".gz", {}},
        {"header", kHours, {}},
        {"lines", kMinutes, {"--lines", "37:311"}},
        {"lines over the header", kHours, {"--lines", "1:120"}},
        {"dates", kHours, {"--from", "2019-02-20", "--to", "2019-03-01 12:00"}},
        {"no break at the end",
         dir.Write("unended.csv", minutes.substr(0, minutes.size() - 2)),
         {}},
        {"unreadable line", dir.Write("unreadable.csv", unreadable), {}},
    };
    for (const FileCase& file : files) {
        // The arguments are taken by value because the file's selection is appended to them; a
        // reference would not allow it on the constant list.
        for (std::vector<std::string_view> arguments : kSettings) {
            arguments.insert(arguments.end(), file.selection.begin(), file.selection.end());
            std::string said = file.name;
            for (const std::string_view argument : arguments) {
                said += ' ';
                said += argument;
            }
            SCOPED_TRACE(said);
            const table::TableOptions options = OptionsOf(arguments, file.file);
            table::FileComputation computation(options, file.file, true);
            const bool computed = computation.Run();
            analysis::ColumnStream stream(file.file, StreamOf(options));
            EXPECT_EQ(stream.Build(), computed);
            if (file.name == "unreadable line") {
                EXPECT_EQ(stream.Message().rfind(file.file + ":151: ", 0), 0u) << stream.Message();
                // After a failure the computation's range still runs to the file's end: the
                // columns and fills are compared, not the settings.
                EXPECT_EQ(stream.Report().columns.size(), computation.Report().columns.size());
                EXPECT_EQ(stream.Report().fills.size(), computation.Report().fills.size());
                continue;
            }
            EXPECT_EQ(stream.Message(), "");
            EXPECT_EQ(ReportText(stream.Report()), ReportText(computation.Report()));
        }
    }
}

TEST(ColumnStreamTest, ExtendAfterAnAppendEqualsABuildOfTheGrownFile) {
    TempDir dir;
    const std::string minutes = FileText(kMinutes);
    for (const std::vector<std::string_view>& arguments : kSettings) {
        std::string said;
        for (const std::string_view argument : arguments) {
            said += ' ';
            said += argument;
        }
        SCOPED_TRACE(said);
        const std::string file = dir.Write("growing.csv", Lines(minutes, 120));
        const table::TableOptions options = OptionsOf(arguments, file);
        analysis::ColumnStream stream(file, StreamOf(options));
        ASSERT_TRUE(stream.Build()) << stream.Message();
        Append(file, LinesBetween(minutes, 120, 260));
        // A scale sized by the whole range is computed again from the start.
        const bool whole = std::any_of(arguments.begin(), arguments.end(), [](std::string_view a) {
            return a.starts_with("atr:") || a.starts_with("percent:");
        });
        EXPECT_EQ(stream.Extend(),
                  whole ? analysis::StreamChange::Rebuilt : analysis::StreamChange::Extended);
        EXPECT_EQ(ReportText(stream.Report()), Streamed(options, file));
        Append(file, minutes.substr(Lines(minutes, 260).size()));
        stream.Extend();
        EXPECT_EQ(stream.Message(), "");
        EXPECT_EQ(ReportText(stream.Report()), Streamed(options, file));
        // With no new bytes the answer is None even for the scales that are rebuilt after an
        // append.
        EXPECT_EQ(stream.Extend(), analysis::StreamChange::None);
    }
}

// Everything a search for signals found: the signals as written, the trend lines and the trend.
std::string SignalsText(const analysis::ColumnReport& report, const analysis::ChartSignals& found) {
    std::ostringstream text;
    analysis::WriteSignalsJson(text, report, found);
    // The optional horizontal is written as -1 when absent, so a signal that lost or gained one
    // changes the text. Signals and lines are written in the order found, so a different order
    // fails the comparison too.
    for (const analysis::Signal& signal : found.signals) {
        text << signal.horizontal.value_or(-1) << ' ';
    }
    for (const analysis::TrendLine& line : found.lines) {
        text << '\n'
             << line.bullish << ' ' << line.firstColumn << ' ' << line.lastColumn << ' '
             << line.firstBox << ' ' << line.broken;
    }
    text << '\n' << static_cast<int>(found.trend);
    return text.str();
}

// Read on a few lines at a time, as a chart followed, the last column grows, breaks trend lines and
// gives way to new ones; the signals found on from the last column are those of the whole chart.
TEST(ColumnStreamTest, SignalsOfAGrowingChartAreThoseOfTheWholeChart) {
    TempDir dir;
    const std::string minutes = FileText(kMinutes);
    // Only scales that an append can extend belong here, since the loop below requires Extended at
    // each step.
    const std::vector<std::vector<std::string_view>> settings = {
        {"--cell", "1", "--reversal", "1"},
        {"--cell", "2"},
        {"--method", "textbook", "--box", "0.0001", "--reversal", "2"},
    };
    for (const std::vector<std::string_view>& arguments : settings) {
        SCOPED_TRACE(arguments[1]);
        const std::string file = dir.Write("growing.csv", Lines(minutes, 40));
        analysis::ColumnStream stream(file, StreamOf(OptionsOf(arguments, file)));
        ASSERT_TRUE(stream.Build()) << stream.Message();
        // One GrowingSignals lives through the whole run and is updated after the build and after
        // each Extend, while FindSignals starts afresh on the same report.
        analysis::GrowingSignals growing;
        growing.Update(stream.Report());
        for (std::size_t lines = 40; lines < 400;) {
            // The uneven steps vary where a read ends within a column. From 40 the count goes to
            // 46, 51, 54 and 60, so steps of 6, 5 and 3 lines repeat; at 396 the next would be
            // 401, and the minimum cuts it to 400, where the loop ends.
            const std::size_t more = std::min<std::size_t>(lines + 1 + lines % 7, 400);
            Append(file, LinesBetween(minutes, lines, more));
            lines = more;
            ASSERT_EQ(stream.Extend(), analysis::StreamChange::Extended) << lines;
            const analysis::ColumnReport& report = stream.Report();
            ASSERT_EQ(SignalsText(report, growing.Update(report)),
                      SignalsText(report, analysis::FindSignals(report)))
                << lines;
        }
        // Guards against an empty comparison: two searches that found nothing would agree at each
        // step.
        EXPECT_GT(growing.Found().signals.size(), 5U);
        EXPECT_GT(growing.Found().lines.size(), 1U);
    }
}

TEST(ColumnStreamTest, APartialLastLineWaitsForItsEnd) {
    TempDir dir;
    const std::string minutes = FileText(kMinutes);
    const std::string file = dir.Write("partial.csv", Lines(minutes, 200));
    const table::TableOptions options = OptionsOf({"--cell", "1"}, file);
    analysis::ColumnStream stream(file, StreamOf(options));
    ASSERT_TRUE(stream.Build());
    const std::string before = ReportText(stream.Report());
    const std::string rest = minutes.substr(Lines(minutes, 200).size());
    // Half a line, then its CR alone, then its LF: a writer caught mid-line at each step.
    const std::size_t lineEnd = rest.find('\r');
    // Without a line end the half line must not be counted or charted, so the report stays as it
    // was.
    Append(file, rest.substr(0, lineEnd / 2));
    EXPECT_EQ(stream.Extend(), analysis::StreamChange::None);
    EXPECT_EQ(ReportText(stream.Report()), before);
    // The length runs from the middle through the CR: with the CR at 40, the first append wrote
    // bytes 0 to 19 and this one writes 20 to 40. A CR at the end of the file is enough to
    // complete the line.
    Append(file, rest.substr(lineEnd / 2, lineEnd + 1 - lineEnd / 2));
    EXPECT_EQ(stream.Extend(), analysis::StreamChange::Extended);
    // This append begins with the LF of a line already read on its CR. It must not count as a line
    // of its own, which the last line number of 400 below confirms.
    Append(file, rest.substr(lineEnd + 1));
    stream.Extend();
    EXPECT_EQ(ReportText(stream.Report()), Streamed(options, file));
    EXPECT_EQ(stream.Report().settings->lastLine, 400);
}

TEST(ColumnStreamTest, AShorterOrRewrittenFileIsReadAgainFromTheStart) {
    TempDir dir;
    const std::string minutes = FileText(kMinutes);
    const std::string file = dir.Write("rewritten.csv", minutes);
    const table::TableOptions options = OptionsOf({"--cell", "1"}, file);
    analysis::ColumnStream stream(file, StreamOf(options));
    ASSERT_TRUE(stream.Build());

    // The stream had read 400 lines and the file now has 90, so its place lies past the end and
    // the old columns no longer apply.
    dir.Write("rewritten.csv", Lines(minutes, 90));
    EXPECT_EQ(stream.Extend(), analysis::StreamChange::Rebuilt);
    EXPECT_EQ(ReportText(stream.Report()), Streamed(options, file));
    EXPECT_EQ(stream.Report().settings->lastLine, 90);

    // Longer than before, but a price before the old end changed.
    std::string changed = minutes;
    changed.replace(Lines(minutes, 89).size() + 17, 7, "1.01000");
    dir.Write("rewritten.csv", changed);
    EXPECT_EQ(stream.Extend(), analysis::StreamChange::Rebuilt);
    EXPECT_EQ(ReportText(stream.Report()), Streamed(options, file));
}

// A caller that reads again elsewhere (the chart window, on its loader's thread) is told so, and
// the stream it asked keeps what it had; an append that extends is still read at once.
TEST(ColumnStreamTest, ARereadLeftToTheCallerLeavesTheStreamAsItWas) {
    TempDir dir;
    const std::string minutes = FileText(kMinutes);
    for (const bool percent : {false, true}) {
        SCOPED_TRACE(percent ? "percent" : "fixed");
        const std::string file = dir.Write("outgrown.csv", Lines(minutes, 120));
        // Both branches name the vector type because a braced list cannot stand as an operand of
        // the conditional operator.
        const table::TableOptions options =
            OptionsOf(percent ? std::vector<std::string_view>{"--method", "textbook", "--scale",
                                                              "percent:0.05"}
                              : std::vector<std::string_view>{"--cell", "1"},
                      file);
        analysis::ColumnStream stream(file, StreamOf(options));
        ASSERT_TRUE(stream.Build());
        const std::string built = ReportText(stream.Report());

        Append(file, LinesBetween(minutes, 120, 200));
        if (percent) {
            // The percent scale would need a read from the start, so the stream only answers
            // Outgrown and still reports the 120 lines it was built from.
            EXPECT_EQ(stream.Extend(analysis::Reread::Elsewhere), analysis::StreamChange::Outgrown);
            EXPECT_EQ(ReportText(stream.Report()), built);
        } else {
            EXPECT_EQ(stream.Extend(analysis::Reread::Elsewhere), analysis::StreamChange::Extended);
            EXPECT_EQ(ReportText(stream.Report()), Streamed(options, file));
        }
        const std::string before = ReportText(stream.Report());
        // A shorter file calls for a reread whatever the scale, so both rounds end in Outgrown.
        // The report kept is the latest one: 200 lines for the fixed box, 120 for the percent
        // scale.
        dir.Write("outgrown.csv", Lines(minutes, 90));
        EXPECT_EQ(stream.Extend(analysis::Reread::Elsewhere), analysis::StreamChange::Outgrown);
        EXPECT_EQ(ReportText(stream.Report()), before);
    }
}

TEST(ColumnStreamTest, AnUnreadableNewLineStopsWithItsMessageAndKeepsTheColumns) {
    TempDir dir;
    const std::string minutes = FileText(kMinutes);
    const std::string file = dir.Write("bad.csv", Lines(minutes, 300));
    const table::TableOptions options = OptionsOf({"--cell", "1"}, file);
    analysis::ColumnStream stream(file, StreamOf(options));
    ASSERT_TRUE(stream.Build());
    const std::size_t columns = stream.Report().columns.size();
    Append(file, "2022.08.15,15:06,1.0244,high,1.0241,1.0242,7\r\n");
    Append(file, minutes.substr(Lines(minutes, 300).size()));
    stream.Extend();
    EXPECT_EQ(stream.Message().rfind(file + ":301: ", 0), 0u) << stream.Message();
    EXPECT_EQ(stream.Report().columns.size(), columns);
    Append(file, minutes.substr(Lines(minutes, 300).size()));
    EXPECT_EQ(stream.Extend(), analysis::StreamChange::None);
    EXPECT_EQ(stream.Report().columns.size(), columns);
}

TEST(ColumnStreamTest, AFileThatCannotBeOpenedSaysSo) {
    // Default settings are enough, as the open fails before any line is read. The expected reason
    // is the system's own text for a missing file, so the check relies on that wording.
    analysis::ColumnStream stream("/nonexistent/quotes.csv", {});
    EXPECT_FALSE(stream.Build());
    EXPECT_EQ(stream.Message(), CannotOpen("/nonexistent/quotes.csv", "No such file or directory"));
    EXPECT_FALSE(stream.Report().settings);
}

} // namespace
} // namespace vorlix::testing
