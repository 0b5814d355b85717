// The bar feed must give the column builder what reading each line in turn gives: the same bars
// in the same order and, for a line that cannot be read, its error at that line, whether the
// caller reads alone or a second thread reads ahead.
#include "forms/bar_feed.h"
#include "forms/unitvorlix.h"
#include "runtime/errors.h"
#include "toolkit/application.h"

#include <cstring>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace vorlix {
namespace {

// Long enough for several blocks of the feed and for its slots to go round more than once.
constexpr int kLines = 5 * 8192 + 123;

std::string QuoteLine(int number) {
    // Prices in the one-pass form and, every seventh line, with more digits than it takes.
    const std::string low =
        number % 7 == 0 ? "1.123456789" : "1." + std::to_string(1000 + number % 9000);
    return "2019.01.02,00:" + std::to_string(number % 60) + ",1.2,1." +
           std::to_string(2000 + number % 7000) + "," + low + ",1.15," + std::to_string(number);
}

constexpr TFormatSettings kPoint{'.'};

std::string Text(const QuoteBar& bar) {
    char bits[2 * sizeof(double)];
    std::memcpy(bits, &bar.high, sizeof(double));
    std::memcpy(bits + sizeof(double), &bar.low, sizeof(double));
    return std::string(bits, sizeof bits) + "|" + std::to_string(bar.volume);
}

// What reading lines first..last one by one gives: a text per bar, then the error's message
// for the first line that cannot be read.
std::vector<std::string> ReadOneByOne(const TListBox& lines, int first, int last) {
    const QuoteBarReader reader(kPoint);
    std::vector<std::string> outcomes;
    for (int line = first; line <= last; ++line) {
        try {
            outcomes.push_back(Text(reader.Read(lines.Line(line))));
        } catch (const Exception& error) {
            outcomes.push_back(std::string("error: ") + error.what());
            break;
        }
    }
    return outcomes;
}

std::vector<std::string> ReadThroughFeed(const TListBox& lines, int first, int last,
                                         BarReading reading) {
    BarFeed feed(lines, first, last, reading, QuoteBarReader(kPoint));
    std::vector<std::string> outcomes;
    for (int line = first; line <= last; ++line) {
        try {
            outcomes.push_back(Text(feed.Next()));
        } catch (const Exception& error) {
            outcomes.push_back(std::string("error: ") + error.what());
            break;
        }
    }
    return outcomes;
}

class BarFeedTest : public ::testing::TestWithParam<BarReading> {
protected:
    BarFeedTest() {
        for (int number = 0; number < kLines; ++number) {
            form.List1.Add(QuoteLine(number));
        }
    }

    TListBox& Lines() { return form.List1; }

    TApplication app;
    TForm1& form = app.CreateForm<TForm1>();
};

TEST_P(BarFeedTest, GivesTheBarsOfEveryRangeInOrder) {
    const struct {
        int first;
        int last;
    } ranges[] = {
        {0, 0},          {0, 8190},          {0, 8191}, {0, 8192}, {17, 17 + 3 * 8192},
        {0, kLines - 1}, {5000, kLines - 1},
    };
    for (const auto& range : ranges) {
        SCOPED_TRACE(std::to_string(range.first) + ".." + std::to_string(range.last));
        const std::vector<std::string> expected = ReadOneByOne(Lines(), range.first, range.last);
        ASSERT_EQ(expected.size(), static_cast<std::size_t>(range.last - range.first + 1));
        EXPECT_EQ(ReadThroughFeed(Lines(), range.first, range.last, GetParam()), expected);
    }
}

TEST_P(BarFeedTest, RaisesTheErrorOfABadLineWhenItReachesIt) {
    // The first line, the last of a block, the first of the next, one in the middle, the last.
    for (const int bad : {0, 8191, 8192, 20000, kLines - 1}) {
        SCOPED_TRACE(bad);
        const std::string good(Lines().Line(bad));
        Lines().Put(bad, "2019.01.02,00:00,1.2,abc,1.1,1.15,7");
        const std::vector<std::string> expected = ReadOneByOne(Lines(), 0, kLines - 1);
        ASSERT_EQ(expected.size(), static_cast<std::size_t>(bad + 1));
        ASSERT_EQ(expected.back().rfind("error: ", 0), 0u);
        EXPECT_EQ(ReadThroughFeed(Lines(), 0, kLines - 1, GetParam()), expected);
        Lines().Put(bad, good);
    }
}

TEST_P(BarFeedTest, StopsWhenLeftEarlyOrAskedPastTheEnd) {
    {
        BarFeed feed(Lines(), 0, kLines - 1, GetParam(), QuoteBarReader(kPoint));
        feed.Next();
    } // leaving with blocks still being read must not hang
    BarFeed feed(Lines(), 0, 9000, GetParam(), QuoteBarReader(kPoint));
    for (int line = 0; line <= 9000; ++line) {
        feed.Next();
    }
    EXPECT_THROW(feed.Next(), std::logic_error);
}

INSTANTIATE_TEST_SUITE_P(EitherThread, BarFeedTest,
                         ::testing::Values(BarReading::OnCallerThread, BarReading::OnSecondThread),
                         [](const ::testing::TestParamInfo<BarReading>& info) {
                             return info.param == BarReading::OnCallerThread ? "CallerThread"
                                                                             : "SecondThread";
                         });

} // namespace
} // namespace vorlix
