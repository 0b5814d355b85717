#include "runtime/str_to_real.h"

#include "runtime/exact_decimal.h"
#include "runtime/float_text.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace vorlix {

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

double StrToReal(std::string_view text, const TFormatSettings& settings) {
    if (text.empty()) {
        return 0.0;
    }
    const char separator = settings.DecimalSeparator;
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
    return StrToFloat(kept.View(), settings);
}

} // namespace vorlix
