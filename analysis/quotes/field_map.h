#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorlix::analysis {

// The columns of a quote file, by field number counted from 1; 0 where the file has none.
struct FieldMap {
    int date = 0;
    int time = 0;
    int dateTime = 0; // one field holding both date and time
    int open = 0;
    int high = 0;
    int low = 0;
    int close = 0;
    int volume = 0;

    bool operator==(const FieldMap&) const = default;
    // The highest field number used.
    int LastField() const;
};

// The window's layout: date=1,time=2,open=3,high=4,low=5,close=6,volume=7.
FieldMap WindowFieldMap();

// Beyond this a field number is a typing error, not a column of a real file.
constexpr int kMaxFieldNumber = 100000;

// "name=N,name=N,..." with the names date, time, datetime, open, high, low, close and volume;
// nullopt with error set when the text is malformed or the map cannot give a bar.
std::optional<FieldMap> ParseFieldMap(std::string_view text, std::string& error);

// The map as ParseFieldMap reads it, the fields in the order of the line.
std::string FieldMapText(const FieldMap& map);

// Why the map cannot give a bar (no close, nor both high and low; a date and a date-time
// field both), or the empty text.
std::string FieldMapProblem(const FieldMap& map);

} // namespace vorlix::analysis
