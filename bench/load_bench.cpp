// Loading a large quotes file: the bare line cutter and the data list's load with select-all.
// The file is named by VORLIX_QUOTES; bench/load-vs-wc.sh generates one (ten million lines,
// about 530 MB) and runs this with it.
#include "runtime/line_storage.h"
#include "runtime/text_file.h"
#include "toolkit/application.h"
#include "toolkit/form.h"
#include "toolkit/list_box.h"

#include <benchmark/benchmark.h>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>

namespace {

// Null when the variable is not set; the benchmarks check this before they make a string of it or
// call ReportMemory.
const char* QuotesFile() {
    return std::getenv("VORLIX_QUOTES");
}

void ReportMemory(benchmark::State& state, double lines) {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const double fileBytes = static_cast<double>(std::filesystem::file_size(QuotesFile()));
    const double peakBytes = static_cast<double>(usage.ru_maxrss) * 1024;
    state.counters["lines/s"] = benchmark::Counter(lines * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
    state.counters["file_MB"] = fileBytes / 1e6;
    state.counters["peak_rss_MB"] = peakBytes / 1e6;
    state.counters["peak/file"] = peakBytes / fileBytes;
    state.SetBytesProcessed(static_cast<std::int64_t>(fileBytes) * state.iterations());
}

void BM_LoadTextFile(benchmark::State& state) {
    if (QuotesFile() == nullptr) {
        state.SkipWithError("set VORLIX_QUOTES to a quotes file");
        return;
    }
    const std::string path = QuotesFile();
    std::size_t lines = 0;
    for (auto _ : state) {
        // Made anew in each iteration so that a load starts from empty storage; freeing it counts
        // in the time too.
        vorlix::LineStorage storage;
        vorlix::LoadTextFile(path, storage, INT_MAX);
        lines = storage.Count();
        benchmark::DoNotOptimize(storage.Line(lines - 1).data());
    }
    ReportMemory(state, static_cast<double>(lines));
}
// Wall time, because processor time would leave out waiting for the disk.
BENCHMARK(BM_LoadTextFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_ListBoxLoadAndSelectAll(benchmark::State& state) {
    if (QuotesFile() == nullptr) {
        state.SkipWithError("set VORLIX_QUOTES to a quotes file");
        return;
    }
    // The application, form and list are made before the loop, so only clearing, loading and
    // selecting are timed. Each is built on the one before, and they are destroyed in reverse
    // order.
    const std::string path = QuotesFile();
    vorlix::TApplication app;
    vorlix::TForm form(app, "Form1");
    vorlix::TListBox list(form, "List1", vorlix::TSelectMode::Multi);
    for (auto _ : state) {
        list.Clear();
        list.LoadFromFile(path);
        list.SelectAll();
        benchmark::DoNotOptimize(list.SelCount());
    }
    ReportMemory(state, list.Count());
}
BENCHMARK(BM_ListBoxLoadAndSelectAll)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

BENCHMARK_MAIN();
