#include "forms/string_segment.h"

#include "runtime/decimal_separator.h"
#include "runtime/exact_decimal.h"
#include "runtime/float_text.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vorlix {

int StringSegmentCount(std::string_view line, char delimiter) {
    if (line.empty()) {
        return 0;
    }
    const auto delimiters = std::count(line.begin(), line.end(), delimiter);
    return static_cast<int>(std::min<std::ptrdiff_t>(delimiters, INT_MAX - 1)) + 1;
}

std::string_view StringSegment(std::string_view line, char delimiter, int n) {
    if (n <= 0) {
        return {};
    }
    std::size_t start = 0;
    for (int field = 1; field < n; ++field) {
        const std::size_t end = line.find(delimiter, start);
        if (end == std::string_view::npos) {
            return {};
        }
        start = end + 1;
    }
    const std::size_t end = line.find(delimiter, start);
    return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

namespace {

// Bit i is set when byte i of the 16 at text is the delimiter.
unsigned DelimiterMask(const char* text, char delimiter) {
#ifdef __SSE2__
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(delimiter))));
#else
    unsigned mask = 0;
    for (unsigned i = 0; i < 16; ++i) {
        mask |= static_cast<unsigned>(text[i] == delimiter) << i;
    }
    return mask;
#endif
}

} // namespace

// Sixteen bytes at a time: a quote line's fields are a few bytes each, so a byte loop would
// pay a mispredicted branch at nearly every delimiter.
void SplitSegments(std::string_view line, char delimiter, std::span<std::string_view> fields) {
    const std::size_t wanted = fields.size();
    std::size_t found = 0;
    std::size_t start = 0;
    const auto takeDelimiters = [&](unsigned mask, std::size_t offset) {
        for (; mask != 0 && found < wanted; mask &= mask - 1) {
            const std::size_t at = offset + static_cast<std::size_t>(std::countr_zero(mask));
            fields[found++] = std::string_view(line.data() + start, at - start);
            start = at + 1;
        }
    };
    std::size_t offset = 0;
    for (; offset + 16 <= line.size() && found < wanted; offset += 16) {
        takeDelimiters(DelimiterMask(line.data() + offset, delimiter), offset);
    }
    if (offset < line.size() && found < wanted) {
        // The scan never reads past the end of the line: the tail is the end of the last
        // sixteen bytes of the line, or a copy when the line is shorter.
        const std::size_t tailSize = line.size() - offset;
        unsigned mask = 0;
        if (line.size() >= 16) {
            mask = DelimiterMask(line.data() + line.size() - 16, delimiter) >> (16 - tailSize);
        } else {
            char tail[16] = {};
            std::memcpy(tail, line.data() + offset, tailSize);
            mask = DelimiterMask(tail, delimiter) & ((1u << tailSize) - 1);
        }
        takeDelimiters(mask, offset);
    }
    if (found < wanted) {
        fields[found++] = line.substr(start);
    }
    for (; found < wanted; ++found) {
        fields[found] = {};
    }
}

namespace {

// Holds the kept text on the stack; a longer one (hundreds of digits) moves to the heap.
class KeptText {
public:
    void Append(char c) {
        if (length_ < sizeof inline_) {
            inline_[length_++] = c;
            return;
        }
        if (overflow_.empty()) {
            overflow_.assign(inline_, length_);
        }
        overflow_ += c;
        ++length_;
    }
    std::string_view View() const {
        return overflow_.empty() ? std::string_view(inline_, length_) : std::string_view(overflow_);
    }

private:
    char inline_[64];
    std::size_t length_ = 0;
    std::string overflow_;
};

// The kept text's value without building it, for the plain form of a price: digits, at most
// one point or comma, digits, nothing else, within the limits of ExactShortDecimal, which then
// gives the correctly rounded result the conversion would. Only for a point or comma as
// separator, which the conversion reads like any other decimal mark; nullopt sends the text the
// long way.
std::optional<double> PlainNumberFast(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    std::uint64_t digits = 0;
    const auto readDigits = [&] {
        const char* const start = p;
        for (; p != end && static_cast<unsigned char>(*p - '0') <= 9; ++p) {
            digits = digits * 10 + static_cast<unsigned>(*p - '0');
        }
        return p - start;
    };
    const std::ptrdiff_t integerDigits = readDigits();
    std::ptrdiff_t fractionDigits = 0;
    const bool hasSeparator = p != end && (*p == '.' || *p == ',');
    if (hasSeparator) {
        ++p;
        fractionDigits = readDigits();
    }
    if (p != end || (integerDigits == 0 && !hasSeparator) || integerDigits + fractionDigits > 19 ||
        digits > kExactDecimalDigits || fractionDigits > kExactDecimalPlaces) {
        return std::nullopt;
    }
    return ExactShortDecimal(digits, static_cast<int>(fractionDigits));
}

} // namespace

double StrToReal(std::string_view text) {
    if (text.empty()) {
        return 0.0;
    }
    const char separator = DecimalSeparator();
    if (separator == '.' || separator == ',') {
        if (const std::optional<double> value = PlainNumberFast(text)) {
            return *value;
        }
    }
    KeptText kept;
    bool hasSeparator = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            kept.Append(c);
        } else if ((c == '.' || c == ',') && !hasSeparator) {
            kept.Append(separator);
            hasSeparator = true;
        }
    }
    // StrToFloat rejects the empty kept text with the message that names it.
    return StrToFloat(kept.View());
}

} // namespace vorlix
