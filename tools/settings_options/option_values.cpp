/*
 * Turns the text of option values into numbers, ranges and time limits. The two readers store the
 * parse result first and then judge it, so a refused value also clears what an earlier option had
 * set.
 */
#include "tools/settings_options/option_values.h"

#include <charconv>

namespace vorlix::options {

std::optional<int> ParseWholeNumber(std::string_view text) {
    // from_chars would take a leading minus, so the first character has to be a digit.
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // 99999999999 overflows int and sets error; 12a reads as 12 but stops before the end.
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<LineRange> ParseLineRange(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<int> first = ParseWholeNumber(text.substr(0, colon));
    // A second colon stays in this part, so 1:2:3 is refused.
    const std::optional<int> last = ParseWholeNumber(text.substr(colon + 1));
    if (!first || !last || *first < 1 || *first > *last) {
        return std::nullopt;
    }
    return LineRange{*first, *last};
}

std::string ReadRange(std::optional<LineRange>& range, std::string_view value) {
    range = ParseLineRange(value);
    if (!range) {
        return "takes FIRST:LAST with 1 <= FIRST <= LAST, not '" + std::string(value) + "'";
    }
    return {};
}

std::string ReadTimeLimit(std::optional<analysis::BarTime>& limit, std::string_view value) {
    limit = analysis::ParseTimeLimit(value);
    if (!limit) {
        return "takes a date YYYY-MM-DD, optionally with a time 'YYYY-MM-DD HH:MM', not '" +
               std::string(value) + "'";
    }
    return {};
}

} // namespace vorlix::options
