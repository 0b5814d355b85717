#pragma once

#include "analysis/columns/column_report.h"
#include "analysis/signals/signals.h"
#include "analysis/stream/column_stream.h"
#include "tools/settings_options/settings_options.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vorlix::chart {

// A chart computed from a file: its columns and what is drawn over them. Its columns are those of
// the build it came from, never a copy, since a chart of a long file is most of the program's
// memory. That build grows only on the window's thread, when the file it follows grows, and the
// window then shows a new chart of it at once; so the window and an export can share a chart.
struct ComputedChart {
    std::string file;
    std::string name; // the file as the picture's title names it
    options::SettingsOptions settings;
    std::shared_ptr<const analysis::ColumnStream> stream;
    // The signals found in the build, kept up to date with it in the same way; none when a level
    // lies too far from zero to be counted in whole boxes.
    std::shared_ptr<const analysis::GrowingSignals> signals;

    const analysis::ColumnReport& Report() const { return stream->Report(); }
    const analysis::ChartSignals* Signals() const { return signals ? &signals->Found() : nullptr; }
};

struct ChartOutcome {
    // The columns built; none when the file could not be read at all.
    std::shared_ptr<const ComputedChart> chart;
    // The build the chart came from, which reads on as the file grows, and the search for its
    // signals, which goes on with it.
    std::shared_ptr<analysis::ColumnStream> stream;
    std::shared_ptr<analysis::GrowingSignals> signals;
    // Why it failed: the file could not be read, or a line stopped the build.
    std::string error;
    std::vector<std::string> warnings; // what looks wrong but did not stop it
};

// Opens file and computes its chart with settings (settled, as ResolveMethodSettings leaves
// them) as vorlix-table does, reading the file in blocks. Where a line stops the build, the
// outcome has the error and the chart of the columns before it. Runs on any thread: it shares
// nothing with another call.
ChartOutcome ComputeChart(const options::SettingsOptions& settings, const std::string& file);

// The chart of what stream has built so far, with signals brought up to date with it (as
// GrowingSignals::Update requires); warnings gets why it has no signals.
std::shared_ptr<const ComputedChart> ChartOfStream(
    const options::SettingsOptions& settings, std::shared_ptr<const analysis::ColumnStream> stream,
    const std::shared_ptr<analysis::GrowingSignals>& signals, std::vector<std::string>& warnings);

} // namespace vorlix::chart
