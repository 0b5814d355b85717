// Number text against independent references. The input's first byte picks the decimal separator
// and the precision and decimals; the rest is the text to read (and to cut into fields, and to
// read as a quote line), and its first bytes are also the bits of a long double and of a double
// to print, and of a short decimal to print.
#include "forms/quote_bar.h"
#include "fuzz/fuzz_support.h"
#include "runtime/errors.h"
#include "runtime/float_text.h"
#include "runtime/int_text.h"
#include "runtime/str_to_real.h"
#include "runtime/string_segment.h"
#include "tests/support/float_text_reference.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace vorlix::fuzz {
namespace {

// What a conversion should give: a value, or an error with its message.
struct Outcome {
    double value = 0;
    std::string error; // empty for a value
};

// The conversion error's text, built by appending: GCC 12 at -O3 takes "'" + text for an
// overlapping copy (-Wrestrict).
std::string NotValid(std::string_view text, const char* kind) {
    std::string message = "'";
    message += text;
    message += "' is not a valid ";
    message += kind;
    message += " value";
    return message;
}

std::string Quoted(std::string_view text) {
    std::string out = "text '";
    for (const unsigned char c : text.substr(0, 200)) {
        if (c >= 32 && c < 127) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out + "'";
}

template <class Convert> Outcome Run(Convert convert) {
    try {
        return {static_cast<double>(convert()), {}};
    } catch (const Exception& error) {
        return {0, error.what()};
    }
}

void Compare(const char* routine, std::string_view text, Outcome expected, const Outcome& got) {
    // A message is shown as a C string: a NUL in the quoted text ends it.
    expected.error.resize(std::strlen(expected.error.c_str()));
    // -0 and +0 are the same number here; every other value must match to the bit.
    const bool same = expected.error == got.error &&
                      (expected.value == got.value ||
                       std::memcmp(&expected.value, &got.value, sizeof(double)) == 0);
    if (!same) {
        Fail(routine,
             Quoted(text) + "\nexpected " +
                 (expected.error.empty() ? std::to_string(expected.value) : expected.error) +
                 "\ngot      " + (got.error.empty() ? std::to_string(got.value) : got.error));
    }
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A correctly rounded double from "digits[.digits][e[-]digits]" with the point; an overflow is
// the overflow error, an underflow whatever strtod rounds it to.
Outcome FromPlainText(const std::string& plain) {
    errno = 0;
    const double value = std::strtod(plain.c_str(), nullptr);
    if (errno == ERANGE && std::isinf(value)) {
        return {0, "Floating point overflow"};
    }
    return {value, {}};
}

// The kept text is built with the point here; the program builds it with the separator.
Outcome ReferenceStrToReal(std::string_view text) {
    if (text.empty()) {
        return {0, {}};
    }
    std::string kept;
    bool point = false;
    for (const char c : text) {
        if (IsDigit(c)) {
            kept += c;
        } else if ((c == '.' || c == ',') && !point) {
            kept += '.';
            point = true;
        }
    }
    if (kept.empty()) {
        return {0, "'' is not a valid floating point value"};
    }
    return FromPlainText("0" + kept);
}

Outcome ReferenceStrToFloat(std::string_view text, char separator) {
    const Outcome invalid{0, NotValid(text, "floating point")};
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') {
        ++i;
    }
    std::string plain;
    if (i < n && (text[i] == '-' || text[i] == '+')) {
        plain += text[i++];
    }
    plain += '0';
    bool digits = false;
    bool point = false;
    for (; i < n; ++i) {
        if (IsDigit(text[i])) {
            plain += text[i];
            digits = true;
        } else if (text[i] == separator && !point) {
            plain += '.';
            point = true;
        } else {
            break;
        }
    }
    if (!digits && !point) {
        return invalid;
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < n && (text[i] == '-' || text[i] == '+')) {
            plain += text[i++];
        }
        const std::size_t start = i;
        for (; i < n && IsDigit(text[i]); ++i) {
            plain += text[i];
        }
        if (i == start) {
            return invalid;
        }
    }
    while (i < n && text[i] == ' ') {
        ++i;
    }
    if (i != n) {
        return invalid;
    }
    return FromPlainText(plain);
}

Outcome ReferenceStrToInt(std::string_view text) {
    const Outcome invalid{0, NotValid(text, "integer")};
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) {
        negative = text[i++] == '-';
    }
    int base = 10;
    if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        i += 1;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i == n) {
        return invalid;
    }
    std::int64_t magnitude = 0;
    for (; i < n; ++i) {
        const char c = text[i];
        int digit = -1;
        if (IsDigit(c)) {
            digit = c - '0';
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        }
        if (digit < 0) {
            return invalid;
        }
        magnitude = magnitude * base + digit;
        if (magnitude > 0xFFFFFFFFll) {
            return invalid;
        }
    }
    if (base == 10) {
        const std::int64_t value = negative ? -magnitude : magnitude;
        if (value < INT32_MIN || value > INT32_MAX) {
            return invalid;
        }
        return {static_cast<double>(value), {}};
    }
    // Hexadecimal spells the 32-bit pattern: $FFFFFFFF is -1, and a sign negates the pattern.
    std::int64_t pattern = negative ? -magnitude : magnitude;
    pattern = ((pattern % 0x100000000ll) + 0x100000000ll) % 0x100000000ll;
    return {static_cast<double>(pattern >= 0x80000000ll ? pattern - 0x100000000ll : pattern), {}};
}

// Clears the x87 integer bit where the exponent says denormal and sets it elsewhere, so that the
// bits never spell an unnormal or pseudo-denormal, which no arithmetic produces. Unless `wide`,
// the exponent is folded into 2^-200..2^200, where the program's values live and where the exact
// reference is quick.
long double LongDoubleFromBits(const std::uint8_t* bytes, bool wide) {
    unsigned char raw[sizeof(long double)] = {};
    std::memcpy(raw, bytes, 10);
    if (!wide) {
        const unsigned exponent = ((raw[9] & 0x7Fu) << 8 | raw[8]) % 401 + 16383 - 200;
        raw[8] = static_cast<unsigned char>(exponent & 0xFF);
        raw[9] = static_cast<unsigned char>((raw[9] & 0x80) | exponent >> 8);
    }
    const bool denormal = ((raw[9] & 0x7F) | raw[8]) == 0;
    raw[7] = denormal ? raw[7] & 0x7F : raw[7] | 0x80;
    long double value;
    std::memcpy(&value, raw, sizeof value);
    return value;
}

void CheckPrinting(long double value, int precision, int digits) {
    std::string fixedExpected;
    std::string generalExpected;
    if (std::isnan(value)) {
        fixedExpected = generalExpected = "NAN";
    } else if (std::isinf(value)) {
        fixedExpected = generalExpected = value < 0 ? "-INF" : "INF";
    } else {
        const testing::Exact exact = testing::ExactDecimal(value);
        fixedExpected = testing::ReferenceFixed(exact, std::signbit(value), precision, digits);
        generalExpected = testing::ReferenceGeneral(exact, std::signbit(value));
    }
    // The references print with the point.
    const TFormatSettings point{'.'};
    const std::string fixed = FloatToStrF(value, ffFixed, precision, digits, point);
    // The row builders append the same text to what a row already holds.
    std::string appended = "row|";
    AppendFloatToStrF(appended, value, ffFixed, precision, digits, point);
    if (fixed != fixedExpected || appended != "row|" + fixedExpected) {
        char shown[64];
        std::snprintf(shown, sizeof shown, "%.25Lg P%d D%d", value, precision, digits);
        Fail("FloatToStrF", std::string(shown) + "\nexpected " + fixedExpected + "\ngot      " +
                                fixed + "\nappended " + appended);
    }
    const std::string general = FloatToStr(value, point);
    if (general != generalExpected) {
        char shown[64];
        std::snprintf(shown, sizeof shown, "%.25Lg", value);
        Fail("FloatToStr",
             std::string(shown) + "\nexpected " + generalExpected + "\ngot      " + general);
    }
}

// A stored decimal with few digits, as prices and levels are, moved a few doubles up or down:
// these take the quick fixed format, or lie just beside the halves where it must not answer.
double ShortDecimalFromBits(const std::uint8_t* bytes) {
    std::uint64_t units = 0;
    std::memcpy(&units, bytes, 6);
    const int decimals = bytes[6] % 10;
    const int steps = static_cast<std::int8_t>(bytes[7]) % 4;
    double value = static_cast<double>(units % 1000000000000ull) / std::pow(10.0, decimals);
    for (int step = 0; step < std::abs(steps); ++step) {
        value = std::nextafter(value, steps < 0 ? 0.0 : 1e300);
    }
    return (bytes[6] & 0x80) != 0 ? -value : value;
}

// The one-pass field split gives each field exactly as StringSegment does.
void CheckFields(std::string_view text, char delimiter, std::size_t count) {
    std::array<std::string_view, 9> fields;
    SplitSegments(text, delimiter, std::span(fields).first(count));
    for (std::size_t n = 1; n <= count; ++n) {
        const std::string_view expected = StringSegment(text, delimiter, static_cast<int>(n));
        if (fields[n - 1] != expected ||
            (!expected.empty() && fields[n - 1].data() != expected.data())) {
            Fail("SplitSegments", Quoted(text) + "\nfield " + std::to_string(n) + " of " +
                                      std::to_string(count) + " differs");
        }
    }
}

// The quote bar reader against the references for fields 4, 5 and 7, read in that order: the
// first error, or the three values.
void CheckQuoteBar(std::string_view text, const TFormatSettings& settings) {
    const Outcome expected[] = {ReferenceStrToReal(StringSegment(text, ',', 4)),
                                ReferenceStrToReal(StringSegment(text, ',', 5)),
                                ReferenceStrToInt(StringSegment(text, ',', 7))};
    QuoteBar bar{};
    std::string error;
    try {
        bar = QuoteBarReader(settings).Read(text);
    } catch (const Exception& raised) {
        error = raised.what();
    }
    for (const Outcome& field : expected) {
        if (!field.error.empty()) {
            Compare("QuoteBarReader", text, field, {0, error});
            return;
        }
    }
    const double values[] = {bar.high, bar.low, static_cast<double>(bar.volume)};
    for (std::size_t field = 0; field < std::size(expected); ++field) {
        Compare("QuoteBarReader", text, expected[field], {values[field], error});
    }
}

} // namespace
} // namespace vorlix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorlix;
    using namespace vorlix::fuzz;
    if (size == 0) {
        return 0;
    }
    const std::uint8_t choice = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const char separator = (choice & 1) != 0 ? ',' : '.';

    const TFormatSettings settings{separator};
    Compare("StrToReal", text, ReferenceStrToReal(text),
            Run([&] { return StrToReal(text, settings); }));
    Compare("StrToFloat", text, ReferenceStrToFloat(text, separator),
            Run([&] { return StrToFloat(text, settings); }));
    Compare("StrToInt", text, ReferenceStrToInt(text), Run([&] { return StrToInt(text); }));

    CheckFields(text, ',', 1 + choice % 9);
    CheckFields(text, '|', 1 + (choice >> 4) % 9);
    CheckQuoteBar(text, settings);

    const int precision = 1 + (choice >> 1) % 18;
    const int digits = (choice >> 3) % 19;
    if (text.size() >= 10) {
        const bool wide = text.size() > 10 && (data[11] & 0x80) != 0;
        CheckPrinting(LongDoubleFromBits(data + 1, wide), precision, digits);
    }
    if (text.size() >= 8) {
        double stored;
        std::memcpy(&stored, data + 1, sizeof stored);
        CheckPrinting(stored, precision, digits);
        CheckPrinting(ShortDecimalFromBits(data + 1), precision, digits);
    }
    return 0;
}
