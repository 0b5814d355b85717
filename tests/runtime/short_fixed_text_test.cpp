// The quick fixed format against the exact big-decimal reference: it must give the reference's
// text whenever it answers, answer for the stored prices and levels the program prints, and
// leave the rest to the general path untouched.
#include "runtime/float_text.h"
#include "tests/support/float_text_reference.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>

namespace vorlix {
namespace {

using testing::ExactDecimal;
using testing::ReferenceFixed;

// The quick text with the point, or "none" when it leaves the value to the general path.
std::string Quick(long double value, int precision, int digits) {
    std::string out = "kept";
    if (!AppendShortFixed(out, value, precision, digits, '.')) {
        return out == "kept" ? "none" : "changed the text without answering: " + out;
    }
    return out.substr(4);
}

std::string Shown(long double value, int precision, int digits) {
    const testing::Exact exact = ExactDecimal(value);
    return exact.digits + "e" + std::to_string(exact.exponent) + " P" + std::to_string(precision) +
           " D" + std::to_string(digits);
}

struct QuickCase {
    long double value;
    int precision;
    int digits;
    const char* expected; // "none" where the general path must answer
};

TEST(ShortFixedText, AnswersShortValuesAndLeavesTheRest) {
    const QuickCase cases[] = {
        // Stored prices and levels: a long way from any half.
        {1.14598, 8, 5, "1.14598"},
        {1.1459799999999999, 8, 6, "1.145980"},
        {-1.2874L, 8, 4, "-1.2874"},
        {15343.0, 8, 2, "15343.00"},
        {105.572, 8, 3, "105.572"},
        {0.001, 8, 4, "0.0010"},
        {0.00001235L, 8, 8, "0.00001235"},
        {25.714L, 4, 1, "25.7"},
        {1234.56L, 4, 1, "none"}, // five digits do not fit in four: the general path rounds
        {123.44L, 4, 1, "123.4"},
        // Whole numbers, zeros and what rounds to zero: no minus sign on a zero.
        {0.0L, 8, 4, "0.0000"},
        {-0.0L, 8, 0, "0"},
        {0.0004L, 8, 2, "0.00"},
        {-0.004L, 8, 2, "0.00"},
        {7.0L, 1, 0, "7"},
        {9.0L, 1, 0, "none"}, // at the limit 10^precision - 1
        // A carry into a new digit.
        {9.996L, 8, 2, "10.00"},
        {0.996L, 8, 2, "1.00"},
        {-0.0051L, 8, 2, "-0.01"},
        // Halves and values near them go to the general path, whichever side they lie on.
        {0.5L, 8, 0, "none"},
        {0.125L, 8, 2, "none"},
        {2.675, 8, 2, "none"},
        {1969.0L / 20, 4, 1, "none"},
        {1.2049999999999998, 8, 3, "1.205"}, // far from the half at 1.2045
        {1.2055L, 8, 3, "none"},
        // Outside the quick range: more than 15 digits, too large, not finite.
        {1.5L, 18, 16, "none"},
        {1e15L, 18, 0, "none"},
        {999999999999999.0L, 18, 0, "none"},
        {999999999999998.0L, 18, 0, "999999999999998"},
        {99999999999998.0L, 18, 0, "99999999999998"},
        {std::numeric_limits<long double>::infinity(), 8, 2, "none"},
        {std::numeric_limits<long double>::quiet_NaN(), 8, 2, "none"},
        {12.5L, 0, 0, "none"},
        {12.25L, 8, -1, "none"},
    };
    for (const QuickCase& c : cases) {
        SCOPED_TRACE(Shown(c.value, c.precision, c.digits));
        EXPECT_EQ(Quick(c.value, c.precision, c.digits), c.expected);
        if (std::string(c.expected) != "none") {
            EXPECT_EQ(c.expected, ReferenceFixed(c.value, c.precision, c.digits));
        }
    }
}

TEST(ShortFixedText, WritesTheSeparatorItIsGiven) {
    std::string out;
    ASSERT_TRUE(AppendShortFixed(out, -1.14598, 8, 5, ','));
    EXPECT_EQ(out, "-1,14598");
}

// Every answer is checked against the reference; the stored values of decimals with no more
// decimals than shown must all be answered, as every price and level of a quote file is.
void CheckAgainstReference(long double value, int precision, int digits, bool mustAnswer) {
    const std::string quick = Quick(value, precision, digits);
    if (quick == "none") {
        ASSERT_FALSE(mustAnswer) << Shown(value, precision, digits);
        return;
    }
    ASSERT_EQ(quick, ReferenceFixed(value, precision, digits)) << Shown(value, precision, digits);
}

TEST(ShortFixedText, StoredDecimalsAndTheirNeighbours) {
    std::mt19937_64 random(20261215);
    std::uniform_int_distribution<std::int64_t> units(0, 99999999);
    std::uniform_int_distribution<int> scale(0, 8);
    std::uniform_int_distribution<int> extra(0, 3);
    for (int i = 0; i < 20000; ++i) {
        const int decimals = scale(random);
        const int digits = decimals + extra(random);
        const double price = static_cast<double>(units(random)) / std::pow(10.0, decimals);
        const bool fits = price * std::pow(10.0, digits) < 1e8 - 2;
        CheckAgainstReference(price, 8, digits, fits);
        CheckAgainstReference(-price, 8, digits, fits);
        // The doubles next to it, and values a hair either side of the half below it.
        CheckAgainstReference(std::nextafter(price, 0.0), 8, digits, false);
        CheckAgainstReference(std::nextafter(price, 1e9), 8, digits, false);
        const long double half = (price - 0.5L / std::pow(10.0L, digits));
        for (const long double offset : {-1e-7L, -1e-9L, 0.0L, 1e-9L, 1e-7L}) {
            CheckAgainstReference(half + offset / std::pow(10.0L, digits), 8, digits, false);
        }
    }
}

TEST(ShortFixedText, RandomValuesEveryPrecisionAndDecimalCount) {
    std::mt19937_64 random(151226);
    std::uniform_int_distribution<int> exponent(-60, 56);
    for (int i = 0; i < 20000; ++i) {
        const long double value =
            std::ldexp(static_cast<long double>(random() | (1ull << 63)), exponent(random) - 64);
        const int precision = 1 + static_cast<int>(random() % 18);
        const int digits = static_cast<int>(random() % 19);
        CheckAgainstReference(i % 2 == 0 ? value : -value, precision, digits, false);
    }
}

TEST(ShortFixedText, AverageVolumesAsTheColumnRowsShowThem) {
    std::mt19937_64 random(3);
    std::uniform_int_distribution<std::int64_t> volume(0, 100000000);
    std::uniform_int_distribution<std::int64_t> boxes(1, 5000);
    for (int i = 0; i < 20000; ++i) {
        CheckAgainstReference(static_cast<long double>(volume(random)) / boxes(random), 4, 1,
                              false);
    }
}

} // namespace
} // namespace vorlix
