/*
 * Turns a quotes file into a chart around a shared stream. ComputeChart reads the file and passes
 * on the columns that came of it, while ChartOfStream, which the window also calls as the file
 * grows, wraps a stream and updates its signals. The outcome keeps both stream and signals so that
 * they can go on later.
 */
#include "chart/computed_chart.h"

#include "tools/vorlix_table/table_run.h"

#include <exception>
#include <utility>

namespace vorlix::chart {

ChartOutcome ComputeChart(const options::SettingsOptions& settings, const std::string& file) {
    auto stream = std::make_shared<analysis::ColumnStream>(
        file, options::StreamSettingsOf(settings), "vorlix-chart");
    ChartOutcome outcome;
    if (!stream->Build()) {
        outcome.error = stream->Message();
    }
    if (!stream->Warning().empty()) {
        outcome.warnings.push_back(stream->Warning());
    }
    // Asked of the report, not of Build's result, so a build stopped by a bad line still gives its
    // chart beside the error.
    if (stream->Report().settings) {
        auto signals = std::make_shared<analysis::GrowingSignals>();
        outcome.chart = ChartOfStream(settings, stream, signals, outcome.warnings);
        outcome.stream = std::move(stream);
        outcome.signals = std::move(signals);
    }
    return outcome;
}

std::shared_ptr<const ComputedChart> ChartOfStream(
    const options::SettingsOptions& settings, std::shared_ptr<const analysis::ColumnStream> stream,
    const std::shared_ptr<analysis::GrowingSignals>& signals, std::vector<std::string>& warnings) {
    auto chart = std::make_shared<ComputedChart>();
    chart->file = stream->Path();
    chart->name = table::InputName(stream->Path());
    chart->settings = settings;
    // Set before Update, since Report() reads through it.
    chart->stream = std::move(stream);
    try {
        signals->Update(chart->Report());
        chart->signals = signals;
    } catch (const std::exception& error) {
        warnings.push_back(std::string("no signals: ") + error.what());
    }
    return chart;
}

} // namespace vorlix::chart
