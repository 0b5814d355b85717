/*
 * Checks that reading a file block by block gives the same lines as cutting its whole text at
 * once. Most tests go through one helper, which writes the bytes to a temporary file, drains the
 * block reader and returns copies of the lines. The expected lines come from a reference splitter
 * or are written out by hand. The limit and missing-file tests check the exceptions instead.
 */
#include "runtime/errors.h"
#include "runtime/line_blocks.h"
#include "runtime/text_file.h"
#include "tests/support/reference_lines.h"
#include "tests/support/temp_dir.h"

#include <climits>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace vorlix {
namespace {

using Lines = std::vector<std::string>;

class LineBlocksTest : public ::testing::Test {
protected:
    // The lines of bytes as blocks of about blockBytes give them, and the number of blocks.
    Lines Read(std::string_view bytes, std::size_t blockBytes, std::size_t* blocks = nullptr,
               std::size_t maxLines = INT_MAX) {
        TextFileReader file(dir.Write("quotes.csv", bytes));
        LineBlockReader reader(file, maxLines, blockBytes);
        Lines lines;
        LineBlock block;
        std::size_t count = 0;
        while (reader.Next(block)) {
            EXPECT_GT(block.Count(), 0u) << "a block given must hold a line";
            for (std::size_t index = 0; index < block.Count(); ++index) {
                // Copied into a string of its own, because the next call of Next refills the
                // block.
                lines.emplace_back(block.Line(index));
            }
            ++count;
        }
        // The call that returns false must also clear the block, so no lines of the previous one
        // linger.
        EXPECT_EQ(block.Count(), 0u);
        EXPECT_EQ(reader.Lines(), lines.size());
        if (blocks != nullptr) {
            *blocks = count;
        }
        return lines;
    }

    testing::TempDir dir;
};

// Blocks end anywhere in a line or a break, a CR LF among them: whatever the block size, the
// lines are those the whole-file reading cuts.
TEST_F(LineBlocksTest, BlocksOfAnySizeCutTheLinesOfTheWholeText) {
    // 0x8a and 0x8d are LF and CR with the top bit set; a scan that dropped that bit would cut
    // lines there.
    const std::string_view alphabet("a\r\n\x8a\x8d,7");
    std::mt19937 random(20270104);
    for (const std::size_t blockBytes : {1, 2, 3, 63, 64, 65, 130, 4096}) {
        for (int round = 0; round < 60; ++round) {
            const std::string bytes = testing::RandomText(random, 400, alphabet, round % 10 == 0);
            SCOPED_TRACE(::testing::Message() << "block " << blockBytes << " round " << round);
            ASSERT_EQ(Read(bytes, blockBytes), testing::ReferenceLines(bytes));
        }
    }
}

TEST_F(LineBlocksTest, EndsOfTheText) {
    const struct {
        const char* name;
        // The NUL cases pass a length, since a string built from a plain literal would stop at the
        // NUL.
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"empty", "", {}},
        {"no final break", "ab\ncd", {"ab", "cd"}},
        {"final CR LF adds no line", "ab\r\n", {"ab"}},
        {"NUL ends the text", std::string("ab\ncd\0ef\n", 9), {"ab", "cd"}},
        {"NUL first", std::string("\0ab\n", 4), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A size of 3 reaches just past the CR of "ab\r\n", leaving its LF to the next block.
        EXPECT_EQ(Read(c.bytes, 3), c.lines);
    }
}

TEST_F(LineBlocksTest, ALineLongerThanABlockComesWholeAndBlocksStaySmallAfterIt) {
    const std::string longLine(10000, 'q');
    std::string bytes = "a\n" + longLine + "\r\n";
    for (int line = 0; line < 2000; ++line) {
        bytes += "0123456789\n";
    }
    std::size_t blocks = 0;
    const Lines lines = Read(bytes, 64, &blocks);
    ASSERT_EQ(lines.size(), 2002u);
    EXPECT_EQ(lines[1], longLine);
    EXPECT_EQ(lines[2], "0123456789");
    // The lines after the long one still come a few at a time.
    EXPECT_GT(blocks, 200u);
}

TEST_F(LineBlocksTest, MoreLinesThanTheLimitAreRefusedAsTheDataListRefusesThem) {
    EXPECT_EQ(Read("a\nb\nc\n", 2, nullptr, 3), (Lines{"a", "b", "c"}));
    // The unfinished "d" counts as a fourth line, one over the limit.
    EXPECT_THROW(Read("a\nb\nc\nd", 2, nullptr, 3), EOutOfResources);
}

TEST_F(LineBlocksTest, AFileThatCannotBeOpenedIsRefusedAsTheDataListRefusesIt) {
    const std::string path = dir.Path("missing.csv");
    try {
        TextFileReader file(path);
        // Reached only when the constructor does not throw: the error must come on opening, before
        // any line is asked for.
        FAIL() << "opened a missing file";
    } catch (const EFOpenError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot open file \"" + path + "\". No such file or directory");
    }
}

} // namespace
} // namespace vorlix
