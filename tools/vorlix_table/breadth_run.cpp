/*
 * Computes each file on its own, reduces it to its breadth and combines the results into one
 * bullish percent series, which is written as text and drawn when a picture is asked for. A
 * failure travels back as text in the file's outcome, so one bad file does not stop the others and
 * only changes the exit status. The workers return their outcomes, and the second function given
 * to ComputeInOrder gathers them and writes the messages.
 */
#include "tools/vorlix_table/breadth_run.h"

#include "analysis/breadth/bullish_percent.h"
#include "analysis/breadth/percent_chart.h"
#include "analysis/writers/breadth_writers.h"
#include "runtime/errors.h"
#include "runtime/format_settings.h"
#include "runtime/int_text.h"
#include "tools/vorlix_table/file_computation.h"
#include "tools/vorlix_table/files_in_parallel.h"
#include "tools/vorlix_table/table_run.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vorlix::table {

namespace {

// Either breadth is set and error is empty, or breadth is unset and error says why. RunBreadth
// tells the two apart by breadth alone.
struct FileOutcome {
    std::optional<analysis::FileBreadth> breadth;
    std::string error;
};

FileOutcome BreadthOfFile(const TableOptions& options, const std::string& file) {
    try {
        FileComputation computation(options, file, true);
        // The breadth reads the day of every bar.
        computation.KeepEveryDate();
        if (!computation.Run()) {
            return {std::nullopt, computation.MessagesText()};
        }
        const analysis::ColumnReport& report = computation.Report();
        try {
            return {analysis::ReadFileBreadth(report, analysis::FindSignals(report)), {}};
        } catch (const Exception& error) {
            // Caught while computation still exists, because MessageOf needs it to put the file
            // and line before the text.
            return {std::nullopt, computation.MessageOf(error)};
        }
    } catch (const std::exception& error) {
        // Out of memory, or a level the signals cannot count in boxes: this file only.
        return {std::nullopt, error.what()};
    }
}

void WriteSeries(const TableOptions& options, std::span<const analysis::BreadthDay> series,
                 std::ostream& out) {
    // Only the table takes a decimal separator, the option's or else the locale's.
    switch (options.format) {
    case OutputFormat::Table:
        analysis::WriteBreadthTable(out, series,
                                    options.decimalSeparator
                                        ? *options.decimalSeparator
                                        : LocaleFormatSettings().DecimalSeparator);
        break;
    case OutputFormat::Csv:
        analysis::WriteBreadthCsv(out, series);
        break;
    case OutputFormat::Json:
        analysis::WriteBreadthJson(out, series);
        break;
    }
}

} // namespace

int RunBreadth(const TableOptions& options, std::ostream& out, std::ostream& err) {
    std::vector<analysis::FileBreadth> files;
    files.reserve(options.files.size());
    bool anyFailed = false;
    ComputeInOrder(
        options.files.size(), options.jobs,
        [&options](std::size_t index) { return BreadthOfFile(options, options.files[index]); },
        [&](std::size_t index, FileOutcome outcome) {
            if (outcome.breadth) {
                // Only files that succeeded get in here, so the count in the picture's name can be
                // lower than the number of files given.
                files.push_back(std::move(*outcome.breadth));
                return;
            }
            err << "vorlix-table: " << options.files[index] << " left out: " << outcome.error
                << '\n';
            anyFailed = true;
        });
    // The series is built and written even when files were left out; the status tells of them.
    const std::vector<analysis::BreadthDay> series = analysis::BullishPercent(files);
    WriteSeries(options, series, out);
    // Flushed so that a write that fails late shows in the state of out, which is tested at the
    // end.
    out.flush();
    if (options.svg) {
        const analysis::PercentChart chart(series);
        constexpr std::array<double, 2> kZones{analysis::PercentChart::kHighZone,
                                               analysis::PercentChart::kLowZone};
        const std::string name = "bullish percent of " +
                                 IntToStr(static_cast<std::int64_t>(files.size())) +
                                 (files.size() == 1 ? " file" : " files");
        if (!WritePicture(options, chart.Report(), name, kZones, err)) {
            return kExitFailed;
        }
    }
    if (!out) {
        err << "vorlix-table: cannot write the output\n";
        return kExitFailed;
    }
    return anyFailed ? kExitFailed : kExitOk;
}

} // namespace vorlix::table
