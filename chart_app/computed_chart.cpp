/*
 * Runs the computation for one file and returns either a chart or an error text, with the warnings
 * in both cases.
 */
#include "chart_app/computed_chart.h"

#include "tools/vorlix_table/file_computation.h"
#include "tools/vorlix_table/table_run.h"

#include <exception>
#include <utility>

namespace vorlix::chart {

ChartOutcome ComputeChart(const options::SettingsOptions& settings, const std::string& file) {
    table::TableOptions options;
    // Assigns only the SettingsOptions base of options; the members TableOptions adds keep their
    // initial values.
    static_cast<options::SettingsOptions&>(options) = settings;
    options.file = file;
    table::FileComputation computation(options, file, true, "vorlix-chart");
    ChartOutcome outcome;
    const bool computed = computation.Run();
    outcome.warnings = computation.Warnings();
    if (!computed) {
        outcome.error = computation.MessagesText();
        return outcome;
    }
    auto chart = std::make_shared<ComputedChart>();
    chart->file = file;
    chart->name = table::InputName(file);
    chart->settings = settings;
    chart->report = computation.Report();
    try {
        // If this throws, signals stays as constructed and the chart is still returned, with the
        // reason added after the computation's own warnings.
        chart->signals = analysis::FindSignals(chart->report);
    } catch (const std::exception& error) {
        outcome.warnings.push_back(std::string("no signals: ") + error.what());
    }
    outcome.chart = std::move(chart);
    return outcome;
}

} // namespace vorlix::chart
