#pragma once

// FloatToStrF and FloatToStr worked out from the exact decimal expansion of a value, with plain
// big-integer arithmetic instead of the library's conversions. The output uses '.' as separator.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace vorlix::testing {

// A decimal: digits (no leading zero unless zero) with digits[0] at 10^exponent.
struct Exact {
    std::string digits;
    int exponent = 0;
};

// mantissa * 2^shift written out in full: multiply by powers of 2 or of 5 in base 10^9 limbs.
// Works for every finite long double, subnormals and the extremes of the range included.
inline Exact ExactDecimal(long double x) {
    int binaryExponent = 0;
    const long double fraction = std::frexp(std::fabs(x), &binaryExponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    int shift = binaryExponent - 64;

    std::vector<std::uint32_t> limbs{
        static_cast<std::uint32_t>(mantissa % 1000000000u),
        static_cast<std::uint32_t>(mantissa / 1000000000u % 1000000000u),
        static_cast<std::uint32_t>(mantissa / 1000000000000000000u)};
    const auto multiply = [&limbs](std::uint64_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product % 1000000000u);
            carry = product / 1000000000u;
        }
        while (carry != 0) {
            limbs.push_back(static_cast<std::uint32_t>(carry % 1000000000u));
            carry /= 1000000000u;
        }
    };
    // A limb times 2^29 or 5^13 stays below 2^64.
    int decimalShift = 0;
    while (shift > 0) {
        const int step = std::min(shift, 29);
        multiply(std::uint64_t{1} << step);
        shift -= step;
    }
    while (shift < 0) {
        const int step = std::min(-shift, 13);
        std::uint64_t factor = 1;
        for (int i = 0; i < step; ++i) {
            factor *= 5; // m / 2 = m * 5 / 10
        }
        multiply(factor);
        decimalShift += step;
        shift += step;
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
inline void Increment(Exact& d) {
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
inline Exact Nearest18(Exact d) {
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
inline Exact HalfAway(Exact d, int keep) {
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
inline char At(const Exact& d, int power) {
    const int i = d.exponent - power;
    return i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0';
}

inline std::string ExponentText(const Exact& d, int minDigits) {
    std::string mantissa = d.digits;
    mantissa.erase(mantissa.find_last_not_of('0') + 1);
    std::string out(1, mantissa[0]);
    if (mantissa.size() > 1) {
        out += '.';
        out.append(mantissa, 1);
    }
    std::string exponent = std::to_string(std::abs(d.exponent));
    if (static_cast<int>(exponent.size()) < minDigits) {
        exponent.insert(0, minDigits - exponent.size(), '0');
    }
    return out + "E" + (d.exponent < 0 ? "-" : "") + exponent;
}

// Fixed format of a value whose magnitude is `exact` (as ExactDecimal gives it).
inline std::string ReferenceFixed(const Exact& exact, bool negative, int precision, int digits) {
    const Exact nearest = Nearest18(exact);
    const Exact rounded = HalfAway(nearest, std::min(nearest.exponent + 1 + digits, precision));
    const bool zero = rounded.digits.find_first_not_of('0') == std::string::npos;
    std::string out = zero || !negative ? "" : "-";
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

inline std::string ReferenceFixed(long double x, int precision, int digits) {
    return ReferenceFixed(ExactDecimal(x), x < 0, precision, digits);
}

// General format of a value whose magnitude is `exact`.
inline std::string ReferenceGeneral(const Exact& exact, bool negative) {
    Exact rounded = HalfAway(Nearest18(exact), 15);
    rounded.digits.erase(rounded.digits.find_last_not_of('0') + 1);
    if (rounded.digits.empty()) {
        return "0";
    }
    std::string out = negative ? "-" : "";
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

inline std::string ReferenceGeneral(long double x) {
    return ReferenceGeneral(ExactDecimal(x), x < 0);
}

} // namespace vorlix::testing
