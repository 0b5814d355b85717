// What one frame of the chart window costs: the visible window laid out, its scene built and
// painted, at the default zoom, scrolled by a column each frame, and with the whole chart fitted
// to the viewport and summarised per pixel column. A frame must cost what the viewport shows,
// whatever the chart's length (16 ms at the most, for 60 frames a second).
// VORLIX_CHART_BENCH_LINES sets the random walk's length (default 2,000,000 lines, about
// 150,000 columns).
#include "chart/chart_view.h"
#include "chart/computed_chart.h"
#include "quote_walk.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

using vorlix::chart::ChartView;

// A volatile walk (about one column every 13 bars) computed as the window computes a file.
std::shared_ptr<const vorlix::chart::ComputedChart> WalkChart() {
    const char* lines = std::getenv("VORLIX_CHART_BENCH_LINES");
    const long count = lines ? std::atol(lines) : 2'000'000;
    QTemporaryDir dir;
    const std::string file = dir.filePath("walk.csv").toStdString();
    {
        std::ofstream out(file, std::ios::binary);
        vorlix::bench::QuoteWalk walk(1, 176);
        std::string line;
        for (long index = 0; index < count; ++index) {
            line.clear();
            walk.AppendLine(line);
            out << line;
        }
    }
    vorlix::options::SettingsOptions settings;
    return vorlix::chart::ComputeChart(settings, file).chart;
}

ChartView& View() {
    static ChartView* view = [] {
        auto* made = new ChartView;
        made->resize(1600, 900);
        made->SetChart(WalkChart());
        return made;
    }();
    return *view;
}

void PaintFrames(benchmark::State& state, ChartView& view, bool scroll) {
    QImage frame(view.viewport()->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        if (scroll) {
            view.horizontalScrollBar()->setValue((view.FirstColumn() + 1) %
                                                 view.horizontalScrollBar()->maximum());
        }
        view.viewport()->render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["columns"] = static_cast<double>(view.Chart()->Report().columns.size());
    state.counters["visible"] = view.VisibleColumns();
}

void BM_FrameAtDefaultZoom(benchmark::State& state) {
    PaintFrames(state, View(), false);
}

void BM_FrameScrolledByAColumn(benchmark::State& state) {
    PaintFrames(state, View(), true);
}

void BM_FrameOfTheWholeChartFitted(benchmark::State& state) {
    View().Fit();
    PaintFrames(state, View(), false);
}

BENCHMARK(BM_FrameAtDefaultZoom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameScrolledByAColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameOfTheWholeChartFitted)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
