// FloatToStrF and FloatToStr against an exact decimal expansion of the value, computed with plain
// big-integer arithmetic instead of the library's conversions.
#include "runtime/float_text.h"
#include "tests/support/float_text_reference.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace vorlix {
namespace {

using testing::ExactDecimal;
using testing::Nearest18;
using testing::ReferenceFixed;
using testing::ReferenceGeneral;

class FloatTextReference : public ::testing::Test {
protected:
    static constexpr TFormatSettings kPoint{'.'};

    // Checks every precision and decimal count the program uses, and a few it does not.
    void Check(long double x) {
        static constexpr int kPrecisions[] = {1, 4, 8, 12, 18};
        static constexpr int kDigits[] = {0, 1, 2, 4, 5, 9, 18};
        for (const int precision : kPrecisions) {
            for (const int digits : kDigits) {
                ASSERT_EQ(FloatToStrF(x, ffFixed, precision, digits, kPoint),
                          ReferenceFixed(x, precision, digits))
                    << "x = " << ExactDecimal(x).digits << "e" << ExactDecimal(x).exponent << " P"
                    << precision << " D" << digits;
            }
        }
        ASSERT_EQ(FloatToStr(x, kPoint), ReferenceGeneral(x))
            << "x = " << ExactDecimal(x).digits << "e" << ExactDecimal(x).exponent;
    }

    std::mt19937_64 random_{20090316};
};

TEST_F(FloatTextReference, ReferenceAgreesWithKnownExpansions) {
    EXPECT_EQ(ExactDecimal(2.675).digits, "267499999999999982236431605997495353221893310546875");
    EXPECT_EQ(Nearest18(ExactDecimal(1969.0L / 20)).digits, "984500000000000000");
    EXPECT_EQ(ReferenceFixed(1969.0L / 20, 4, 1), "98.5");
    EXPECT_EQ(ReferenceFixed(123456789, 8, 4), "1.2345679E0008");
}

TEST_F(FloatTextReference, RandomMantissasOfManyMagnitudes) {
    std::uniform_int_distribution<int> exponent(-80, 100); // about 1e-24 to 1e30
    for (int i = 0; i < 4000; ++i) {
        const long double x =
            std::ldexp(static_cast<long double>(random_() | (1ull << 63)), exponent(random_) - 64);
        Check(i % 2 == 0 ? x : -x);
    }
}

TEST_F(FloatTextReference, QuotientsOfIntegers) {
    // Average volumes: extended quotients that land near halves of the shown digit.
    std::uniform_int_distribution<std::int64_t> numerator(0, 100000000);
    std::uniform_int_distribution<std::int64_t> denominator(1, 2000);
    for (int i = 0; i < 4000; ++i) {
        Check(static_cast<long double>(numerator(random_)) / denominator(random_));
    }
}

TEST_F(FloatTextReference, DoublesWithFewDecimals) {
    // Prices stored as doubles, just above or below a written half.
    std::uniform_int_distribution<std::int64_t> units(0, 1000000000);
    std::uniform_int_distribution<int> scale(0, 9);
    for (int i = 0; i < 4000; ++i) {
        const double price = static_cast<double>(units(random_)) / std::pow(10.0, scale(random_));
        Check(price);
        Check(-price);
    }
}

TEST_F(FloatTextReference, ExactBinaryFractions) {
    // Exact halves at every decimal position: ties that must go away from zero.
    std::uniform_int_distribution<std::int64_t> units(0, 1000000000);
    std::uniform_int_distribution<int> bits(1, 30);
    for (int i = 0; i < 4000; ++i) {
        Check(std::ldexp(static_cast<long double>(units(random_)), -bits(random_)));
    }
}

TEST_F(FloatTextReference, NineteenDigitIntegers) {
    // More digits than 18: the first rounding decides, ties to even.
    std::uniform_int_distribution<std::uint64_t> big(1000000000000000000ull,
                                                     18000000000000000000ull);
    for (int i = 0; i < 2000; ++i) {
        const std::uint64_t n = big(random_);
        Check(static_cast<long double>(n));
        Check(static_cast<long double>(n / 10 * 10 + 5)); // a tie at the 19th digit
    }
}

} // namespace
} // namespace vorlix
