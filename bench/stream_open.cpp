// Builds the column report of a quotes file through the stream, as the chart program opens it,
// and writes it as vorlix-table does with the same --format and --svg, so the two can be
// compared byte for byte. With --append N it then appends the file's first N bars to its end and
// times the Extend that follows them and the update of the signals the chart program makes then,
// putting the file back as it was afterwards.
//
// usage: stream_open [--append N] [vorlix-table options...] FILE
// Says on standard error how many columns there are, and with --append how long the Extend took.
#include "analysis/signals/signals.h"
#include "analysis/stream/column_stream.h"
#include "tools/settings_options/settings_options.h"
#include "tools/vorlix_table/options.h"
#include "tools/vorlix_table/table_run.h"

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
    const vorlix::table::TableOptions& options = parsed.options;
    if (options.format != vorlix::table::OutputFormat::Table) {
        vorlix::table::WriteReportColumns(options, stream.Report(), std::cout);
    }
    if (options.svg &&
        !vorlix::table::WritePicture(options, stream.Report(), vorlix::table::InputName(file), {},
                                     std::cerr)) {
        return 1;
    }
    std::cerr << stream.Report().columns.size() << " columns\n";
    if (append == 0) {
        return 0;
    }
    vorlix::analysis::GrowingSignals growing;
    const auto firstSearchStart = std::chrono::steady_clock::now();
    growing.Update(stream.Report());
    const auto firstSearchTook = std::chrono::steady_clock::now() - firstSearchStart;
    std::cerr << "signals of the whole chart found in "
              << std::chrono::duration_cast<std::chrono::microseconds>(firstSearchTook).count()
              << " us\n";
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
    // The chart program brings the signals up to date with the grown chart before it shows it.
    const auto signalsStart = std::chrono::steady_clock::now();
    const vorlix::analysis::ChartSignals& signals = growing.Update(stream.Report());
    const auto signalsTook = std::chrono::steady_clock::now() - signalsStart;
    const bool extended = change == vorlix::analysis::StreamChange::Extended;
    if (::truncate(file.c_str(), size) != 0) {
        std::perror("truncate");
        return 1;
    }
    std::cerr << stream.Report().columns.size() << " columns after " << append << " more bars, "
              << (extended ? "extended" : "not extended") << " in "
              << std::chrono::duration_cast<std::chrono::microseconds>(took).count() << " us; its "
              << signals.signals.size() << " signals brought up to date in "
              << std::chrono::duration_cast<std::chrono::microseconds>(signalsTook).count()
              << " us\n";
    return extended ? 0 : 1;
}
