#include "runtime/float_text.h"

#include "runtime/errors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace vorlix {

namespace {

// A non-negative decimal: digits[0] is the digit at 10^exponent, length digits are held.
struct Decimal {
    char digits[18];
    int length;
    int exponent;
};

// The 18-digit BCD store of the x87 rounds to nearest; to_chars with 17 digits after the first
// gives exactly that decimal, and without the C locale's decimal point.
Decimal Nearest18(long double magnitude) {
    char text[40];
    auto result =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 17);
    // text holds d.ddddddddddddddddde±x...
    Decimal d;
    d.digits[0] = text[0];
    std::copy(text + 2, text + 19, d.digits + 1);
    d.length = 18;
    const char* e = text + 20;
    bool negative = *e == '-';
    int exponent = 0;
    std::from_chars(e + 1, result.ptr, exponent);
    d.exponent = negative ? -exponent : exponent;
    return d;
}

// Half away from zero to keep significant digits; keep may be 0 or below (only a carry from
// the first dropped digit can then survive). Trailing zeros are dropped, so length 0 is zero.
void RoundHalfAway(Decimal& d, int keep) {
    if (keep < d.length) {
        const bool up = keep >= 0 && d.digits[keep] >= '5';
        d.length = std::max(keep, 0);
        if (up) {
            int i = keep - 1;
            while (i >= 0 && d.digits[i] == '9') {
                --i;
            }
            if (i >= 0) {
                ++d.digits[i];
                d.length = i + 1;
            } else {
                d.digits[0] = '1';
                d.length = 1;
                ++d.exponent;
            }
        }
    }
    while (d.length > 0 && d.digits[d.length - 1] == '0') {
        --d.length;
    }
}

char DigitAt(const Decimal& d, int power) {
    const int index = d.exponent - power;
    return index >= 0 && index < d.length ? d.digits[index] : '0';
}

void AppendExponentForm(std::string& out, const Decimal& d, char separator, int minExponentDigits) {
    out += d.digits[0];
    if (d.length > 1) {
        out += separator;
        out.append(d.digits + 1, d.digits + d.length);
    }
    out += 'E';
    if (d.exponent < 0) {
        out += '-';
    }
    char exponent[12];
    auto end = std::to_chars(exponent, exponent + sizeof exponent, std::abs(d.exponent)).ptr;
    out.append(
        static_cast<std::size_t>(std::max<std::ptrdiff_t>(minExponentDigits - (end - exponent), 0)),
        '0');
    out.append(exponent, end);
}

// Text for infinities and NaNs, which the arithmetic is meant never to produce.
bool AppendNonFinite(std::string& out, long double value) {
    if (std::isnan(value)) {
        out += "NAN";
        return true;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-INF" : "INF";
        return true;
    }
    return false;
}

// Significant digits of a decimal read from text, enough of them for a correctly rounded
// double: past that, only whether any further digit is nonzero matters.
class DecimalReader {
public:
    void AddDigit(char c, bool fraction) {
        if (length_ == 0 && c == '0') {
            exponent_ -= fraction ? 1 : 0;
        } else if (length_ < kMaxDigits) {
            digits_[length_++] = c;
            exponent_ -= fraction ? 1 : 0;
        } else {
            sticky_ = sticky_ || c != '0';
            exponent_ += fraction ? 0 : 1;
        }
    }

    double ToDouble(bool negative, long long exponent10) const {
        if (length_ == 0) {
            return 0.0;
        }
        const long long magnitude = length_ + exponent_ + exponent10; // value < 10^magnitude
        char text[kMaxDigits + 16];
        char* p = std::copy(digits_, digits_ + length_, text);
        long long exponent = exponent_ + exponent10;
        if (sticky_) {
            *p++ = '1';
            --exponent;
        }
        // Far beyond either end of the double range; keeps the text short.
        exponent = std::clamp(exponent, -100000LL, 100000LL);
        *p++ = 'e';
        p = std::to_chars(p, text + sizeof text, exponent).ptr;
        double value = 0.0;
        auto result = std::from_chars(text, p, value);
        if (result.ec == std::errc::result_out_of_range) {
            if (magnitude > 0) {
                throw EOverflow();
            }
            return 0.0;
        }
        if (std::isinf(value)) {
            throw EOverflow();
        }
        return negative ? -value : value;
    }

private:
    // A double's midpoints need at most 768 significant digits.
    static constexpr int kMaxDigits = 800;
    char digits_[kMaxDigits];
    int length_ = 0;
    long long exponent_ = 0; // power of ten of the last held digit
    bool sticky_ = false;
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr long double kPowersOfTen[] = {1e0L, 1e1L, 1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,
                                        1e8L, 1e9L, 1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L};

} // namespace

// Why the quick answer is exact. Let s = |value| * 10^digits and S its extended product, which
// the limit keeps below 10^15 < 2^50: S is off s by at most half an ulp, 2^-15 < 0.00004. The
// general path rounds D, the nearest 18-digit decimal of |value|, half away at 10^-digits: with
// D * 10^digits below 10^min(precision, 15), D has at most precision - digits integer digits, so
// its kept digits end at 10^-digits. D * 10^digits is off s by at most half a unit of its 18th
// digit, at most 10^(15 - 18) / 2 = 0.0005. So when S lies at least 1/1024 (above 0.00054)
// from the half between two whole numbers, D * 10^digits lies on the same side of that half,
// and rounding S to the nearest whole number gives the general path's digits.
bool AppendShortFixed(std::string& out, long double value, int precision, int digits,
                      char separator) {
    constexpr int kMostDigits = 15;
    constexpr long double kHalfMargin = 1.0L / 1024;
    if (digits < 0 || digits > kMostDigits || precision < 1) {
        return false;
    }
    const long double scaled = std::fabs(value) * kPowersOfTen[digits];
    // Not below the limit: too many digits to show, or infinite or NaN.
    if (!(scaled < kPowersOfTen[std::min(precision, kMostDigits)] - 1)) {
        return false;
    }
    const auto whole = static_cast<std::uint64_t>(scaled);
    const long double fraction = scaled - static_cast<long double>(whole);
    if (std::fabs(fraction - 0.5L) < kHalfMargin) {
        return false;
    }
    std::uint64_t shown = whole + (fraction > 0.5L ? 1 : 0);

    // Written from the right into one piece: sign, at most 15 digits, the separator and a zero
    // before it when no digit is left for the integer part.
    char text[kMostDigits + 3];
    char* const end = text + sizeof text;
    char* start = end;
    const bool negative = shown != 0 && std::signbit(value);
    if (digits > 0) {
        for (int place = 0; place < digits; ++place) {
            *--start = static_cast<char>('0' + shown % 10);
            shown /= 10;
        }
        *--start = separator;
    }
    do {
        *--start = static_cast<char>('0' + shown % 10);
        shown /= 10;
    } while (shown != 0);
    if (negative) {
        *--start = '-';
    }
    out.append(start, static_cast<std::size_t>(end - start));
    return true;
}

std::string FloatToStrF(long double value, TFloatFormat format, int precision, int digits,
                        const TFormatSettings& settings) {
    std::string out;
    AppendFloatToStrF(out, value, format, precision, digits, settings);
    return out;
}

void AppendFloatToStrF(std::string& out, long double value, TFloatFormat /*format*/, int precision,
                       int digits, const TFormatSettings& settings) {
    if (AppendNonFinite(out, value)) {
        return;
    }
    const char separator = settings.DecimalSeparator;
    precision = std::clamp(precision, 1, 18);
    digits = std::clamp(digits, 0, 18);
    if (AppendShortFixed(out, value, precision, digits, separator)) {
        return;
    }

    Decimal d = Nearest18(std::fabs(value));
    RoundHalfAway(d, std::min(d.exponent + 1 + digits, precision));
    if (d.length > 0 && std::signbit(value)) {
        out += '-';
    }
    if (d.length > 0 && d.exponent + 1 > precision) {
        AppendExponentForm(out, d, separator, digits <= 4 ? digits : 0);
        return;
    }
    if (d.length == 0 || d.exponent < 0) {
        out += '0';
    } else {
        for (int power = d.exponent; power >= 0; --power) {
            out += DigitAt(d, power);
        }
    }
    if (digits > 0) {
        out += separator;
        for (int power = -1; power >= -digits; --power) {
            out += DigitAt(d, power);
        }
    }
}

std::string FloatToStr(long double value, const TFormatSettings& settings) {
    std::string out;
    if (AppendNonFinite(out, value)) {
        return out;
    }
    const char separator = settings.DecimalSeparator;
    // The same nearest 18 digits as the fixed format, so both agree on where a half lies.
    Decimal d = Nearest18(std::fabs(value));
    RoundHalfAway(d, 15);
    if (d.length == 0) {
        return "0";
    }
    if (std::signbit(value)) {
        out += '-';
    }
    if (d.exponent >= 15 || d.exponent < -4) {
        AppendExponentForm(out, d, separator, 0);
        return out;
    }
    if (d.exponent < 0) {
        out += '0';
    } else {
        for (int power = d.exponent; power >= 0; --power) {
            out += DigitAt(d, power);
        }
    }
    if (d.length > d.exponent + 1) {
        out += separator;
        for (int power = -1; power >= d.exponent - d.length + 1; --power) {
            out += DigitAt(d, power);
        }
    }
    return out;
}

double StrToFloat(std::string_view text, const TFormatSettings& settings) {
    const char separator = settings.DecimalSeparator;
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    DecimalReader reader;
    bool anyDigit = false;
    bool fraction = false;
    for (; i < n; ++i) {
        if (IsDigit(text[i])) {
            reader.AddDigit(text[i], fraction);
            anyDigit = true;
        } else if (text[i] == separator && !fraction) {
            fraction = true;
        } else {
            break;
        }
    }
    if (!anyDigit && !fraction) {
        throw EConvertError::InvalidFloat(std::string(text));
    }
    long long exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool exponentNegative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            exponentNegative = text[i] == '-';
            ++i;
        }
        const std::size_t start = i;
        for (; i < n && IsDigit(text[i]); ++i) {
            // Saturates: any exponent this large is out of range whatever the digits.
            exponent = std::min(exponent * 10 + (text[i] - '0'), 1000000000LL);
        }
        if (i == start) {
            throw EConvertError::InvalidFloat(std::string(text));
        }
        if (exponentNegative) {
            exponent = -exponent;
        }
    }
    while (i < n && text[i] == ' ') {
        ++i;
    }
    if (i != n) {
        throw EConvertError::InvalidFloat(std::string(text));
    }
    return reader.ToDouble(negative, exponent);
}

} // namespace vorlix
