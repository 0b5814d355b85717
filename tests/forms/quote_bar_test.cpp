// The quote bar reader's one-pass reading of common lines must give exactly what reading the
// fields one by one gives: the same values, or the same error for the same field.
#include "forms/quote_bar.h"
#include "runtime/errors.h"
#include "runtime/int_text.h"
#include "runtime/str_to_real.h"
#include "runtime/string_segment.h"
#include "tests/support/separator_fixture.h"

#include <array>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace vorlix {
namespace {

using testing::SeparatorName;
using testing::SeparatorTest;

// What a read gives, comparable: the three values bit for bit, or the error's message.
std::string Outcome(const std::function<QuoteBar()>& read) {
    try {
        const QuoteBar bar = read();
        char bits[2 * sizeof(double)];
        std::memcpy(bits, &bar.high, sizeof(double));
        std::memcpy(bits + sizeof(double), &bar.low, sizeof(double));
        return std::string(bits, sizeof bits) + "|" + std::to_string(bar.volume);
    } catch (const Exception& error) {
        return std::string("error: ") + error.what();
    }
}

std::string FieldByField(std::string_view line, const TFormatSettings& settings) {
    return Outcome([line, &settings] {
        std::array<std::string_view, 7> fields;
        for (std::size_t n = 0; n < fields.size(); ++n) {
            fields[n] = StringSegment(line, ',', static_cast<int>(n + 1));
        }
        return QuoteBar{StrToReal(fields[3], settings), StrToReal(fields[4], settings),
                        StrToInt(fields[6])};
    });
}

std::string WithReader(std::string_view line, const TFormatSettings& settings) {
    return Outcome([line, &settings] { return QuoteBarReader(settings).Read(line); });
}

class QuoteBarReaderTest : public SeparatorTest {};

TEST_P(QuoteBarReaderTest, ReadsLinesAsTheFieldsRead) {
    const std::string longDate(40, '9');
    const std::vector<std::string> lines = {
        // Common lines, with and without a final comma or seventh field.
        "2019.02.15,14:00,1.12525,1.12851,1.12514,1.12686,9915",
        "2013.05.23,00:00,15343.00,15353.00,15155.00,15328.00,1374",
        "2019.01.01,17:02,1.145980,1.145990,1.145980,1.145980,0",
        "2019.02.15,14:00,1.12525,1.12851,1.12514,1.12686,9915,",
        "2019.02.15,14:00,1.12525,1.12851,1.12514,1.12686,9915,extra,fields",
        // Points at the ends of a price, a bare point, no point, eight digits.
        "2019.02.15,14:00,1,.5,5.,1,1", "2019.02.15,14:00,1,.,12345678,1,12345678",
        "2019.02.15,14:00,1,1234567.,.1234567,1,99999999",
        // Beyond the short form: nine characters, nine-digit volume, two points, signs,
        // blanks, letters, hexadecimal, empty fields, a comma as decimal mark.
        "2019.02.15,14:00,1,1.2345678,123456789,1,1", "2019.02.15,14:00,1,1,1,1,123456789",
        "2019.02.15,14:00,1,1.2.3,1,1,1", "2019.02.15,14:00,1,-1.5,+2,1,-7",
        "2019.02.15,14:00,1, 1.5,2 ,1, 7", "2019.02.15,14:00,1,1e5,0x1F,1,$FF",
        "2019.02.15,14:00,1,,,1,", "2019.02.15,14:00,1,1.5,2.5,1,abc",
        "2019.02.15,14:00,1,1.5,2.5,1,1.0", "2019.02.15,14:00,1,1,5,1,2147483648",
        // Too few fields; fields that end within the first eight bytes.
        "2019.02.15,14:00,1.1,1.2,1.3", "1,2,3,4,5,6,7,8,9,10,11,12,13,14",
        "a,b,c,1.5,2.5,f,42,h,i,j,k,l", "",
        // Around the 16- and 64-byte edges of the scan window.
        "1,2,3,4.5,6.5,7,8", "12,2,3,4.5,6.5,7,8", longDate + ",0,1,1.25,1.5,1,10",
        longDate + "9999,0,1,1.25,1.5,1,10", longDate + "99,0,1,1.25,1.5,1,10,11",
        longDate + "9999999,0,1,1.25,1.5,1,10", longDate + "99999999,0,1,1.25,1.5,1,",
        longDate + "999999999999999,0,1,1.25,1.5,1,7",
        longDate + "999999999,0,1.25,1.5,1,7,777777777777777777"};
    for (const std::string& line : lines) {
        EXPECT_EQ(WithReader(line, Settings()), FieldByField(line, Settings()))
            << '"' << line << '"';
    }
}

TEST_P(QuoteBarReaderTest, ReadsRandomLinesAsTheFieldsRead) {
    std::mt19937 random(23);
    // Mostly digits, points and commas, so that many lines take the short way and many just
    // miss it; lengths cross the 16- and 64-byte edges.
    const std::string_view alphabet = "0123456789012345678901234567890123456789....,,,,,, -$x";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 80);
    for (int i = 0; i < 200000; ++i) {
        std::string line(static_cast<std::size_t>(length(random)), ' ');
        for (char& c : line) {
            c = alphabet[pick(random)];
        }
        // A view inside a longer text: the reader must not take bytes beyond the line.
        const std::string padded = line + ",12345,6.7,";
        const std::string_view view(padded.data(), line.size());
        ASSERT_EQ(WithReader(view, Settings()), FieldByField(view, Settings()))
            << '"' << line << '"';
    }
}

INSTANTIATE_TEST_SUITE_P(Separators, QuoteBarReaderTest, ::testing::Values('.', ','),
                         SeparatorName);

// Layouts other than the window's: the fields wherever the layout puts them, a missing volume
// as 0, a missing high and low as the close, a missing open as the close.
TEST(QuoteBarLayoutTest, ReadsTheFieldsTheLayoutNames) {
    QuoteFields yahoo;
    yahoo.open = 2;
    yahoo.high = 3;
    yahoo.low = 4;
    yahoo.close = 5;
    QuoteFields semicolons = yahoo;
    semicolons.separator = ';';
    semicolons.volume = 0;
    QuoteFields closeOnly;
    closeOnly.open = closeOnly.high = closeOnly.low = closeOnly.volume = 0;
    closeOnly.close = 2;
    QuoteFields farVolume = yahoo;
    farVolume.volume = 40;
    const std::string manyFields = "2024-01-02,1.5,2.5,0.5,2" + std::string(34, ',') + ",77";
    const struct {
        QuoteFields fields;
        std::string line;
        double open, high, low;
        std::int32_t volume;
    } cases[] = {
        {yahoo, "2024-01-02,187.15,188.44,183.89,185.64,185.40,82488700", 187.15, 188.44, 183.89,
         82488700},
        {semicolons, "02.01.2024;1,5;2,5;0,5;2", 1.5, 2.5, 0.5, 0},
        {closeOnly, "2024-01-02,1.25", 1.25, 1.25, 1.25, 0},
        {farVolume, manyFields, 1.5, 2.5, 0.5, 77},
    };
    for (const auto& c : cases) {
        const QuoteBarReader reader(TFormatSettings{}, c.fields);
        const QuoteBar bar = reader.Read(c.line);
        EXPECT_EQ(reader.Open(c.line), c.open) << c.line;
        EXPECT_EQ(bar.high, c.high) << c.line;
        EXPECT_EQ(bar.low, c.low) << c.line;
        EXPECT_EQ(bar.volume, c.volume) << c.line;
    }
    // A volume field that is no integer, or missing from a layout that has one, fails as the
    // window's does.
    EXPECT_THROW(QuoteBarReader(TFormatSettings{}, yahoo).Read("2024-01-02,1,2,1,2,2,many"),
                 EConvertError);
    EXPECT_THROW(QuoteBarReader(TFormatSettings{}, yahoo).Read("2024-01-02,1,2"), EConvertError);
}

} // namespace
} // namespace vorlix
