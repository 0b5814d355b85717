// What the chart as data costs beyond the computation: the recorder listening to process, the
// picture of the last 5000 columns, the scene of the whole chart fitted to a window and the csv
// of all columns of a ten-million-line walk.
#include "analysis/columns/column_recorder.h"
#include "analysis/scene/chart_scene.h"
#include "analysis/scene/chart_svg.h"
#include "analysis/scene/view_layout.h"
#include "analysis/writers/columns_writers.h"
#include "forms/unitvorlix.h"
#include "quote_walk.h"
#include "toolkit/application.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <ostream>
#include <streambuf>
#include <string>

namespace {

// Counts what is written and keeps none of it.
class CountingBuffer : public std::streambuf {
public:
    std::streamsize written = 0;

protected:
    std::streamsize xsputn(const char*, std::streamsize count) override {
        written += count;
        return count;
    }
    int overflow(int c) override {
        ++written;
        return c;
    }
};

// The main window with lines of a volatile walk (about one column every 13 bars), all
// selected, and a recorder that has heard one computation.
struct ComputedWalk {
    explicit ComputedWalk(std::int64_t lines) {
        vorlix::bench::QuoteWalk walk(1, 176);
        std::string line;
        for (std::int64_t i = 0; i < lines; ++i) {
            line.clear();
            walk.AppendLine(line);
            line.pop_back();
            form.List1.Add(line);
        }
        form.List1.SelectAll();
        form.SetColumnObserver(&recorder);
        form.process();
    }
    vorlix::TApplication application;
    vorlix::TForm1& form = application.CreateForm<vorlix::TForm1>();
    vorlix::analysis::ColumnRecorder recorder{form.List1};
};

ComputedWalk& Walk() {
    static ComputedWalk walk(10'000'000);
    return walk;
}

void BM_ProcessListened(benchmark::State& state) {
    ComputedWalk& walk = Walk();
    walk.form.SetColumnObserver(state.range(0) != 0 ? &walk.recorder : nullptr);
    for (auto _ : state) {
        walk.form.process();
    }
    walk.form.SetColumnObserver(&walk.recorder);
    state.counters["columns"] = walk.form.List2.Count();
}

void BM_PictureOfTheLastColumns(benchmark::State& state) {
    const vorlix::analysis::ColumnReport& report = Walk().recorder.Report();
    const vorlix::analysis::ColumnSpan span = vorlix::analysis::PictureColumns(report, {});
    std::int64_t boxes = 0;
    for (int number = span.first; number <= span.last; ++number) {
        boxes += report.columns[static_cast<std::size_t>(number - 1)].boxes;
    }
    CountingBuffer buffer;
    std::ostream out(&buffer);
    for (auto _ : state) {
        vorlix::analysis::WriteChartSvg(out, report, span, "walk.csv");
    }
    const auto bytes = static_cast<double>(buffer.written / state.iterations());
    state.counters["bytes"] = bytes;
    state.counters["bytes/box"] = bytes / static_cast<double>(boxes);
}

// Every column in a window of 1600 by 900 pixels: one summary per pixel column.
void BM_SceneOfTheWholeChartFitted(benchmark::State& state) {
    const vorlix::analysis::ColumnReport& report = Walk().recorder.Report();
    const int count = static_cast<int>(report.columns.size());
    std::int64_t top = report.TopLevel(report.columns.front());
    std::int64_t bottom = report.BottomLevel(report.columns.front());
    for (const vorlix::analysis::ReportColumn& column : report.columns) {
        top = std::max(top, report.TopLevel(column));
        bottom = std::min(bottom, report.BottomLevel(column));
    }
    const std::int64_t rows = top - bottom + 1;
    const vorlix::analysis::PictureLayout layout =
        vorlix::analysis::LayOutView(report, {1, count}, top, rows, 1600.0 / count, 900.0 / rows);
    std::size_t pixelColumns = 0;
    for (auto _ : state) {
        const vorlix::analysis::ChartScene scene =
            vorlix::analysis::BuildChartScene(report, layout, nullptr, {}, "walk.csv");
        pixelColumns = scene.pixelColumns.size();
    }
    state.counters["columns"] = count;
    state.counters["pixel columns"] = static_cast<double>(pixelColumns);
}

void BM_CsvOfAllColumns(benchmark::State& state) {
    const vorlix::analysis::ColumnReport& report = Walk().recorder.Report();
    CountingBuffer buffer;
    std::ostream out(&buffer);
    for (auto _ : state) {
        vorlix::analysis::WriteColumnsCsv(out, report);
    }
    state.counters["columns"] = static_cast<double>(report.columns.size());
}

BENCHMARK(BM_ProcessListened)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureOfTheLastColumns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneOfTheWholeChartFitted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsvOfAllColumns)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
