/*
 * Computes many quotes files on several threads and prints for each a summary line, its recent
 * signals or an error line. RunScan reads any benchmark before the threads start, then has
 * ComputeInOrder call ScanFile on the workers and write the returned texts on the calling thread
 * in the order of the files. ScanFile returns its whole text with a failure flag and writes
 * nothing itself, so one bad file costs only its own line and the output of different files cannot
 * mix.
 */
#include "tools/vorlix_table/scan.h"

#include "analysis/breadth/line_time.h"
#include "analysis/signals/signals.h"
#include "analysis/writers/watch_list.h"
#include "runtime/errors.h"
#include "runtime/int_text.h"
#include "runtime/string_segment.h"
#include "tools/vorlix_table/file_computation.h"
#include "tools/vorlix_table/files_in_parallel.h"
#include "tools/vorlix_table/relative_strength_run.h"
#include "tools/vorlix_table/table_run.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace vorlix::table {

namespace {

std::string_view TrendText(analysis::Trend trend) {
    switch (trend) {
    case analysis::Trend::Up:
        return "up";
    case analysis::Trend::Down:
        return "down";
    case analysis::Trend::None:
        break;
    }
    return "-";
}

// A message on one line of its own field: tabs and line breaks would split the summary.
std::string OneField(std::string text) {
    // Characters are replaced one for one, so a carriage return with a line feed leaves two
    // spaces.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return text;
}

// Searches from the end, passing over signals that are neither buys nor sells. The pointer leads
// into found.signals, so it is good only while found lives unchanged; null means there is no such
// signal.
const analysis::Signal* LastBuyOrSell(const analysis::ChartSignals& found) {
    const auto last = std::find_if(found.signals.rbegin(), found.signals.rend(), [](const auto& s) {
        return analysis::IsBuy(s.kind) || analysis::IsSell(s.kind);
    });
    return last == found.signals.rend() ? nullptr : &*last;
}

// The line is returned without its line break so that ScanFile can still append the ratio's
// fields.
std::string Summary(const std::string& file, const analysis::ColumnReport& report,
                    const analysis::ChartSignals& found) {
    std::string line = file;
    line += '\t';
    line +=
        IntToStr(report.settings ? report.settings->lastLine - report.settings->firstLine + 1 : 0);
    line += '\t';
    line += IntToStr(static_cast<std::int64_t>(report.columns.size()));
    line += '\t';
    if (report.columns.empty()) {
        line += '-';
    } else {
        line += IntToStr(report.columns.back().boxes);
        line += report.columns.back().MarkText();
    }
    const analysis::Signal* last = LastBuyOrSell(found);
    if (last == nullptr) {
        // Two dashes, for the signal and its date, keep the trend in the same field on every
        // summary line.
        line += "\t-\t-";
    } else {
        line += '\t';
        line += analysis::SignalName(last->kind);
        line += '\t';
        line += report.stamps.Of(analysis::SignalLine(report, *last)).date;
    }
    line += '\t';
    line += TrendText(found.trend);
    return line;
}

// The mark of the last column of the file's ratio to the benchmark and its last buy or sell
// signal, each after a TAB.
std::string RatioFields(const TableOptions& options, const FileComputation& computation,
                        const std::vector<analysis::ClosingBar>& benchmark) {
    std::string error;
    // Uses the lines the computation already holds, so the file is not opened a second time.
    const auto closes = ClosingBarsOf(options, computation, error);
    const std::unique_ptr<analysis::RatioChart> chart =
        closes ? RatioChartOf(options, benchmark, *closes, error) : nullptr;
    if (!chart) {
        // Throwing makes ScanFile drop the summary it has built and print an error line instead,
        // so a line never lacks its ratio fields.
        throw EConvertError(error);
    }
    const analysis::ColumnReport& report = chart->Report();
    const analysis::ChartSignals found = analysis::FindSignals(report);
    const analysis::Signal* last = LastBuyOrSell(found);
    std::string fields = "\t";
    fields += report.columns.empty() ? std::string_view("-") : report.columns.back().MarkText();
    fields += '\t';
    fields += last == nullptr ? std::string_view("-") : analysis::SignalName(last->kind);
    return fields;
}

// The signals since the date asked for. A file whose bars have no readable dates fails even
// before its first signal, so the list never silently misses it.
std::string WatchList(const std::string& file, const analysis::ColumnReport& report,
                      const analysis::ChartSignals& found, const analysis::BarTime& since) {
    if (report.settings) {
        // Called for the exception it can throw; the result is not used.
        analysis::RequiredLineTime(report, report.settings->firstLine);
    }
    std::string lines;
    analysis::AppendWatchList(lines, file, report, found, since);
    return lines;
}

} // namespace

std::string ScanFile(const TableOptions& options, const std::string& file, bool& failed,
                     const std::vector<analysis::ClosingBar>* benchmark) {
    try {
        FileComputation computation(options, file, true);
        if (computation.Run()) {
            const analysis::ColumnReport& report = computation.Report();
            const analysis::ChartSignals found = analysis::FindSignals(report);
            // This inner handler exists because MessageOf needs the computation, which is gone in
            // the outer one. Errors of FindSignals come before it and are printed there without a
            // place.
            try {
                std::string text;
                // With a date the benchmark is not used, and a file without recent signals returns
                // an empty text that still counts as a success.
                if (options.since) {
                    text = WatchList(file, report, found, *options.since);
                } else {
                    text = Summary(file, report, found);
                    if (benchmark != nullptr) {
                        text += RatioFields(options, computation, *benchmark);
                    }
                    text += '\n';
                }
                failed = false;
                return text;
            } catch (const Exception& error) {
                failed = true;
                return file + "\terror\t" + OneField(computation.MessageOf(error)) + '\n';
            }
        }
        failed = true;
        return file + "\terror\t" + OneField(computation.MessagesText()) + '\n';
    } catch (const std::exception& error) {
        // Out of memory, or a level the signals cannot count in boxes: this file only.
        failed = true;
        return file + "\terror\t" + OneField(error.what()) + '\n';
    }
}

int RunScan(const TableOptions& options, std::ostream& out, std::ostream& err) {
    // The benchmark is read once, and only read by the threads.
    std::optional<std::vector<analysis::ClosingBar>> benchmark;
    if (options.relativeStrength) {
        std::string error;
        benchmark = ClosingBarsOfFile(options, *options.relativeStrength, error);
        // Without the benchmark no ratio can be made, so the scan ends before any file is
        // computed.
        if (!benchmark) {
            err << (error.starts_with("vorlix-table: ") ? "" : "vorlix-table: ") << error << '\n';
            return kExitFailed;
        }
    }
    // Null means no ratio fields. The bars outlive the workers, which are joined before
    // ComputeInOrder returns.
    const std::vector<analysis::ClosingBar>* benchmarkBars = benchmark ? &*benchmark : nullptr;
    bool anyFailed = false;
    ComputeInOrder(
        options.files.size(), options.jobs,
        [&options, benchmarkBars](std::size_t index) {
            // The flag is local to the call and travels with the text, so the workers share no
            // state for it; anyFailed changes only on the calling thread.
            bool failed = false;
            std::string text = ScanFile(options, options.files[index], failed, benchmarkBars);
            return std::pair(std::move(text), failed);
        },
        [&](std::size_t, const std::pair<std::string, bool>& result) {
            out << result.first;
            // Flushed after each file so that a reader sees finished results while later files are
            // still being computed.
            out.flush();
            anyFailed = anyFailed || result.second;
        });
    if (!out) {
        err << "vorlix-table: cannot write the output\n";
        return kExitFailed;
    }
    return anyFailed ? kExitFailed : kExitOk;
}

} // namespace vorlix::table
