/*
 * Tries StrToFloat on whole texts, once with the point and once with the comma as the decimal
 * separator. The tables are written with the point and pass through Local before the call, so one
 * table serves both runs. Results are compared for exact equality, not within a tolerance. Text
 * that is not entirely a number must raise EConvertError, and a number too large for a double must
 * raise EOverflow, while one too small reads as zero.
 */
#include "runtime/errors.h"
#include "runtime/float_text.h"
#include "tests/support/separator_fixture.h"

#include <cfloat>
#include <gtest/gtest.h>
#include <string>

namespace vorlix {
namespace {

using testing::SeparatorName;
using testing::SeparatorTest;

struct ParseCase {
    const char* text; // written with the point
    double value;
};

class StrToFloatTest : public SeparatorTest {
protected:
    // The message must quote the text exactly as passed, blanks included. An accepted text is
    // recorded without stopping, so the caller's loop still tries the rest.
    void ExpectRejected(const std::string& text) {
        try {
            const double value = StrToFloat(text, Settings());
            ADD_FAILURE() << "'" << text << "' gave " << value;
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), "'" + text + "' is not a valid floating point value");
        }
    }
};

TEST_P(StrToFloatTest, Accepts) {
    const ParseCase cases[] = {
        {"1.2874", 1.2874},
        {"0", 0.0},
        {"152", 152.0},
        {"-0.5", -0.5},
        {"+0.5", 0.5},
        {"  1.5", 1.5},
        {"1.5  ", 1.5},
        {"  -1.5  ", -1.5},
        {".5", 0.5},
        {"7.", 7.0},
        {".", 0.0},
        {"-.", 0.0},
        {"1e5", 1e5},
        {"1E5", 1e5},
        {"1.5e-3", 1.5e-3},
        {"1.5E+3", 1.5e3},
        {".e5", 0.0},
        {"000123.4500", 123.45},
        {"0.1", 0.1},
        {"2.675", 2.675},
        {"1.7976931348623157e308", DBL_MAX},
        {"4.9406564584124654e-324", 4.9406564584124654e-324},
        {"1e-400", 0.0}, // underflow reads as zero
        {"0e999999999999999999999", 0.0},
    };
    // Zeros of either sign compare equal, so "-." passes whether it reads as 0.0 or -0.0.
    for (const ParseCase& c : cases) {
        const std::string text = Local(c.text);
        EXPECT_EQ(StrToFloat(text, Settings()), c.value) << text;
    }
}

TEST_P(StrToFloatTest, RejectsWithWholeText) {
    const char* texts[] = {"",    " ",   "-",    "+",   "abc", "1.2.3", "1..2", "1 2",
                           "- 1", "--1", "e5",   "1e",  "1e+", "1e 5",  "1e5.", "1.5x",
                           "\t1", "1\n", "0x10", "INF", "NAN", "1,2,3"};
    for (const char* text : texts) {
        ExpectRejected(Local(text));
    }
}

TEST_P(StrToFloatTest, OnlyTheSeparatorMarksDecimals) {
    // The other of point and comma is just an invalid character.
    const std::string other = GetParam() == '.' ? "1,5" : "1.5";
    // Passed without Local, so the wrong mark arrives as written: "1,5" in the point run, "1.5" in
    // the comma run.
    ExpectRejected(other);
}

TEST_P(StrToFloatTest, BeyondDoubleRangeOverflows) {
    // 1.8e308 is just above DBL_MAX, about 1.7977e308. The last exponent is too long for a 64-bit
    // integer and must still count as overflow.
    for (const char* text : {"1e309", "-1e309", "1.8e308", "1e999999999999999999999"}) {
        EXPECT_THROW(StrToFloat(Local(text), Settings()), EOverflow) << text;
    }
    try {
        StrToFloat("1e400", Settings());
    } catch (const EOverflow& e) {
        EXPECT_STREQ(e.what(), "Floating point overflow");
    }
}

TEST_P(StrToFloatTest, ManyDigitsRoundCorrectly) {
    // 1 + 2^-53 lies exactly halfway between two doubles and rounds to even; any nonzero digit
    // after it, however far, must round up.
    const std::string half = "1.00000000000000011102230246251565404236316680908203125";
    EXPECT_EQ(StrToFloat(Local(half), Settings()), 1.0);
    // The final 1 is the 2054th decimal, yet it breaks the tie upwards to the next double. Without
    // it the zeros leave the tie, which goes to 1.0.
    EXPECT_EQ(StrToFloat(Local(half + std::string(2000, '0') + "1"), Settings()),
              1.0 + DBL_EPSILON);
    EXPECT_EQ(StrToFloat(Local(half + std::string(2000, '0')), Settings()), 1.0);

    // This is 10^399, too large for a double on its own. With "e-399" it is exactly 1, so the
    // range must be judged after the exponent is applied, not from the digit count.
    const std::string digits400 = "1" + std::string(399, '0');
    EXPECT_THROW(StrToFloat(digits400, Settings()), EOverflow);
    EXPECT_EQ(StrToFloat(Local("0." + std::string(398, '0') + "1"), Settings()), 0.0);
    EXPECT_EQ(StrToFloat(Local(std::string(300, '0') + "1.5" + std::string(300, '0')), Settings()),
              1.5);
    EXPECT_EQ(StrToFloat(digits400 + "e-399", Settings()), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Separators, StrToFloatTest, ::testing::Values('.', ','), SeparatorName);

} // namespace
} // namespace vorlix
