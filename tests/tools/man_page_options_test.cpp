// The manual page lists the options vorlix-table takes, under the headings its help uses, with
// the values they take spelled the same way.
#include "tools/vorlix_table/options.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

namespace vorlix::table {
namespace {

using Entry = std::tuple<std::string, std::string, std::string>; // heading, name, value

// The roff text as a reader sees it: no font changes, no quotes, plain dashes, no spaces around.
std::string Plain(std::string text) {
    text = std::regex_replace(text, std::regex(R"(\\f[BIRP])"), "");
    text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
    text = std::regex_replace(text, std::regex(R"(^[\s"]+|[\s"]+$)"), "");
    return text;
}

// Each tagged paragraph of the OPTIONS section: ".TP" then ".BI \-\-cell " TEXT"".
std::vector<Entry> ManPageOptions(const std::string& path) {
    std::ifstream page(path);
    std::vector<Entry> entries;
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
            entries.emplace_back(heading, Plain(match[1]), Plain(match[2]));
        }
    }
    return entries;
}

TEST(VorlixTableManPage, ListsEveryOptionOfTheTable) {
    std::vector<Entry> table;
    TableOptions options;
    for (const options::OptionSpelling& option : TableCommandLine(options).Spellings()) {
        table.emplace_back(option.group, option.name, option.value);
    }
    std::vector<Entry> manPage = ManPageOptions(VORLIX_TABLE_MAN_PAGE);
    ASSERT_FALSE(manPage.empty());
    std::sort(table.begin(), table.end());
    std::sort(manPage.begin(), manPage.end());
    EXPECT_EQ(manPage, table);
}

} // namespace
} // namespace vorlix::table
