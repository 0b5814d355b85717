// The textbook and close methods against the window's method, over the same generated quote
// lines, all selected, as after opening a file. Each builds the columns of every line: the
// window's method its column lists, the others the column report. The textbook method then on
// each box scale, sizing the scale's grid from the lines as a run does, and on the fixed box the
// ATR scale chooses.
#include "analysis/columns/scale_grid.h"
#include "analysis/columns/textbook_run.h"
#include "forms/unitvorlix.h"
#include "quote_walk.h"
#include "toolkit/application.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// One main window holding the generated lines, kept between benchmarks of the same size.
struct LoadedLines {
    explicit LoadedLines(std::int64_t count)
        : form(application.CreateForm<vorlix::TForm1>()) {
        form.FixFormatSettings(vorlix::TFormatSettings{'.'});
        application.ShowMessageHook = [this](const std::string& text) { messages += text; };
        const std::string path = "/tmp/vorlix-method-bench-" + std::to_string(::getpid()) + ".csv";
        vorlix::bench::WriteQuoteWalk(path, count);
        form.List1.LoadFromFile(path);
        std::remove(path.c_str());
        form.List1.SelectAll();
    }

    vorlix::TApplication application;
    vorlix::TForm1& form;
    std::string messages;
};

LoadedLines& Lines(std::int64_t count) {
    static std::unique_ptr<LoadedLines> lines;
    if (!lines || lines->form.List1.Count() != count) {
        lines.reset();
        lines = std::make_unique<LoadedLines>(count);
    }
    return *lines;
}

void Report(benchmark::State& state, std::int64_t columns) {
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["columns"] = static_cast<double>(columns);
}

void BM_WindowMethod(benchmark::State& state) {
    LoadedLines& lines = Lines(state.range(0));
    for (auto _ : state) {
        lines.form.process();
    }
    if (!lines.messages.empty()) {
        state.SkipWithError(lines.messages.c_str());
    }
    Report(state, lines.form.List2.Count());
}

const vorlix::QuoteFields kFields{.close = 6};

vorlix::ColumnSettings SettingsOf(vorlix::ColumnMethod method, const LoadedLines& lines) {
    return {.method = method, .reversal = 3, .firstLine = 1, .lastLine = lines.form.List1.Count()};
}

// A textbook method on a grid known before the run.
void OnGrid(benchmark::State& state, vorlix::ColumnMethod method,
            const vorlix::analysis::BoxGrid& grid) {
    LoadedLines& lines = Lines(state.range(0));
    const vorlix::ColumnSettings settings = SettingsOf(method, lines);
    vorlix::analysis::ColumnReport report;
    for (auto _ : state) {
        vorlix::analysis::BuildTextbookReport(lines.form.List1, kFields, settings, grid, report);
    }
    Report(state, static_cast<std::int64_t>(report.columns.size()));
}

void TextbookMethod(benchmark::State& state, vorlix::ColumnMethod method) {
    OnGrid(state, method, vorlix::analysis::BoxGrid(*vorlix::analysis::ReadExactPrice("0.001")));
}

// The textbook method on a scale's grid, sized from the lines each time as a run sizes it.
void ScaledMethod(benchmark::State& state, const char* scale) {
    LoadedLines& lines = Lines(state.range(0));
    const vorlix::ColumnSettings settings = SettingsOf(vorlix::ColumnMethod::Textbook, lines);
    const vorlix::analysis::BoxScale boxScale = *vorlix::analysis::ParseBoxScale(scale);
    vorlix::analysis::ColumnReport report;
    for (auto _ : state) {
        const std::optional<vorlix::analysis::BoxGrid> grid =
            vorlix::analysis::ScaleGrid(boxScale, *vorlix::analysis::ReadExactPrice("0.001"),
                                        lines.form.List1, kFields, settings);
        if (grid) {
            vorlix::analysis::BuildTextbookReport(lines.form.List1, kFields, settings, *grid,
                                                  report);
        } else {
            vorlix::analysis::BuildPercentReport(boxScale.percent, lines.form.List1, kFields,
                                                 settings, report);
        }
    }
    Report(state, static_cast<std::int64_t>(report.columns.size()));
}

// The fixed box of the size the ATR scale gives, which the ATR scale is held against: its box,
// not its scale, sets how many columns the run builds.
void BM_AtrSizedFixedBox(benchmark::State& state) {
    const LoadedLines& lines = Lines(state.range(0));
    const std::optional<vorlix::analysis::BoxGrid> atr = vorlix::analysis::ScaleGrid(
        *vorlix::analysis::ParseBoxScale("atr:20"), vorlix::analysis::ExactPrice{},
        lines.form.List1, kFields, SettingsOf(vorlix::ColumnMethod::Textbook, lines));
    OnGrid(state, vorlix::ColumnMethod::Textbook, vorlix::analysis::BoxGrid(atr->FixedBox()));
}

void BM_TraditionalScale(benchmark::State& state) {
    ScaledMethod(state, "traditional");
}

void BM_PercentScale(benchmark::State& state) {
    ScaledMethod(state, "percent:0.1");
}

void BM_AtrScale(benchmark::State& state) {
    ScaledMethod(state, "atr:20");
}

void BM_TextbookMethod(benchmark::State& state) {
    TextbookMethod(state, vorlix::ColumnMethod::Textbook);
}

void BM_CloseMethod(benchmark::State& state) {
    TextbookMethod(state, vorlix::ColumnMethod::Close);
}

BENCHMARK(BM_WindowMethod)->Arg(10'000'000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_TextbookMethod)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK(BM_CloseMethod)->Arg(10'000'000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_TraditionalScale)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK(BM_PercentScale)->Arg(10'000'000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_AtrScale)->Arg(10'000'000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_AtrSizedFixedBox)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

} // namespace

BENCHMARK_MAIN();
