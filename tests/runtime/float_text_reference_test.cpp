// FloatToStrF and FloatToStr against an exact decimal expansion of the value, computed here with
// plain big-integer arithmetic instead of the library's conversions.
#include "runtime/decimal_separator.h"
#include "runtime/float_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace vorlix {
namespace {

// A decimal: digits (no leading zero unless zero) with digits[0] at 10^exponent.
struct Exact {
    std::string digits;
    int exponent = 0;
};

// mantissa * 2^shift written out in full: multiply by 2 or by 5 in base 10^9 limbs.
Exact ExactDecimal(long double x) {
    int binaryExponent = 0;
    const long double fraction = std::frexp(x, &binaryExponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    int shift = binaryExponent - 64;

    std::vector<std::uint32_t> limbs{
        static_cast<std::uint32_t>(mantissa % 1000000000u),
        static_cast<std::uint32_t>(mantissa / 1000000000u % 1000000000u),
        static_cast<std::uint32_t>(mantissa / 1000000000000000000u)};
    const auto multiply = [&limbs](std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product % 1000000000u);
            carry = product / 1000000000u;
        }
        if (carry != 0) {
            limbs.push_back(static_cast<std::uint32_t>(carry));
        }
    };
    int decimalShift = 0;
    for (; shift > 0; --shift) {
        multiply(2);
    }
    for (; shift < 0; ++shift) {
        multiply(5); // m / 2 = m * 5 / 10
        ++decimalShift;
    }
    std::string text;
    for (auto it = limbs.rbegin(); it != limbs.rend(); ++it) {
        std::string limb = std::to_string(*it);
        text += std::string(9 - limb.size(), '0') + limb;
    }
    text.erase(0, std::min(text.find_first_not_of('0'), text.size() - 1));
    const int exponent = static_cast<int>(text.size()) - 1 - decimalShift;
    text.erase(std::max<std::size_t>(text.find_last_not_of('0') + 1, 1));
    return {text, exponent};
}

// Adds one unit in the last place of digits; a carry out of the first digit raises exponent.
void Increment(Exact& d) {
    int i = static_cast<int>(d.digits.size()) - 1;
    while (i >= 0 && d.digits[i] == '9') {
        d.digits[i--] = '0';
    }
    if (i >= 0) {
        ++d.digits[i];
    } else {
        d.digits.insert(d.digits.begin(), '1');
        d.digits.pop_back();
        ++d.exponent;
    }
}

// The x87 BCD store: to nearest, ties to even.
Exact Nearest18(Exact d) {
    if (d.digits.size() <= 18) {
        return d;
    }
    const std::string rest = d.digits.substr(18);
    d.digits.resize(18);
    const bool aboveHalf =
        rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos);
    const bool tie = rest[0] == '5' && !aboveHalf;
    if (aboveHalf || (tie && (d.digits[17] - '0') % 2 == 1)) {
        Increment(d);
    }
    return d;
}

// Keeps `keep` significant digits, half away from zero; an empty result is zero.
Exact HalfAway(Exact d, int keep) {
    if (keep >= static_cast<int>(d.digits.size())) {
        return d;
    }
    if (keep < 0) {
        return {"", d.exponent};
    }
    const bool up = d.digits[keep] >= '5';
    if (keep == 0) {
        return up ? Exact{"1", d.exponent + 1} : Exact{"", d.exponent};
    }
    d.digits.resize(keep);
    if (up) {
        Increment(d);
    }
    return d;
}

// The digit of d at 10^power.
char At(const Exact& d, int power) {
    const int i = d.exponent - power;
    return i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0';
}

std::string ExponentText(const Exact& d, int minDigits) {
    std::string mantissa = d.digits;
    mantissa.erase(mantissa.find_last_not_of('0') + 1);
    std::string out(1, mantissa[0]);
    if (mantissa.size() > 1) {
        out += "." + mantissa.substr(1);
    }
    std::string exponent = std::to_string(std::abs(d.exponent));
    if (static_cast<int>(exponent.size()) < minDigits) {
        exponent.insert(0, minDigits - exponent.size(), '0');
    }
    return out + "E" + (d.exponent < 0 ? "-" : "") + exponent;
}

std::string ReferenceFixed(long double x, int precision, int digits) {
    const Exact nearest = Nearest18(ExactDecimal(std::fabs(x)));
    const Exact rounded = HalfAway(nearest, std::min(nearest.exponent + 1 + digits, precision));
    const bool zero = rounded.digits.find_first_not_of('0') == std::string::npos;
    std::string out = zero || x > 0 ? "" : "-";
    if (!zero && rounded.exponent + 1 > precision) {
        return out + ExponentText(rounded, digits <= 4 ? digits : 0);
    }
    for (int power = std::max(rounded.exponent, 0); power >= 0; --power) {
        out += zero ? '0' : At(rounded, power);
    }
    if (digits > 0) {
        out += '.';
        for (int power = -1; power >= -digits; --power) {
            out += zero ? '0' : At(rounded, power);
        }
    }
    return out;
}

std::string ReferenceGeneral(long double x) {
    Exact rounded = HalfAway(Nearest18(ExactDecimal(std::fabs(x))), 15);
    rounded.digits.erase(rounded.digits.find_last_not_of('0') + 1);
    if (rounded.digits.empty()) {
        return "0";
    }
    std::string out = x < 0 ? "-" : "";
    if (rounded.exponent >= 15 || rounded.exponent < -4) {
        return out + ExponentText(rounded, 0);
    }
    for (int power = std::max(rounded.exponent, 0); power >= 0; --power) {
        out += At(rounded, power);
    }
    const int last = rounded.exponent - static_cast<int>(rounded.digits.size()) + 1;
    if (last < 0) {
        out += '.';
        for (int power = -1; power >= last; --power) {
            out += At(rounded, power);
        }
    }
    return out;
}

class FloatTextReference : public ::testing::Test {
protected:
    void SetUp() override { SetDecimalSeparator('.'); }

    // Checks every precision and decimal count the program uses, and a few it does not.
    void Check(long double x) {
        static constexpr int kPrecisions[] = {1, 4, 8, 12, 18};
        static constexpr int kDigits[] = {0, 1, 2, 4, 5, 9, 18};
        for (const int precision : kPrecisions) {
            for (const int digits : kDigits) {
                ASSERT_EQ(FloatToStrF(x, ffFixed, precision, digits),
                          ReferenceFixed(x, precision, digits))
                    << "x = " << ExactDecimal(x).digits << "e" << ExactDecimal(x).exponent << " P"
                    << precision << " D" << digits;
            }
        }
        ASSERT_EQ(FloatToStr(x), ReferenceGeneral(x))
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
