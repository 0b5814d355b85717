#pragma once

#include "tools/settings_options/settings_options.h"

#include <string>

namespace vorlix::chart {

// The settings the window offers, as the user types them: each is the value of the option of
// the same name, and an empty one leaves the option out.
struct SettingsChoices {
    std::string method = {};
    std::string scale = {};
    std::string box = {};
    std::string reversal = {};
    std::string from = {};
    std::string to = {};

    bool operator==(const SettingsChoices&) const = default;
};

// The choices the command line made, as the window first offers them.
SettingsChoices ChoicesOf(const options::SettingsOptions& given);

struct ResolvedSettings {
    options::SettingsOptions settings;
    std::string error; // what is wrong with the choices, or nothing
};

// The command line's settings with the window's choices read in their place by the same
// options, then settled as the command line settles them. The choices are the user's latest
// word: a box or a scale replaces the command line's cell, a date range its lines, and a
// textbook method drops the window method's direction.
ResolvedSettings ApplyChoices(const options::SettingsOptions& given,
                              const SettingsChoices& choices);

} // namespace vorlix::chart
