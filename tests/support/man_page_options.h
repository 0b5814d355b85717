#pragma once

#include "tools/settings_options/command_line.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

namespace vorlix::testing {

// An option as a manual page and a help text both list it.
using ManPageEntry = std::tuple<std::string, std::string, std::string>; // heading, name, value

// The roff text as a reader sees it: no font changes, no quotes, plain dashes, no spaces around.
inline std::string PlainRoff(std::string text) {
    text = std::regex_replace(text, std::regex(R"(\\f[BIRP])"), "");
    text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
    text = std::regex_replace(text, std::regex(R"(^[\s"]+|[\s"]+$)"), "");
    return text;
}

// Each tagged paragraph of the OPTIONS section: ".TP" then ".BI \-\-cell " TEXT"", sorted.
inline std::vector<ManPageEntry> ManPageOptions(const std::string& path) {
    std::ifstream page(path);
    std::vector<ManPageEntry> entries;
    std::string heading;
    bool inOptions = false;
    bool tagNext = false;
    const std::regex tag(R"(\.B[IR]?\s+(\S+)\s*(.*))");
    for (std::string line; std::getline(page, line);) {
        if (line.starts_with(".SH")) {
            inOptions = line == ".SH OPTIONS";
        } else if (inOptions && line.starts_with(".SS ")) {
            heading = line.substr(4);
        } else if (inOptions && line == ".TP") {
            tagNext = true;
        } else if (tagNext) {
            tagNext = false;
            std::smatch match;
            EXPECT_TRUE(std::regex_match(line, match, tag)) << line;
            entries.emplace_back(heading, PlainRoff(match[1]), PlainRoff(match[2]));
        }
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

// The options of a command line as its manual page should list them, sorted.
inline std::vector<ManPageEntry> CommandLineOptions(const options::CommandLine& commandLine) {
    std::vector<ManPageEntry> table;
    for (const options::OptionSpelling& option : commandLine.Spellings()) {
        table.emplace_back(option.group, option.name, option.value);
    }
    std::sort(table.begin(), table.end());
    return table;
}

} // namespace vorlix::testing
