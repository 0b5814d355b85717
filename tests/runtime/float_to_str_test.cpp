/*
 * Checks the text that FloatToStrF and FloatToStr give for long double values: fixed form, its
 * switch to exponent form, general form with up to 15 digits, and the names of non-finite values.
 * Both suites run once with the point and once with the comma. The tables are written with the
 * point, Settings supplies the separator under test, and Local brings the expected text into line
 * with it. AppendFloatToStrF has no table of its own and is compared with FloatToStrF.
 */
#include "runtime/float_text.h"
#include "tests/support/separator_fixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace vorlix {
namespace {

using testing::SeparatorName;
using testing::SeparatorTest;

// One fixed-form call and its text. The precision counts significant digits and digits counts
// decimals. A value written without the L suffix is a double widened to long double, so it brings
// the double's error into the rounding.
struct FixedCase {
    long double value;
    int precision;
    int digits;
    const char* expected; // written with the point
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe a failing
// case. The value is narrowed to double for display, so long doubles that differ slightly can
// print alike.
void PrintTo(const FixedCase& c, std::ostream* os) {
    *os << static_cast<double>(c.value) << " P" << c.precision << " D" << c.digits;
}

class FloatToStrFFixed : public SeparatorTest {};

// Named cases of the number-text conventions; each one has gone wrong in some implementation.
TEST_P(FloatToStrFFixed, RoundsHalfAwayOnNearest18Digits) {
    // The value is first taken to its nearest 18 significant digits, and halves then go away from
    // zero. 1969/20 is 98.45; the error of the extended quotient lies below the 18th digit, so it
    // counts as exactly 98.45 and gives 98.5. The double nearest 1.45 is about 4.4e-17 too small,
    // which 18 digits still show, so it gives 1.4.
    const FixedCase cases[] = {
        {0.125L, 8, 2, "0.13"},
        {2.675, 8, 2, "2.67"}, // the double lies just below 2.675
        {12345.6789L, 8, 4, "12345.6790"},
        {1234.56L, 4, 1, "1235.0"},
        {25.714L, 4, 1, "25.7"},
        {0.25L, 4, 1, "0.3"},
        {1.2049999999999998, 8, 4, "1.2050"},
        {34.33, 8, 0, "34"},
        // Nearest 18 digits, not the first 18: see number-text.md.
        {1969.0L / 20, 4, 1, "98.5"},
        {157.0L / 40, 8, 2, "3.93"},
        {29.0L / 20, 4, 1, "1.5"},
        {static_cast<long double>(1.45), 4, 1, "1.4"},
        // A carry into a new integer digit.
        {9.99L, 8, 1, "10.0"},
        {99999999.4L, 8, 0, "99999999"},
        {0.996L, 8, 2, "1.00"},
        // Values below one and zeros: no minus sign on anything that rounds to zero.
        {0.0004L, 8, 2, "0.00"},
        {-0.004L, 8, 2, "0.00"},
        {-0.005L, 8, 2, "-0.01"},
        {0.005L, 8, 2, "0.01"},
        {0.0L, 8, 4, "0.0000"},
        {-0.0L, 8, 0, "0"},
        {0.0L, 4, 1, "0.0"},
        {0.000012345L, 8, 8, "0.00001235"},
        {0.4L, 8, 0, "0"},
        {0.5L, 8, 0, "1"},
        {-0.5L, 8, 0, "-1"},
        {-1.2874L, 8, 4, "-1.2874"},
        {-25.75L, 4, 1, "-25.8"},
        // Precision cuts the decimals and zeros fill them.
        {1.23456789L, 4, 6, "1.235000"},
        {1.2874L, 8, 0, "1"},
        // Precision above 18 counts as 18; decimals above 18 as 18.
        {0.1L, 30, 20, "0.100000000000000000"},
        {1.0L / 3, 18, 18, "0.333333333333333333"},
        {2.0L / 3, 99, 18, "0.666666666666666667"},
    };
    for (const FixedCase& c : cases) {
        EXPECT_EQ(FloatToStrF(c.value, ffFixed, c.precision, c.digits, Settings()),
                  Local(c.expected))
            << ::testing::PrintToString(c);
    }
}

TEST_P(FloatToStrFFixed, ExponentFormWhenIntegerDigitsExceedPrecision) {
    // Once the rounded integer part needs more digits than the precision, the mantissa is cut to
    // the precision and loses its trailing zeros. The decimal count then sets the least number of
    // exponent digits: for 123456789, 4 gives E0008, 2 gives E08 and 0 gives E8, while 5 pads
    // nothing and gives E8 again. The last row needs a long double with a 15-bit exponent, whose
    // largest value is about 1.19E4932.
    const FixedCase cases[] = {
        {123456789.0L, 8, 4, "1.2345679E0008"},
        {123456789.0L, 8, 0, "1.2345679E8"},
        {123456789.0L, 8, 2, "1.2345679E08"},
        {123456789.0L, 8, 5, "1.2345679E8"},
        {12345.6L, 4, 1, "1.235E4"},
        {37037.0L / 3, 4, 1, "1.235E4"},
        {10000.0L, 4, 1, "1E4"},
        {1e8L, 8, 0, "1E8"},
        {-1e8L, 8, 0, "-1E8"},
        {9999.96L, 4, 1, "1E4"}, // the carry makes a fifth integer digit
        {99999999.6L, 8, 0, "1E8"},
        {1e300L, 8, 4, "1E0300"},
        {-1.5e300L, 8, 1, "-1.5E300"},
        {123456789.0L, 1, 0, "1E8"},
        {123.456L, 2, 2, "1.2E02"},
        {std::numeric_limits<long double>::max(), 8, 0, "1.1897315E4932"},
    };
    for (const FixedCase& c : cases) {
        EXPECT_EQ(FloatToStrF(c.value, ffFixed, c.precision, c.digits, Settings()),
                  Local(c.expected))
            << ::testing::PrintToString(c);
    }
}

// These names hold no separator, so they are compared without Local. Infinity keeps its minus
// sign, and neither precision nor decimals add anything to the text.
TEST_P(FloatToStrFFixed, NonFiniteValuesHaveFixedNames) {
    const long double inf = std::numeric_limits<long double>::infinity();
    EXPECT_EQ(FloatToStrF(inf, ffFixed, 8, 4, Settings()), "INF");
    EXPECT_EQ(FloatToStrF(-inf, ffFixed, 8, 4, Settings()), "-INF");
    EXPECT_EQ(FloatToStrF(std::numeric_limits<long double>::quiet_NaN(), ffFixed, 8, 4, Settings()),
              "NAN");
    EXPECT_EQ(FloatToStr(inf, Settings()), "INF");
    EXPECT_EQ(FloatToStr(-inf, Settings()), "-INF");
    EXPECT_EQ(FloatToStr(std::numeric_limits<double>::quiet_NaN(), Settings()), "NAN");
}

// Both values lie far below half of the last decimal shown, so every digit comes out zero and the
// negative one loses its minus sign.
TEST_P(FloatToStrFFixed, SmallestValuesRoundToZero) {
    EXPECT_EQ(
        FloatToStrF(std::numeric_limits<long double>::denorm_min(), ffFixed, 18, 18, Settings()),
        Local("0.000000000000000000"));
    EXPECT_EQ(FloatToStrF(-std::numeric_limits<double>::min(), ffFixed, 8, 4, Settings()),
              Local("0.0000"));
}

// This test brings its own settings, so it runs alike for both parameters. Default settings write
// the point. A text without decimals has no separator at all, which is why 1E-5 looks the same
// under the semicolon.
TEST_P(FloatToStrFFixed, AnySeparatorIsWrittenAsGiven) {
    const TFormatSettings point;
    EXPECT_EQ(FloatToStrF(1.207, ffFixed, 15, 4, point), "1.2070");
    EXPECT_EQ(FloatToStrF(123456789, ffFixed, 8, 4, point), "1.2345679E0008");
    EXPECT_EQ(FloatToStr(0.001, point), "0.001");
    EXPECT_EQ(FloatToStr(1e-5, TFormatSettings{';'}), "1E-5");
    EXPECT_EQ(FloatToStr(2.5, TFormatSettings{';'}), "2;5");
}

// Appending gives FloatToStrF's text after what the text held, on the quick path and on the
// general one alike: halves, exponent form, more than 15 digits, names of non-finite values.
TEST_P(FloatToStrFFixed, AppendingGivesTheSameTextAfterWhatWasHeld) {
    struct Printed {
        long double value;
        int precision;
        int digits;
    };
    // No texts are listed, because FloatToStrF is the reference here and the tables above check
    // it.
    const Printed cases[] = {
        {1.14598, 8, 5},
        {-0.004L, 8, 2},
        {0.125L, 8, 2},
        {123456789, 8, 4},
        {1.5L, 18, 16},
        {std::numeric_limits<long double>::infinity(), 8, 4},
        {-std::numeric_limits<long double>::infinity(), 8, 4},
        {std::numeric_limits<long double>::quiet_NaN(), 8, 4},
    };
    const TFormatSettings semicolon{';'};
    for (const Printed& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << static_cast<double>(c.value) << " P" << c.precision << " D" << c.digits);
        // The held text has a digit, a minus sign and multi-byte characters in it, so an append
        // that searched or edited the whole string instead of its own part would give a different
        // result.
        for (const std::string held : {"", "7x - объём"}) {
            std::string text = held;
            AppendFloatToStrF(text, c.value, ffFixed, c.precision, c.digits, Settings());
            EXPECT_EQ(text,
                      held + FloatToStrF(c.value, ffFixed, c.precision, c.digits, Settings()));
            text = held;
            AppendFloatToStrF(text, c.value, ffFixed, c.precision, c.digits, semicolon);
            EXPECT_EQ(text, held + FloatToStrF(c.value, ffFixed, c.precision, c.digits, semicolon));
        }
    }
}

// Runs each test of the suite once per separator; SeparatorName supplies the last part of the test
// names.
INSTANTIATE_TEST_SUITE_P(Separators, FloatToStrFFixed, ::testing::Values('.', ','), SeparatorName);

struct GeneralCase {
    long double value;
    const char* expected;
};

class FloatToStrGeneral : public SeparatorTest {};

TEST_P(FloatToStrGeneral, FifteenDigitsWithoutTrailingZeros) {
    // Fifteen significant digits are kept, counted from the first non-zero one: 100/7 shows two
    // integer digits and thirteen decimals, while 1/3 shows fifteen decimals. The form is chosen
    // from the rounded value, not from the value passed in, so the rows next to 1E15 and 0.0001
    // change form through rounding alone.
    const GeneralCase cases[] = {
        {1.0L, "1"},
        {0.0L, "0"},
        {-0.0L, "0"},
        {1.5L, "1.5"},
        {-2.25L, "-2.25"},
        {0.1, "0.1"}, // the double's 0.1000000000000000055… shows 15 digits
        {1.2874, "1.2874"},
        {3e9L, "3000000000"},
        {0.0001L, "0.0001"},
        {0.00012345L, "0.00012345"},
        {123456789012345.0L, "123456789012345"},
        {999999999999999.0L, "999999999999999"},
        {1.0L / 3, "0.333333333333333"},
        {2.0L / 3, "0.666666666666667"},
        {0.1234567890123456L, "0.123456789012346"},
        {1.000000000000005L, "1.00000000000001"}, // half away from zero at the 15th digit
        {100.0L / 7, "14.2857142857143"},
        // Exponent form from 1E15 on and below 0.0001.
        {1e15L, "1E15"},
        {999999999999999.5L, "1E15"}, // rounds up into exponent form
        {1234567890123456789.0L, "1.23456789012346E18"},
        {1e-5L, "1E-5"},
        {0.00009L, "9E-5"},
        {0.000099999999999999999L, "0.0001"}, // rounds up out of exponent form
        {-1.5e-7L, "-1.5E-7"},
        {1e300L, "1E300"},
        {1e-300L, "1E-300"},
    };
    for (const GeneralCase& c : cases) {
        EXPECT_EQ(FloatToStr(c.value, Settings()), Local(c.expected))
            << static_cast<double>(c.value);
    }
}

INSTANTIATE_TEST_SUITE_P(Separators, FloatToStrGeneral, ::testing::Values('.', ','), SeparatorName);

} // namespace
} // namespace vorlix
