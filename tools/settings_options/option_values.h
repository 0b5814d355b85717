#pragma once

#include "analysis/quotes/bar_time.h"

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace vorlix::options {

// Lines of the data file, 1-based and inclusive.
struct LineRange {
    int first = 1;
    int last = 1;
};

// Plain decimal digits that fit an int; nullopt otherwise (no sign, no spaces).
std::optional<int> ParseWholeNumber(std::string_view text);

// "FIRST:LAST" with 1 <= FIRST <= LAST, plain decimal digits; nullopt when malformed. Lines
// and columns both take it.
std::optional<LineRange> ParseLineRange(std::string_view text);

// The readers of option values (see ValueReader): each returns what is wrong with the value, or
// nothing when it was taken.

// FIRST:LAST, as ParseLineRange reads it.
std::string ReadRange(std::optional<LineRange>& range, std::string_view value);

// A date YYYY-MM-DD, optionally with a time: "YYYY-MM-DD HH:MM".
std::string ReadTimeLimit(std::optional<analysis::BarTime>& limit, std::string_view value);

// Sets choice to the one `value` names; otherwise "takes a, b or c, not 'v'".
template <class Choice>
std::string ReadChoice(Choice& choice, std::string_view value,
                       std::span<const std::pair<std::string_view, Choice>> choices) {
    std::string names;
    std::size_t left = choices.size();
    for (const auto& [choiceName, choiceValue] : choices) {
        if (value == choiceName) {
            choice = choiceValue;
            return {};
        }
        names += choiceName;
        --left;
        names += left > 1 ? ", " : left == 1 ? " or " : "";
    }
    return "takes " + names + ", not '" + std::string(value) + "'";
}

template <class Choice>
std::string ReadChoice(Choice& choice, std::string_view value,
                       std::initializer_list<std::pair<std::string_view, Choice>> choices) {
    return ReadChoice(
        choice, value,
        std::span<const std::pair<std::string_view, Choice>>(choices.begin(), choices.size()));
}

} // namespace vorlix::options
