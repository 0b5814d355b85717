/*
 * Checks StrToReal, which picks a number out of arbitrary text instead of demanding a well-formed
 * one. It keeps the digits and the first point or comma and converts what is left, so signs,
 * letters, blanks and later separators vanish and no result is negative. Empty text reads as 0,
 * but text that keeps nothing raises EConvertError, and a kept number beyond the double range
 * raises EOverflow. All tests but the last run once per separator.
 */
#include "runtime/errors.h"
#include "runtime/float_text.h"
#include "runtime/str_to_real.h"
#include "tests/support/separator_fixture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace vorlix {
namespace {

using testing::SeparatorName;
using testing::SeparatorTest;

struct RealRow {
    const char* text;
    const char* kept; // as the comma locale keeps it
    double value;
};

class StrToRealTest : public SeparatorTest {};

TEST_P(StrToRealTest, KeepsDigitsAndTheFirstPointOrComma) {
    // A dropped character does not end the number: "1e5" keeps 1 and 5 and gives 15. In "1,234.56"
    // the comma comes first and becomes the decimal mark, so the later point is dropped and the
    // value is 1.23456.
    const RealRow rows[] = {
        {"1.2345", "1,2345", 1.2345},
        {"1,2345", "1,2345", 1.2345},
        {"-0.5", "0,5", 0.5},
        {"1.2.3", "1,23", 1.23},
        {"1,234.56", "1,23456", 1.23456},
        {"12a3", "123", 123},
        {"1e5", "15", 15},
        {".5", ",5", 0.5},
        {"7.", "7,", 7},
        {".", ",", 0},
        {",", ",", 0},
        {"", "", 0},
        // Quote-line fields and other shapes the program meets.
        {"1.2874", "1,2874", 1.2874},
        {" 152 ", "152", 152},
        {"+3", "3", 3},
        {"\"1.5\"", "1,5", 1.5},
        {"1 000,5", "1000,5", 1000.5},
        {"0.0001", "0,0001", 0.0001},
        {"00010", "00010", 10},
        {"2.675", "2,675", 2.675},
        {"1.7976931348623157e308", "1,7976931348623157308", 1.7976931348623157308},
    };
    // The text goes in as written, without Local, because both marks must work under either
    // separator. The kept column only labels a failure; the value is what is compared.
    for (const RealRow& row : rows) {
        EXPECT_EQ(StrToReal(row.text, Settings()), row.value)
            << row.text << " kept " << Local(row.kept);
    }
}

TEST_P(StrToRealTest, TextThatKeepsNothingFails) {
    // A single blank fails although the empty text gives 0. The message quotes what was kept, not
    // the input, hence the empty quotes for each of these texts.
    for (const char* text : {"abc", "-", "+", " ", "e", "-e+", "\xff\xfe"}) {
        try {
            StrToReal(text, Settings());
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const EConvertError& e) {
            EXPECT_STREQ(e.what(), "'' is not a valid floating point value") << text;
        }
    }
}

TEST_P(StrToRealTest, ReadsBackFixedTextOfPrices) {
    // A price of at most eight significant digits prints as its own digits and reads back as the
    // same double, whatever side of the written decimal the double lies on.
    std::mt19937 random(1234);
    std::uniform_int_distribution<long long> units(0, 99999999);
    for (int digits = 0; digits <= 8; ++digits) {
        for (int i = 0; i < 500; ++i) {
            const long long n = units(random);
            // Both operands are exact as doubles, so this single division gives the double nearest
            // to the written decimal, which is also what a correctly rounded reading of the text
            // gives.
            const double price = static_cast<double>(n) / std::pow(10.0, digits);
            std::string expected = std::to_string(n);
            if (digits > 0) {
                // Pads with zeros until a digit stands before the separator. For n = 5 and digits
                // = 3, three zeros give "0005" and the separator goes in at 4 - 3 = 1, making
                // "0.005". A longer n would make the count negative, so it is held at 0.
                expected.insert(0, std::max<int>(digits + 1 - static_cast<int>(expected.size()), 0),
                                '0');
                expected.insert(expected.size() - digits, 1, GetParam());
            }
            const std::string text = FloatToStrF(price, ffFixed, 8, digits, Settings());
            ASSERT_EQ(text, expected);
            EXPECT_EQ(StrToReal(text, Settings()), price) << text;
        }
    }
    EXPECT_EQ(StrToReal(FloatToStrF(0.5, ffFixed, 8, 0, Settings()), Settings()),
              1.0); // rounded away, as printed
}

TEST_P(StrToRealTest, LongTextsGiveTheValueOrAClearError) {
    const std::string digits400 = "1" + std::string(399, '0');
    EXPECT_THROW(StrToReal(digits400, Settings()), EOverflow);
    EXPECT_EQ(StrToReal("0." + std::string(398, '0') + "1", Settings()), 0.0);

    std::string pi = "3.";
    for (int i = 0; i < 400; ++i) {
        pi += "14159265358979323846"[i % 20];
    }
    // std::from_chars reads the point whatever the locale and rounds to the nearest double, so it
    // serves as the reference for both runs.
    double expected = 0;
    std::from_chars(pi.data(), pi.data() + pi.size(), expected);
    EXPECT_EQ(StrToReal(pi, Settings()), expected);
    // Nothing before the number may be a digit, point or comma, or it would be kept too. The comma
    // after USD follows the point and is dropped.
    EXPECT_EQ(StrToReal("price: " + pi + " USD, rounded", Settings()), expected);

    // Leading zeros add nothing to the value, and only the first of the commas after the 2 is
    // kept.
    EXPECT_EQ(StrToReal(std::string(100000, '0') + "1.5", Settings()), 1.5);
    EXPECT_EQ(StrToReal("2" + std::string(100000, ','), Settings()), 2.0);
    EXPECT_THROW(StrToReal(std::string(100000, 'x'), Settings()), EConvertError);
}

TEST_P(StrToRealTest, AnyBytesGiveANumberOrTheConversionError) {
    for (int c = 0; c < 256; ++c) {
        // Built by length so that byte 0 makes a text of one character. As a C string it would be
        // empty, which reads as 0 instead of failing.
        const std::string text(1, static_cast<char>(c));
        if ((c >= '0' && c <= '9') || c == '.' || c == ',') {
            EXPECT_EQ(StrToReal(text, Settings()), c >= '0' && c <= '9' ? c - '0' : 0) << c;
        } else {
            EXPECT_THROW(StrToReal(text, Settings()), EConvertError) << c;
        }
    }
    std::mt19937 random(99);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 40);
    for (int i = 0; i < 20000; ++i) {
        std::string text(static_cast<std::size_t>(length(random)), '\0');
        for (char& c : text) {
            c = static_cast<char>(byte(random));
        }
        try {
            EXPECT_GE(StrToReal(text, Settings()), 0.0);
        } catch (const EConvertError&) {
            // The error is right only when there was nothing to keep; a lone point or comma is
            // enough to give 0.
            EXPECT_EQ(text.find_first_of("0123456789.,"), std::string::npos);
        } catch (const EOverflow&) {
            // At most 40 digits stay below 10^40, far inside the double range.
            ADD_FAILURE() << "overflow from a short text";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Separators, StrToRealTest, ::testing::Values('.', ','), SeparatorName);

TEST(StrToRealOtherSeparator, PointOrCommaStillMarksDecimals) {
    // A locale whose separator is neither: the text's own separator is dropped, and the point or
    // comma still becomes the decimal mark.
    const TFormatSettings middleDot{'\xb7'};
    EXPECT_EQ(StrToReal("1.25", middleDot), 1.25);
    EXPECT_EQ(StrToReal("1,25", middleDot), 1.25);
    // The literal is split because a hex escape takes in all hex digits that follow, so "\xb725"
    // would be read as one character.
    EXPECT_EQ(StrToReal("1\xb7"
                        "25",
                        middleDot),
              125);
    EXPECT_EQ(StrToReal(".", middleDot), 0);
    EXPECT_EQ(FloatToStrF(1.25L, ffFixed, 8, 2, middleDot), "1\xb7"
                                                            "25");
}

} // namespace
} // namespace vorlix
