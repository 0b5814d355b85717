// Builds the column report of a quotes file through the stream, as the chart program opens it,
// and with --append N then appends the file's first N bars to its end and times the Extend that
// follows them, putting the file back as it was afterwards.
//
// usage: stream_open [--append N] [vorlix-table settings...] FILE
// Prints the columns, then with --append the microseconds the Extend took.
#include "analysis/stream/column_stream.h"
#include "tools/settings_options/settings_options.h"
#include "tools/vorlix_table/options.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    int append = 0;
    if (arguments.size() >= 2 && arguments[0] == "--append") {
        append = std::stoi(std::string(arguments[1]));
        arguments.erase(arguments.begin(), arguments.begin() + 2);
    }
    const vorlix::table::ParsedCommand parsed = vorlix::table::ParseArguments(arguments);
    if (!parsed.error.empty()) {
        std::cerr << parsed.error << "\n";
        return 2;
    }
    const std::string& file = parsed.options.file;
    vorlix::analysis::ColumnStream stream(file, vorlix::options::StreamSettingsOf(parsed.options));
    if (!stream.Build()) {
        std::cerr << stream.Message() << "\n";
        return 1;
    }
    std::cout << stream.Report().columns.size() << " columns\n";
    if (append == 0) {
        return 0;
    }
    std::string bars;
    {
        std::ifstream in(file, std::ios::binary);
        std::string line;
        for (int count = 0; count < append && std::getline(in, line); ++count) {
            bars += line + "\n";
        }
    }
    const auto size =
        static_cast<off_t>(std::ifstream(file, std::ios::binary | std::ios::ate).tellg());
    {
        std::ofstream out(file, std::ios::binary | std::ios::app);
        out << bars;
    }
    const auto start = std::chrono::steady_clock::now();
    const vorlix::analysis::StreamChange change = stream.Extend();
    const auto took = std::chrono::steady_clock::now() - start;
    const bool extended = change == vorlix::analysis::StreamChange::Extended;
    if (::truncate(file.c_str(), size) != 0) {
        std::perror("truncate");
        return 1;
    }
    std::cout << stream.Report().columns.size() << " columns after " << append << " more bars, "
              << (extended ? "extended" : "not extended") << " in "
              << std::chrono::duration_cast<std::chrono::microseconds>(took).count() << " us\n";
    return extended ? 0 : 1;
}
