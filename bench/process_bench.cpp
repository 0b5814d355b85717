// TForm1::process over generated quote lines, all selected, as after opening a file.
#include "forms/dialog_unit.h"
#include "forms/unitvorlix.h"
#include "quote_walk.h"
#include "toolkit/application.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

double PeakMemoryMegabytes() {
    // On Linux ru_maxrss is in kilobytes, so the division gives megabytes. It is the high-water
    // mark of the whole process and never falls, so a run also reports what earlier runs in the
    // same process reached; the million lines therefore go before the ten million.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_Process(benchmark::State& state) {
    vorlix::TApplication application;
    vorlix::TForm1& form = application.CreateForm<vorlix::TForm1>();
    form.FixFormatSettings(vorlix::TFormatSettings{','});
    form.SetProgressDisplay(&application.CreateForm<vorlix::TForm2>());
    std::string messages;
    // Messages are gathered instead of shown; one from the loading or from any iteration marks the
    // run as failed after the loop.
    application.ShowMessageHook = [&messages](const std::string& text) { messages += text; };

    // Loaded from a file as the open command does, so the peak memory is the program's own.
    const std::string path = "/tmp/vorlix-process-bench-" + std::to_string(::getpid()) + ".csv";
    vorlix::bench::WriteQuoteWalk(path, state.range(0));
    form.List1.LoadFromFile(path);
    std::remove(path.c_str());
    form.List1.SelectAll();

    // Only process is timed. Each iteration computes again over the same selected lines, so
    // loading and selecting need doing once.
    for (auto _ : state) {
        form.process();
    }
    if (!messages.empty()) {
        state.SkipWithError(messages.c_str());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // kIsRate divides the total by the run's time: five iterations over 1,000,000 lines count as
    // 5,000,000 lines.
    state.counters["lines/s"] = benchmark::Counter(
        static_cast<double>(state.iterations() * state.range(0)), benchmark::Counter::kIsRate);
    state.counters["columns"] = form.List2.Count();
    state.counters["peak_MB"] = PeakMemoryMegabytes();
}

BENCHMARK(BM_Process)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
