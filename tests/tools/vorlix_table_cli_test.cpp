// Runs the built vorlix-table as a script would: exit status, standard output, standard error.
#include "tests/support/temp_dir.h"
#include "tests/support/worked_example.h"

#include <fcntl.h>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace vorlix::testing {
namespace {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class VorlixTableCli : public ::testing::Test {
protected:
    Outcome Run(std::vector<std::string> arguments, const char* locale = "C") {
        arguments.insert(arguments.begin(), VORLIX_TABLE_BINARY);
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        const std::string outPath = dir.Path("stdout");
        const std::string errPath = dir.Path("stderr");
        const pid_t child = ::fork();
        if (child == 0) {
            const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(out, 1);
            ::dup2(err, 2);
            ::setenv("LC_ALL", locale, 1);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        Outcome outcome;
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.out = ReadFile(outPath);
        outcome.err = ReadFile(errPath);
        return outcome;
    }

    TempDir dir;
    const std::string workedExample = dir.Write("example.csv", WorkedExampleText());
};

TEST_F(VorlixTableCli, PrintsTheTableAndTheChart) {
    const Outcome outcome = Run({"--volume", "--chart", "--decimal-separator", ",", workedExample});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out, "7x - объём25,7\t1,2070|7|x|25\n"
                           "5o - объём27,0\t1,2020|5|o|27\n"
                           "4x - объём20,0\t1,2060|4|x|20\n"
                           "1,2070 x  \n"
                           "1,2060 xox\n"
                           "1,2050 xox\n"
                           "1,2040 xox\n"
                           "1,2030 xox\n"
                           "1,2020 xo \n"
                           "1,2010 x  \n");
}

TEST_F(VorlixTableCli, TheLocaleGivesTheSeparatorUnlessPinned) {
    EXPECT_EQ(Run({"--lines", "1:2", workedExample}).out, "7x\t1.2070|7|x|25\n");
    EXPECT_EQ(Run({"--lines=1:2", "--decimal-separator=;", workedExample}).out,
              "7x\t1;2070|7|x|25\n");
}

TEST_F(VorlixTableCli, ExitStatuses) {
    const std::string broken = dir.Write(
        "broken.csv", kWorkedExampleBars[0] + "\n" + "2005.01.03,11:00,1.2050,1.2078,1.2040\n");
    const std::string usage = "usage: vorlix-table [OPTIONS] FILE\n"
                              "       vorlix-table --scan [OPTIONS] FILE...\n"
                              "try 'vorlix-table --help' for the options\n";
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string out;
        std::string err;
    } cases[] = {
        {{broken}, 1, "5x\t1.2050|5|x|24\n", "'' is not a valid integer value\n"},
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const Outcome outcome = Run(c.arguments);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.out, c.out);
        EXPECT_EQ(outcome.err, c.err);
    }
}

TEST_F(VorlixTableCli, HelpListsEveryOption) {
    const Outcome outcome = Run({"--help"});
    EXPECT_EQ(outcome.status, 0);
    for (const char* option : {"--cell", "--reversal", "--point", "--direction", "--volume",
                               "--lines", "--decimal-separator", "--chart", "--signals", "--scan",
                               "--jobs", "--help", "--version"}) {
        EXPECT_THAT(outcome.out, ::testing::HasSubstr(option));
    }
}

} // namespace
} // namespace vorlix::testing
