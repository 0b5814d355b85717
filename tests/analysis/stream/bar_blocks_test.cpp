#include "analysis/stream/bar_blocks.h"
#include "runtime/errors.h"
#include "tests/support/random_walk.h"
#include "tests/support/temp_dir.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vorlix::analysis {
namespace {

// What the blocks gave: every line, and the bar or the error of each line asked for.
struct Given {
    std::vector<std::string> lines;
    std::vector<std::size_t> barLines; // the 0-based lines whose bars were given
    std::vector<QuoteBar> bars;
    std::vector<std::string> errors; // "LINE: message" for each block that stopped short
};

class BarBlocksTest : public ::testing::Test {
protected:
    Given Read(const std::vector<std::string>& lines, std::size_t first, std::size_t last,
               BarReading reading) {
        std::string text;
        for (const std::string& line : lines) {
            text += line + "\n";
        }
        TextFileReader file(dir.Write("quotes.csv", text));
        // Blocks of a few thousand lines, each read in several pieces.
        LineBlockReader reader(file, INT_MAX, 1 << 18);
        LineBlock firstBlock;
        EXPECT_TRUE(reader.Next(firstBlock));
        BarBlocks blocks(reader, std::move(firstBlock), barReader, first, last, reading);
        Given given;
        while (const BarBlock* block = blocks.Next()) {
            EXPECT_EQ(block->firstLine, given.lines.size());
            for (std::size_t index = 0; index < block->lines.Count(); ++index) {
                given.lines.emplace_back(block->lines.Line(index));
            }
            for (std::size_t index = block->rangeBegin; index < block->readEnd; ++index) {
                given.barLines.push_back(block->firstLine + index);
                given.bars.push_back(block->bars[index]);
            }
            if (block->readEnd < block->rangeEnd) {
                try {
                    std::rethrow_exception(block->error);
                } catch (const Exception& error) {
                    given.errors.push_back(std::to_string(block->firstLine + block->readEnd) +
                                           ": " + error.what());
                }
            }
        }
        return given;
    }

    // What reading each line of first..last, up to a bad one, gives.
    Given Expected(const std::vector<std::string>& lines, std::size_t first, std::size_t last) {
        Given expected;
        expected.lines = lines;
        for (std::size_t line = first; line <= last && line < lines.size(); ++line) {
            try {
                expected.bars.push_back(barReader.Read(lines[line]));
                expected.barLines.push_back(line);
            } catch (const Exception& error) {
                expected.errors.push_back(std::to_string(line) + ": " + error.what());
            }
        }
        return expected;
    }

    static void ExpectSame(const Given& given, const Given& expected) {
        EXPECT_EQ(given.lines, expected.lines);
        ASSERT_EQ(given.barLines, expected.barLines);
        for (std::size_t index = 0; index < given.bars.size(); ++index) {
            ASSERT_EQ(given.bars[index].high, expected.bars[index].high) << index;
            ASSERT_EQ(given.bars[index].low, expected.bars[index].low) << index;
            ASSERT_EQ(given.bars[index].volume, expected.bars[index].volume) << index;
        }
    }

    testing::TempDir dir;
    const QuoteBarReader barReader{TFormatSettings{'.'}};
};

TEST_F(BarBlocksTest, EveryLineComesInOrderWithTheBarsOfTheRange) {
    const std::vector<std::string> lines = testing::RandomWalkBars(30000);
    const struct {
        std::size_t first;
        std::size_t last;
    } ranges[] = {{0, INT_MAX}, {1, 29999}, {4900, 21000}, {17000, 17000}, {29999, INT_MAX}};
    for (const BarReading reading : {BarReading::OnCallerThread, BarReading::OnSecondThread}) {
        for (const auto& range : ranges) {
            SCOPED_TRACE(::testing::Message()
                         << "lines " << range.first << " to " << range.last
                         << (reading == BarReading::OnCallerThread ? " on the caller's thread"
                                                                   : " on two threads"));
            const Given given = Read(lines, range.first, range.last, reading);
            ExpectSame(given, Expected(lines, range.first, range.last));
            EXPECT_TRUE(given.errors.empty());
        }
    }
}

// A bad line stops the bars of its block there; the lines after it, and later blocks with their
// bars, still come. Bad lines sit in the middle of a piece and in the first line of the range.
TEST_F(BarBlocksTest, ABadLineStopsTheBarsOfItsBlockAtIt) {
    std::vector<std::string> lines = testing::RandomWalkBars(30000);
    lines[9001] = "2020.01.07,06:00,1.2100,1.2110,1.2090,1.2100,";
    lines[20000] = "2020.01.07,06:00,1.2100,1.2110,1.2090,1.2100,12x";
    for (const BarReading reading : {BarReading::OnCallerThread, BarReading::OnSecondThread}) {
        const Given given = Read(lines, 0, INT_MAX, reading);
        EXPECT_EQ(given.errors, Expected(lines, 0, INT_MAX).errors);
        ASSERT_EQ(given.errors.size(), 2u);
        EXPECT_EQ(given.errors[1], "20000: '12x' is not a valid integer value");
        EXPECT_EQ(given.lines, lines);
        ASSERT_FALSE(given.barLines.empty());
        EXPECT_EQ(given.barLines.back(), 29999u);
        // The bars before the bad line are all there.
        for (std::size_t line = 0; line < 9001; ++line) {
            ASSERT_EQ(given.barLines[line], line);
        }

        const Given fromTheBadLine = Read(lines, 20000, 20005, reading);
        EXPECT_TRUE(fromTheBadLine.barLines.empty());
        EXPECT_EQ(fromTheBadLine.errors,
                  std::vector<std::string>{"20000: '12x' is not a valid integer value"});
    }
}

} // namespace
} // namespace vorlix::analysis
