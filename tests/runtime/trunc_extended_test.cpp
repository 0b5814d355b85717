// TruncExtended must give exactly what std::trunc gives for every extended value, sign of zero
// aside (the column builder only compares the result and converts it to an integer).
#include "runtime/float_ops.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

namespace vorlix {
namespace {

void ExpectSameAsTrunc(long double value) {
    const long double expected = std::trunc(value);
    const long double got = TruncExtended(value);
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(got)) << static_cast<double>(value);
        return;
    }
    EXPECT_EQ(got, expected) << std::hexfloat << value;
}

TEST(TruncExtendedTest, EdgeValuesGiveWhatTruncGives) {
    const long double below1 = std::nextafter(1.0L, 0.0L);
    const long double above1 = std::nextafter(1.0L, 2.0L);
    const long double twoTo63 = 0x1p63L;
    const long double cases[] = {
        0.0L,
        -0.0L,
        0.5L,
        -0.5L,
        1.5L,
        -1.5L,
        2.5L,
        -2.5L,
        0.49999999999999999999L,
        below1,
        above1,
        -below1,
        -above1,
        3.0L,
        -3.0L,
        std::nextafter(3.0L, 0.0L),
        std::nextafter(-3.0L, 0.0L),
        std::nextafter(3.0L, 4.0L),
        2147483647.9999999L,
        -2147483648.9999999L,
        4294967296.5L,
        std::nextafter(twoTo63, 0.0L),
        -std::nextafter(twoTo63, 0.0L),
        twoTo63,
        -twoTo63,
        std::nextafter(0x1p62L, 0.0L) + 0.5L,
        0x1p62L + 0.5L,
        0x1p64L,
        -0x1p64L,
        std::numeric_limits<long double>::denorm_min(),
        -std::numeric_limits<long double>::min(),
        std::numeric_limits<long double>::max(),
        std::numeric_limits<long double>::lowest(),
        std::numeric_limits<long double>::infinity(),
        -std::numeric_limits<long double>::infinity(),
        std::numeric_limits<long double>::quiet_NaN(),
    };
    for (const long double value : cases) {
        ExpectSameAsTrunc(value);
    }
}

TEST(TruncExtendedTest, RandomQuotientsGiveWhatTruncGives) {
    // Quotients of prices and box sizes as the column builder forms them, and values of every
    // size up to 2^70, with their neighbours just above and below whole numbers.
    std::mt19937_64 random(20261215);
    std::uniform_real_distribution<double> price(0.0, 5000.0);
    std::uniform_int_distribution<int> exponent(-20, 70);
    for (int i = 0; i < 200000; ++i) {
        const long double quotient = static_cast<long double>(price(random) - price(random)) /
                                     (0.0001L * (1 + static_cast<int>(random() % 100)));
        ExpectSameAsTrunc(quotient);
        const long double whole = std::ldexp(
            std::trunc(std::ldexp(1.0L + (random() % 1000) / 1000.0L, 10)), exponent(random) - 10);
        ExpectSameAsTrunc(std::nextafter(whole, 0.0L));
        ExpectSameAsTrunc(-std::nextafter(whole, 2 * whole));
    }
}

} // namespace
} // namespace vorlix
