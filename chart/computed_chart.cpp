#include "chart/computed_chart.h"

#include "tools/vorlix_table/table_run.h"

#include <exception>
#include <utility>

namespace vorlix::chart {

ChartOutcome ComputeChart(const options::SettingsOptions& settings, const std::string& file) {
    auto stream = std::make_shared<analysis::ColumnStream>(
        file, options::StreamSettingsOf(settings), "vorlix-chart");
    ChartOutcome outcome;
    const bool computed = stream->Build();
    if (!stream->Warning().empty()) {
        outcome.warnings.push_back(stream->Warning());
    }
    if (!computed) {
        outcome.error = stream->Message();
        return outcome;
    }
    outcome.chart = ChartOfStream(settings, *stream, outcome.warnings);
    outcome.stream = std::move(stream);
    return outcome;
}

std::shared_ptr<const ComputedChart> ChartOfStream(const options::SettingsOptions& settings,
                                                   const analysis::ColumnStream& stream,
                                                   std::vector<std::string>& warnings) {
    auto chart = std::make_shared<ComputedChart>();
    chart->file = stream.Path();
    chart->name = table::InputName(stream.Path());
    chart->settings = settings;
    chart->report = stream.Report();
    try {
        chart->signals = analysis::FindSignals(chart->report);
    } catch (const std::exception& error) {
        warnings.push_back(std::string("no signals: ") + error.what());
    }
    return chart;
}

} // namespace vorlix::chart
