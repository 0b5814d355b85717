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

// A chart computed from a file: its columns and what is drawn over them. Once computed it does
// not change, so the window and an export can share it.
struct ComputedChart {
    std::string file;
    std::string name; // the file as the picture's title names it
    options::SettingsOptions settings;
    analysis::ColumnReport report;
    // None when a level lies too far from zero to be counted in whole boxes.
    std::optional<analysis::ChartSignals> signals;
};

struct ChartOutcome {
    std::shared_ptr<const ComputedChart> chart; // none when the file failed
    // The build the chart came from, which reads on as the file grows.
    std::shared_ptr<analysis::ColumnStream> stream;
    std::string error;                 // why it failed
    std::vector<std::string> warnings; // what looks wrong but did not stop it
};

// Opens file and computes its chart with settings (settled, as ResolveMethodSettings leaves
// them) as vorlix-table does, reading the file in blocks. Runs on any thread: it shares nothing
// with another call.
ChartOutcome ComputeChart(const options::SettingsOptions& settings, const std::string& file);

// The chart of what stream has built so far; warnings gets why it has no signals.
std::shared_ptr<const ComputedChart> ChartOfStream(const options::SettingsOptions& settings,
                                                   const analysis::ColumnStream& stream,
                                                   std::vector<std::string>& warnings);

} // namespace vorlix::chart
