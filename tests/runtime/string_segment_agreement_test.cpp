// The one-pass field split and the short cut for plain numbers must give exactly what the
// field-by-field routines give; random texts around the places where they change strategy.
#include "runtime/float_text.h"
#include "runtime/str_to_real.h"
#include "runtime/string_segment.h"
#include "tests/support/separator_fixture.h"

#include <array>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace vorlix {
namespace {

using testing::SeparatorName;
using testing::SeparatorTest;

// A text of minLength to maxLength characters drawn from alphabet.
std::string RandomText(std::mt19937& random, std::string_view alphabet, int minLength,
                       int maxLength) {
    std::uniform_int_distribution<int> length(minLength, maxLength);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string text(static_cast<std::size_t>(length(random)), ' ');
    for (char& c : text) {
        c = alphabet[pick(random)];
    }
    return text;
}

TEST(SplitSegments, AgreesWithStringSegmentOnEveryField) {
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        // Lengths cross the 16-byte steps of the scan; few letters, so fields are often empty.
        const std::string line = RandomText(random, ",,,ab1.|", 0, 70);
        // A view inside a larger text: the scan must not take fields from beyond its end.
        const std::string padded = line + ",x,y,z,,,,,,,,,,,,,,,,";
        const std::string_view view(padded.data(), line.size());
        std::array<std::string_view, 9> fields;
        SplitSegments(view, ',', fields);
        for (int n = 1; n <= static_cast<int>(fields.size()); ++n) {
            ASSERT_EQ(fields[static_cast<std::size_t>(n - 1)], StringSegment(view, ',', n))
                << '"' << line << "\" field " << n;
        }
    }
}

// Only the fields asked for are written, none when none are asked.
TEST(SplitSegments, TakesFewerFieldsThanTheLineHas) {
    std::array<std::string_view, 3> fields{"kept", "kept", "kept"};
    SplitSegments("a|b", '|', std::span(fields).first(0));
    EXPECT_EQ(fields, (std::array<std::string_view, 3>{"kept", "kept", "kept"}));
    SplitSegments("a,bb,ccc", ',', std::span(fields).first(2));
    EXPECT_EQ(fields, (std::array<std::string_view, 3>{"a", "bb", "kept"}));
}

class StrToRealAgreementTest : public SeparatorTest {
protected:
    // The conversion the rules describe: digits and the first point or comma, as the locale's
    // separator, read by StrToFloat.
    static double KeptTextValue(const std::string& text) {
        std::string kept;
        bool separator = false;
        for (const char c : text) {
            if (c >= '0' && c <= '9') {
                kept += c;
            } else if ((c == '.' || c == ',') && !separator) {
                kept += GetParam();
                separator = true;
            }
        }
        return StrToFloat(kept, Settings());
    }
};

TEST_P(StrToRealAgreementTest, EqualsTheKeptTextsConversion) {
    std::mt19937 random(11);
    for (int i = 0; i < 100000; ++i) {
        // Mostly digits, so that long runs reach past 2^53 and past 19 digits.
        const std::string text = RandomText(random, "0123456789012345678998.,.-e ", 1, 26);
        if (text.find_first_of("0123456789.,") == std::string::npos) {
            continue;
        }
        ASSERT_EQ(StrToReal(text, Settings()), KeptTextValue(text)) << '"' << text << '"';
    }
}

TEST_P(StrToRealAgreementTest, AtTheEdgesOfExactDigits) {
    for (const char* text :
         {"9007199254740992", "9007199254740993", "9007199254740995", "900719925474099.3",
          "0.0000000000000000000001", "0.00000000000000000000001", "1234567890123456789",
          "12345678901234567890", "0000000000000000000.5", "4.35", "0.1", "0.3",
          "1.2049999999999998", "2.675", "123456789.987654321"}) {
        EXPECT_EQ(StrToReal(text, Settings()), KeptTextValue(text)) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Separators, StrToRealAgreementTest, ::testing::Values('.', ','),
                         SeparatorName);

} // namespace
} // namespace vorlix
