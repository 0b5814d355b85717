/*
 * Times the conversions between text and numbers that quote lines and tables need: reading single
 * fields, reading a whole bar in two ways, and formatting prices and average volumes. Each result
 * goes through DoNotOptimize, without which the compiler could drop the work being measured.
 */
#include "forms/quote_bar.h"
#include "runtime/float_text.h"
#include "runtime/int_text.h"
#include "runtime/str_to_real.h"
#include "runtime/string_segment.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

const std::vector<std::string>& QuoteFields() {
    static const std::vector<std::string> fields = {"1.2874", "1.2891", "1.2866", "1.2880",
                                                    "152",    "98.45",  "0.5",    "12345.6789"};
    return fields;
}

constexpr vorlix::TFormatSettings kPoint{'.'};
constexpr vorlix::TFormatSettings kComma{','};

void BM_StrToReal(benchmark::State& state) {
    const auto& fields = QuoteFields();
    std::size_t i = 0;
    for (auto _ : state) {
        // Takes the eight texts in turn, the ninth call starting over at "1.2874", so the time is
        // an average over short and long numbers.
        benchmark::DoNotOptimize(vorlix::StrToReal(fields[i++ % fields.size()], kComma));
    }
}
BENCHMARK(BM_StrToReal);

void BM_StrToRealQuoteLine(benchmark::State& state) {
    const std::string line = "2009.03.16,14:30,1.2874,1.2891,1.2866,1.2880,152";
    for (auto _ : state) {
        // Each call cuts its field from the whole line again, so finding the field is timed along
        // with converting it.
        benchmark::DoNotOptimize(vorlix::StrToReal(vorlix::StringSegment(line, ',', 4), kPoint));
        benchmark::DoNotOptimize(vorlix::StrToReal(vorlix::StringSegment(line, ',', 5), kPoint));
    }
}
BENCHMARK(BM_StrToRealQuoteLine);

// What the column builder takes from each line, field by field and with the one-pass reader.
const std::string& QuoteLine() {
    static const std::string line = "2009.03.16,14:30,1.2874,1.2891,1.2866,1.2880,152";
    return line;
}

void BM_QuoteBarFieldByField(benchmark::State& state) {
    for (auto _ : state) {
        std::string_view fields[7];
        // One split serves all three conversions. Indexes count from 0, so 3, 4 and 6 are
        // "1.2891", "1.2866" and "152".
        vorlix::SplitSegments(QuoteLine(), ',', fields);
        benchmark::DoNotOptimize(vorlix::StrToReal(fields[3], kPoint));
        benchmark::DoNotOptimize(vorlix::StrToReal(fields[4], kPoint));
        benchmark::DoNotOptimize(vorlix::StrToInt(fields[6]));
    }
}
BENCHMARK(BM_QuoteBarFieldByField);

void BM_QuoteBarReader(benchmark::State& state) {
    // Built once outside the loop, so only Read is timed, on the same line as the field-by-field
    // benchmark.
    const vorlix::QuoteBarReader reader(kPoint);
    for (auto _ : state) {
        benchmark::DoNotOptimize(reader.Read(QuoteLine()));
    }
}
BENCHMARK(BM_QuoteBarReader);

void BM_FloatToStrFPrice(benchmark::State& state) {
    long double price = 1.2874L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vorlix::FloatToStrF(price, vorlix::ffFixed, 8, 4, kComma));
        // A step of the last printed decimal, so each pass formats a new price: 1.2874, then
        // 1.2875.
        price += 0.0001L;
    }
}
BENCHMARK(BM_FloatToStrFPrice);

void BM_FloatToStrFAverageVolume(benchmark::State& state) {
    long double volume = 1969;
    for (auto _ : state) {
        // Dividing a long double keeps the fraction: 1969 gives 98.45, and the next volume, 1976,
        // gives 98.8.
        benchmark::DoNotOptimize(vorlix::FloatToStrF(volume / 20, vorlix::ffFixed, 4, 1, kComma));
        volume += 7;
    }
}
BENCHMARK(BM_FloatToStrFAverageVolume);

} // namespace

BENCHMARK_MAIN();
