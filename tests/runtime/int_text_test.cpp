/*
 * Checks the conversions between integers and text. Writing is tried up to both ends of the 64-bit
 * range, and AppendIntToStr is held to the text of IntToStr. Reading, which gives 32-bit values
 * from decimal or hexadecimal text, is split into two parameterised suites: one lists texts with
 * the values they must give, the other lists texts that must raise EConvertError.
 */
#include "runtime/errors.h"
#include "runtime/int_text.h"

#include <climits>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace vorlix {
namespace {

// LLONG_MIN has no positive counterpart in 64 bits, so code that negated the value before taking
// its digits would overflow on it.
TEST(IntToStr, DigitsWithMinusOnlyForNegatives) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(152), "152");
    EXPECT_EQ(IntToStr(-7), "-7");
    EXPECT_EQ(IntToStr(INT32_MIN), "-2147483648");
    EXPECT_EQ(IntToStr(LLONG_MIN), "-9223372036854775808");
    EXPECT_EQ(IntToStr(LLONG_MAX), "9223372036854775807");
}

// Appending gives IntToStr's text after what the text held, and leaves what it held alone.
TEST(AppendIntToStr, AppendsIntToStrsText) {
    for (const long long value : {0LL, 7LL, -7LL, 1234567890123LL, LLONG_MIN, LLONG_MAX}) {
        // Forty characters exceed the in-place buffer of the common std::string implementations,
        // so appending to a heap-allocated text is covered too.
        for (const std::string& held : {std::string(), std::string("row|"), std::string(40, 'h')}) {
            std::string text = held;
            AppendIntToStr(text, value);
            EXPECT_EQ(text, held + IntToStr(value)) << value;
        }
    }
}

struct IntCase {
    const char* text;
    std::int32_t value;
};

class StrToIntAccepts : public ::testing::TestWithParam<IntCase> {};

TEST_P(StrToIntAccepts, Value) {
    EXPECT_EQ(StrToInt(GetParam().text), GetParam().value);
}

// Leading spaces, one sign and leading zeros are allowed. Range is judged by value and not by
// length, so the last text, far longer than ten digits, still reads as INT32_MAX.
INSTANTIATE_TEST_SUITE_P(Decimal, StrToIntAccepts,
                         ::testing::Values(IntCase{"152", 152}, IntCase{"0", 0}, IntCase{"-0", 0},
                                           IntCase{"+5", 5}, IntCase{"   42", 42},
                                           IntCase{"-42", -42}, IntCase{"  -42", -42},
                                           IntCase{"007", 7}, IntCase{"2147483647", INT32_MAX},
                                           IntCase{"-2147483648", INT32_MIN},
                                           IntCase{"000000000000000000002147483647", INT32_MAX}));

// Hexadecimal reads the 32-bit pattern, so values from $80000000 up are negative, and a sign
// negates that pattern: -$FFFFFFFF is -(-1) = 1.
INSTANTIATE_TEST_SUITE_P(Hex, StrToIntAccepts,
                         ::testing::Values(IntCase{"$10", 16}, IntCase{"x1f", 31},
                                           IntCase{"X1F", 31}, IntCase{"0x10", 16},
                                           IntCase{"0XaB", 171}, IntCase{"-$10", -16},
                                           IntCase{"+0x10", 16}, IntCase{"  $7FFFFFFF", INT32_MAX},
                                           IntCase{"$80000000", INT32_MIN},
                                           IntCase{"$FFFFFFFF", -1}, IntCase{"-$FFFFFFFF", 1},
                                           IntCase{"-$80000000", INT32_MIN},
                                           IntCase{"$000000000FF", 255}, IntCase{"0x0", 0}));

class StrToIntRejects : public ::testing::TestWithParam<const char*> {};

TEST_P(StrToIntRejects, WithWholeTextInMessage) {
    const std::string text = GetParam();
    // The exception is caught by hand because its message has to be compared. FAIL reports a text
    // that was accepted, and an exception of another type leaves the test and fails it.
    try {
        StrToInt(text);
        FAIL() << "accepted '" << text << "'";
    } catch (const EConvertError& e) {
        EXPECT_EQ(std::string(e.what()), "'" + text + "' is not a valid integer value");
    }
}

// Spaces may stand only in front of the sign or digits, and a tab does not count as one. A prefix
// needs at least one digit after it, and the sign goes before the prefix, so "$-1" is refused
// while "-$10" is not.
INSTANTIATE_TEST_SUITE_P(Malformed, StrToIntRejects,
                         ::testing::Values("", " ", "-", "+", "--1", "+-1", "- 1", "12 ", "1 2",
                                           "1.0", "1,0", "1e3", "abc", "12a", "\t1", "1\n", "$",
                                           "0x", "x", "-$", "$G", "0x1g", "$ 1", "$-1", "0b101",
                                           "\xff"));

// Decimal limits are uneven: 2147483648 is refused although -2147483648 reads. Hexadecimal must
// fit in 32 bits, so $100000000, which needs 33, is refused and not cut down to zero.
INSTANTIATE_TEST_SUITE_P(OutOfRange, StrToIntRejects,
                         ::testing::Values("2147483648", "-2147483649", "99999999999999999999",
                                           "-99999999999999999999", "$100000000", "0x1FFFFFFFF",
                                           "-$100000000"));

} // namespace
} // namespace vorlix
