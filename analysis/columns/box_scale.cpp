/*
 * Writes a box scale as its option text and reads such text back. The fixed words are compared
 * whole, and the forms with a value are known by their prefix and then read to the end of the
 * text. Whatever fits no form, or has a value out of range, gives nullopt.
 */
#include "analysis/columns/box_scale.h"

#include "runtime/int_text.h"

#include <charconv>

namespace vorlix::analysis {

std::string BoxScale::Name() const {
    switch (kind) {
    case ScaleKind::Fixed:
        // Leaves the switch for the return below it, which also covers a value outside the listed
        // kinds.
        break;
    case ScaleKind::Traditional:
        return "traditional";
    case ScaleKind::Percent:
        return "percent:" + ExactPriceText(percent);
    case ScaleKind::Atr:
        return "atr:" + IntToStr(atrBars);
    }
    return "fixed";
}

namespace {

BoxScale ScaleOf(ScaleKind kind) {
    BoxScale scale;
    scale.kind = kind;
    return scale;
}

} // namespace

std::optional<BoxScale> ParseBoxScale(std::string_view text) {
    if (text == "fixed") {
        return BoxScale{};
    }
    if (text == "traditional") {
        return ScaleOf(ScaleKind::Traditional);
    }
    constexpr std::string_view kPercent = "percent:";
    if (text.starts_with(kPercent)) {
        const std::optional<ExactPrice> percent = ReadExactPrice(text.substr(kPercent.size()));
        // A percentage of 0 is refused like unreadable text, because a ladder's prices must rise
        // from one level to the next.
        if (!percent || percent->units == 0) {
            return std::nullopt;
        }
        BoxScale scale = ScaleOf(ScaleKind::Percent);
        scale.percent = *percent;
        return scale;
    }
    // The bare word keeps the number of bars that a new BoxScale starts with.
    if (text == "atr") {
        return ScaleOf(ScaleKind::Atr);
    }
    constexpr std::string_view kAtr = "atr:";
    if (text.starts_with(kAtr)) {
        const std::string_view digits = text.substr(kAtr.size());
        std::int32_t bars = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), bars);
        // Reading stops at the first character that is no digit, so the end is compared as well:
        // "atr:14x" reads 14 but is refused. A number too large for 32 bits comes back as an
        // error, and the range test refuses 0 and counts above kLongestAtr.
        if (digits.empty() || digits.front() == '-' || error != std::errc{} ||
            end != digits.data() + digits.size() || bars < 1 || bars > BoxScale::kLongestAtr) {
            return std::nullopt;
        }
        BoxScale scale = ScaleOf(ScaleKind::Atr);
        scale.atrBars = bars;
        return scale;
    }
    return std::nullopt;
}

} // namespace vorlix::analysis
