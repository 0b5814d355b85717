// Runs the built vorlix-table as a script would: exit status, standard output, standard error.
#include "tests/support/file_text.h"
#include "tests/support/temp_dir.h"
#include "tests/support/worked_example.h"
#include "tests/tools/tool_outcome.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vorlix::testing {
namespace {

// Each test runs the built program as a child process and compares its exit status and output with
// fixed text. Run forks, points the child's two output streams at files in the test's temporary
// directory and reads them back once the child has ended, so long output cannot fill a pipe and
// stall it. SlowWriter and the named-pipe test fork further processes that feed input; their ids
// gather in writers, and TearDown waits for them.
class VorlixTableCli : public ::testing::Test {
protected:
    // input, when given, becomes the program's standard input and stays open under its own
    // number too, as a shell passes <(...).
    ToolOutcome Run(std::vector<std::string> arguments, const char* locale = "C", int input = -1) {
        // The path goes in before the pointers below are taken: inserting can move the strings,
        // which would leave earlier pointers dangling.
        arguments.insert(arguments.begin(), VORLIX_TABLE_BINARY);
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        const std::string outPath = dir.Path("stdout");
        const std::string errPath = dir.Path("stderr");
        const pid_t child = ::fork();
        if (child == 0) {
            // Truncating matters because a test may call Run several times on the same two files;
            // no text of an earlier run is left over.
            const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(out, 1);
            ::dup2(err, 2);
            // The copy made as descriptor 0 survives execv, but the original number may be marked
            // close-on-exec, as SlowWriter's pipes are. Clearing that flag is what lets the
            // program open /dev/fd/N.
            if (input >= 0) {
                ::dup2(input, 0);
                ::fcntl(input, F_SETFD, 0);
            }
            ::setenv("LC_ALL", locale, 1);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        // Run takes over input and closes the parent's copy, so a caller must not use the
        // descriptor afterwards.
        if (input >= 0) {
            ::close(input);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ToolOutcome outcome;
        // A program ended by a signal gives -1 and a failed execv gives 127, neither of which a
        // test here expects.
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.out = FileText(outPath);
        outcome.err = FileText(errPath);
        return outcome;
    }

    // A pipe whose writer, another process, sends text in two pieces with pauses between and
    // then closes it; the read end, for the program. The writer is reaped with the test.
    int SlowWriter(const std::string& text) {
        int ends[2];
        // Close-on-exec keeps both ends out of the programs started later, except where Run passes
        // the read end on.
        if (::pipe2(ends, O_CLOEXEC) != 0) {
            return -1;
        }
        // The child sends half the text after each pause of 0.2 seconds: seven bytes go as three,
        // then four. An empty text sends nothing, and the child's exit closes the pipe.
        writers.push_back(::fork());
        if (writers.back() == 0) {
            ::close(ends[0]);
            ::usleep(200'000);
            (void)!::write(ends[1], text.data(), text.size() / 2);
            ::usleep(200'000);
            (void)!::write(ends[1], text.data() + text.size() / 2, text.size() - text.size() / 2);
            ::_exit(0);
        }
        ::close(ends[1]);
        // The parent's write end is closed by now. Were it still open, the program would wait for
        // more input after the writer had gone.
        return ends[0];
    }

    // This runs after a failed assertion too, so writers are reaped even when a test stops early.
    void TearDown() override {
        for (const pid_t writer : writers) {
            ::waitpid(writer, nullptr, 0);
        }
    }

    // This must stay declared ahead of workedExample, whose initialiser writes through it: members
    // are built in order of declaration.
    TempDir dir;
    const std::string workedExample = dir.Write("example.csv", WorkedExampleText());
    std::vector<pid_t> writers;
};
// A pipe is read to its end however slowly its writer sends: as standard input, under its
// /dev/fd name as a shell's <(...) gives it, and as a named pipe. A pipe closed without a word
// is an empty list.
TEST_F(VorlixTableCli, ReadsPipesToTheirEnd) {
    const std::string table = "7x\t1.2070|7|x|25\n5o\t1.2020|5|o|27\n4x\t1.2060|4|x|20\n";
    {
        const ToolOutcome outcome = Run({"-"}, "C", SlowWriter(WorkedExampleText()));
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.out, table);
        EXPECT_EQ(outcome.err, "");
    }
    {
        // The descriptor's number is needed twice, in the path and as Run's input. The text is
        // asked for with "\r\n" line ends, and the same table must come out.
        const int input = SlowWriter(WorkedExampleText("\r\n"));
        const ToolOutcome outcome = Run({"/dev/fd/" + std::to_string(input)}, "C", input);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.out, table);
        EXPECT_EQ(outcome.err, "");
    }
    {
        const std::string fifo = dir.Path("quotes.fifo");
        // The pipe has to exist before the fork, since the writer and the program both open it by
        // name.
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        writers.push_back(::fork());
        if (writers.back() == 0) {
            ::usleep(200'000);
            // Opening a named pipe for writing waits until a reader opens it. The unnamed stream
            // is flushed and closed at the end of this statement, which _exit would not do.
            std::ofstream(fifo) << WorkedExampleText();
            ::_exit(0);
        }
        const ToolOutcome outcome = Run({fifo});
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.out, table);
    }
    {
        // Even an empty list gets the CSV header on standard output; the failure shows in the
        // status and in the message, Russian for "the list is empty, load a file with data".
        const ToolOutcome outcome = Run({"--format", "csv", "-"}, "C", SlowWriter(""));
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.out, "column,mark,boxes,high,low,first_line,last_line,first_date,"
                               "last_date,avg_volume\n");
        EXPECT_EQ(outcome.err, "список пуст. загрузите файл с данными.\n");
    }
}

// A failure prints the columns built up to it in the format asked for, then the message.
TEST_F(VorlixTableCli, AFailurePrintsTheColumnsSoFarInTheChosenFormat) {
    const std::string broken =
        dir.Write("broken.csv", kWorkedExampleBars[0] + "\n" + kWorkedExampleBars[1] + "\n" +
                                    "2005.01.03,12:00,1.2068,1.2069,1.2031,1.2035,9O\n");
    const ToolOutcome csv = Run({"--format", "csv", "--svg", dir.Path("c.svg"), broken});
    EXPECT_EQ(csv.status, 1);
    // Both end levels count as boxes: from 1.2010 to 1.2070 in steps of 0.0010 makes 7.
    EXPECT_EQ(csv.out, "column,mark,boxes,high,low,first_line,last_line,first_date,last_date,"
                       "avg_volume\n"
                       "1,x,7,1.2070,1.2010,1,2,2005-01-03 10:00,2005-01-03 11:00,25.7\n");
    EXPECT_EQ(csv.err, broken + ":3: '9O' is not a valid integer value\n");
    EXPECT_FALSE(std::filesystem::exists(dir.Path("c.svg")));

    const ToolOutcome json = Run({"--format=json", broken});
    EXPECT_EQ(json.status, 1);
    // The array and the object are still closed after the failure.
    EXPECT_THAT(json.out, ::testing::HasSubstr("\"columns\": [\n    {\"column\": 1, "));
    EXPECT_THAT(json.out, ::testing::EndsWith("\"avg_volume\": 25.7}\n  ]\n}\n"));
}

TEST_F(VorlixTableCli, PictureOfChosenColumnsOrWhyThereIsNone) {
    // A range that starts inside the chart is cut to it: 2:9 of three columns draws 2 to 3.
    const ToolOutcome drawn = Run({"--svg", dir.Path("p.svg"), "--columns", "2:9", workedExample});
    EXPECT_EQ(drawn.status, 0);
    EXPECT_EQ(drawn.err, "");
    // The literal is split after the UTF-8 dash because a 3 directly behind \x93 would be read as
    // another hex digit.
    EXPECT_THAT(FileText(dir.Path("p.svg")), ::testing::HasSubstr(", columns 2\xE2\x80\x93"
                                                                  "3 of 3"));

    // Boxes of 0.0001 at prices of 2e11: too many from zero for a double to tell apart.
    const std::string farFromZero =
        dir.Write("far.csv", "2020.01.01,10:00,200000000000.1,200000000000.2,200000000000.1,"
                             "200000000000.2,10\n"
                             "2020.01.02,10:00,200000000000.2,200000000000.2,200000000000.05,"
                             "200000000000.05,10\n");
    // Columns 4:9 start past the last column, so they are refused, not cut. A cell of 0.001 makes
    // a box of 0.001 x 0.0001 = 0.0000001, so 83000 rows cover a price range of only about 0.0083.
    const struct {
        std::vector<std::string> arguments;
        std::string err;
    } failures[] = {
        {{"--svg", dir.Path("q.svg"), "--box", "0.0001", farFromZero},
         "vorlix-table: the level 200000000000.2 lies too far from zero to be counted in boxes of "
         "0.0001. No picture written\n"},
        {{"--svg", dir.Path("q.svg"), "--columns", "4:9", workedExample},
         "vorlix-table: --columns 4:9 lies outside the chart, which has 3 columns\n"},
        {{"--svg", dir.Path("q.svg"), "--cell", "0.001", workedExample},
         "vorlix-table: the picture would have 83000 rows of boxes, more than 10000; choose a "
         "larger cell or fewer columns. No picture written\n"},
        {{"--svg", dir.Path("none/q.svg"), workedExample},
         "vorlix-table: cannot write " + dir.Path("none/q.svg") + ": No such file or directory\n"},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.err);
        const ToolOutcome outcome = Run(failure.arguments);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.err, failure.err);
        EXPECT_FALSE(std::filesystem::exists(dir.Path("q.svg")));
    }
}

TEST_F(VorlixTableCli, PrintsTheTableAndTheChart) {
    const ToolOutcome outcome =
        Run({"--volume", "--chart", "--decimal-separator", ",", workedExample});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    // The chosen separator applies to prices and volumes alike. The average volume appears twice,
    // with one decimal as 25,7 and cut to a whole number as 25.
    EXPECT_EQ(outcome.out, "7x - объём25,7\t1,2070|7|x|25\n"
                           "5o - объём27,0\t1,2020|5|o|27\n"
                           "4x - объём20,0\t1,2060|4|x|20\n" +
                               kWorkedExampleChart);
}

TEST_F(VorlixTableCli, TheLocaleGivesTheSeparatorUnlessPinned) {
    EXPECT_EQ(Run({"--lines", "1:2", workedExample}).out, "7x\t1.2070|7|x|25\n");
    EXPECT_EQ(Run({"--lines=1:2", "--decimal-separator=;", workedExample}).out,
              "7x\t1;2070|7|x|25\n");
}

TEST_F(VorlixTableCli, ExitStatuses) {
    // The second bar breaks off after three prices, so its volume reads as empty, hence the '' in
    // the message. The first bar's column is still printed.
    const std::string broken = dir.Write(
        "broken.csv", kWorkedExampleBars[0] + "\n" + "2005.01.03,11:00,1.2050,1.2078,1.2040\n");
    const std::string usage = "usage: vorlix-table [OPTIONS] FILE\n"
                              "       vorlix-table --scan [OPTIONS] FILE...\n"
                              "       vorlix-table --breadth [OPTIONS] FILE...\n"
                              "try 'vorlix-table --help' for the options\n";
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string out;
        std::string err;
    } cases[] = {
        {{broken}, 1, "5x\t1.2050|5|x|24\n", broken + ":2: '' is not a valid integer value\n"},
        {{dir.Path("none.csv")},
         1,
         "",
         "Cannot open file \"" + dir.Path("none.csv") + "\". No such file or directory\n"},
        {{"--lines", "2:7", workedExample},
         1,
         "",
         "vorlix-table: --lines 2:7 lies outside the file, which has 6 lines\n"},
        {{"--lines", "0:3", workedExample},
         2,
         "",
         "vorlix-table: --lines takes FIRST:LAST with 1 <= FIRST <= LAST, not '0:3'\n" + usage},
        {{"--size", "3", workedExample}, 2, "", "vorlix-table: unknown option '--size'\n" + usage},
        {{}, 2, "", "vorlix-table: no FILE given\n" + usage},
        {{"--version"}, 0, "vorlix-table " VORLIX_VERSION "\n", ""},
        {{"--scan", "--jobs", "2", workedExample, dir.Path("none.csv"), workedExample},
         1,
         workedExample + "\t6\t3\t4x\t-\t-\t-\n" + dir.Path("none.csv") +
             "\terror\tCannot open file \"" + dir.Path("none.csv") +
             "\". No such file or directory\n" + workedExample + "\t6\t3\t4x\t-\t-\t-\n",
         ""},
        {{"--breadth", "--format=csv", workedExample, dir.Path("none.csv")},
         1,
         "date,files,on_buy,percent\n2005-01-03,1,0,0.0\n",
         "vorlix-table: " + dir.Path("none.csv") + " left out: Cannot open file \"" +
             dir.Path("none.csv") + "\". No such file or directory\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const ToolOutcome outcome = Run(c.arguments);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.out, c.out);
        EXPECT_EQ(outcome.err, c.err);
    }
}

// Option names are sought as plain text, so the help may be reordered freely; only the last phrase
// fixes a line break.
TEST_F(VorlixTableCli, HelpListsEveryOption) {
    const ToolOutcome outcome = Run({"--help"});
    EXPECT_EQ(outcome.status, 0);
    for (const char* option :
         {"--cell", "--reversal", "--point", "--direction", "--volume", "--lines",
          "--decimal-separator", "--format", "--chart", "--svg", "--columns", "--signals", "--scan",
          "--jobs", "--help", "--version"}) {
        EXPECT_THAT(outcome.out, ::testing::HasSubstr(option));
    }
    // What a point is, for a new user's first --cell.
    EXPECT_THAT(outcome.out, ::testing::HasSubstr("the box size is\nthe cell size times 0.0001"));
}

} // namespace
} // namespace vorlix::testing
