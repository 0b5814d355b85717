/*
 * Parses, prints and checks the mapping from column names to field numbers. ParseFieldMap cuts the
 * text at its commas, lets TakeField enter each item through a member pointer, and passes the
 * finished map to FieldMapProblem, so a map it returns can give a bar. FieldMapText goes the other
 * way from the same kNames table.
 */
#include "analysis/quotes/field_map.h"

#include "runtime/int_text.h"
#include "runtime/quoted_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace vorlix::analysis {

namespace {

using Member = int FieldMap::*;

// The names of the map's members, as --fields spells them.
constexpr std::array<std::pair<std::string_view, Member>, 8> kNames{{
    {"date", &FieldMap::date},
    {"time", &FieldMap::time},
    {"datetime", &FieldMap::dateTime},
    {"open", &FieldMap::open},
    {"high", &FieldMap::high},
    {"low", &FieldMap::low},
    {"close", &FieldMap::close},
    {"volume", &FieldMap::volume},
}};

// The whole text must be a number in range: "3x" stops before the end and a value too large for
// int sets the error, so both give nullopt.
std::optional<int> FieldNumber(std::string_view text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || text.front() == '-' || error != std::errc{} ||
        end != text.data() + text.size() || number < 1 || number > kMaxFieldNumber) {
        return std::nullopt;
    }
    return number;
}

// One "name=N" of the map; the error text otherwise.
std::string TakeField(FieldMap& map, std::string_view item, std::array<bool, 8>& named) {
    // Without an '=' the name is the whole item, so a bare "close" is recognised and gets the
    // message about its number.
    const std::size_t equals = item.find('=');
    const std::string_view name = item.substr(0, equals);
    const auto known = std::find_if(kNames.begin(), kNames.end(),
                                    [&](const auto& entry) { return entry.first == name; });
    if (known == kNames.end()) {
        return Quoted(name) +
               " is no field name; the names are date, time, datetime, open, high, low, close "
               "and volume";
    }
    const std::optional<int> number =
        equals == std::string_view::npos ? std::nullopt : FieldNumber(item.substr(equals + 1));
    if (!number) {
        return std::string(name) + " needs a field number from 1 to " + IntToStr(kMaxFieldNumber) +
               ", as in " + std::string(name) + "=3";
    }
    // named runs parallel to kNames, so the position found there marks the name as seen.
    const std::size_t index = static_cast<std::size_t>(known - kNames.begin());
    if (named[index]) {
        return std::string(name) + " is given twice";
    }
    named[index] = true;
    map.*(known->second) = *number;
    return {};
}

} // namespace

int FieldMap::LastField() const {
    return std::max({date, time, dateTime, open, high, low, close, volume});
}

FieldMap WindowFieldMap() {
    // Values follow the order of FieldMap's members; the third, 0, is dateTime.
    return FieldMap{1, 2, 0, 3, 4, 5, 6, 7};
}

std::optional<FieldMap> ParseFieldMap(std::string_view text, std::string& error) {
    FieldMap map;
    std::array<bool, 8> named{};
    // A trailing comma leaves begin equal to the size, so one more, empty item is read and
    // refused; an empty text skips the loop and fails in FieldMapProblem for want of a price.
    for (std::size_t begin = 0; !text.empty() && begin <= text.size();) {
        const std::size_t comma = std::min(text.find(',', begin), text.size());
        error = TakeField(map, text.substr(begin, comma - begin), named);
        if (!error.empty()) {
            return std::nullopt;
        }
        begin = comma + 1;
    }
    error = FieldMapProblem(map);
    if (!error.empty()) {
        return std::nullopt;
    }
    return map;
}

std::string FieldMapText(const FieldMap& map) {
    std::array<std::pair<int, std::string_view>, 8> used{};
    std::size_t count = 0;
    for (const auto& [name, member] : kNames) {
        if (map.*member != 0) {
            used[count++] = {map.*member, name};
        }
    }
    // Pairs compare by number first, so close=2 and date=1 print as date=1,close=2; names sharing
    // a number come in alphabetical order.
    std::stable_sort(used.begin(), used.begin() + static_cast<std::ptrdiff_t>(count));
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += i == 0 ? "" : ",";
        text += used[i].second;
        text += '=';
        text += IntToStr(used[i].first);
    }
    return text;
}

std::string FieldMapProblem(const FieldMap& map) {
    if ((map.high == 0) != (map.low == 0)) {
        return map.high == 0 ? "a low needs a high beside it" : "a high needs a low beside it";
    }
    // High and low are known to stand or lack together here, so testing high covers both.
    if (map.high == 0 && map.close == 0) {
        return "no price to read: a close, or a high and a low, is needed";
    }
    if (map.dateTime != 0 && (map.date != 0 || map.time != 0)) {
        return "datetime holds the date and the time; it goes without date and time fields";
    }
    return {};
}

} // namespace vorlix::analysis
