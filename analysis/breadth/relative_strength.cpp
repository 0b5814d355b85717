/*
 * Joins the closes of a file and a benchmark by time and charts their ratio. ReadClosingBars turns
 * lines into bars and enforces their date order, RelativeStrength needs that order for its single
 * pass over both lists, and RatioChart gives each ratio a data line of its own and feeds it to the
 * column builder. Ratios are computed in whole units, without floating point.
 */
#include "analysis/breadth/relative_strength.h"

#include "analysis/breadth/line_time.h"
#include "analysis/columns/textbook_columns.h"
#include "analysis/columns/textbook_run.h"
#include "runtime/errors.h"

namespace vorlix::analysis {

namespace {

EConvertError LineError(std::string message, int line) {
    EConvertError error(std::move(message));
    error.SetLine(line);
    return error;
}

// The key bars are joined on: the whole time, or the day alone.
std::int64_t JoinKey(const BarTime& time, bool withTime) {
    // Without the time, bars at 10:00 and 15:00 of one day get the same key.
    return withTime ? time.Key()
                    : BarTime{.year = time.year, .month = time.month, .day = time.day}.Key();
}

// Bars of one file by key, the first of repeated keys kept.
std::vector<const ClosingBar*> Keyed(std::span<const ClosingBar> bars, bool withTime) {
    // The pointers lead into the caller's bars, which must outlive the result.
    std::vector<const ClosingBar*> keyed;
    keyed.reserve(bars.size());
    std::int64_t previous = 0;
    for (const ClosingBar& bar : bars) {
        const std::int64_t key = JoinKey(bar.time, withTime);
        // Bars in date order have equal keys side by side, so comparing with the previous key
        // finds every repeat. The test for empty lets the first bar in whatever its key is.
        if (keyed.empty() || key != previous) {
            keyed.push_back(&bar);
        }
        previous = key;
    }
    return keyed;
}

// file / benchmark * 100 with 4 decimals, rounded half away from zero, in billionths.
ExactPrice Ratio(const ClosingBar& benchmark, const ClosingBar& file) {
    if (benchmark.close.units == 0) {
        throw LineError("the benchmark's close is 0, so no ratio can be taken", benchmark.line);
    }
    constexpr std::int64_t kScale = 100 * 10'000; // times 100, in ten-thousandths
    // The product needs 128 bits: a close of 10,000 is 10^13 units, and times 1,000,000 it no
    // longer fits in 64.
    const __int128 numerator = static_cast<__int128>(file.close.units) * kScale;
    // Adding half the divisor before dividing rounds the half up, with both sides doubled to keep
    // it whole. For closes of 2 over 3 this is (4,000,000 + 3) / 6 = 666,667 ten-thousandths, or
    // 66.6667.
    const __int128 tenThousandths = (2 * numerator + benchmark.close.units) /
                                    (2 * static_cast<__int128>(benchmark.close.units));
    const __int128 units = tenThousandths * (ExactPrice::kOne / 10'000);
    // The limit is tested while the value is still 128 bits wide, because the narrowing below
    // could change a larger one.
    if (units >= ExactPrice::kLargestUnits) {
        throw LineError("the ratio to the benchmark's close is too large to chart", benchmark.line);
    }
    return ExactPrice{static_cast<std::int64_t>(units)};
}

std::string RatioLine(const RatioBar& bar) {
    std::string line;
    AppendIsoTime(line, bar.time);
    // The dotted date and a time field of its own, as the window's layout writes them.
    for (char& c : line) {
        c = c == '-' ? '.' : c == ' ' ? ',' : c;
    }
    // A bar without a time gets an empty second field, so the ratio is the third field either way.
    if (!bar.time.hasTime) {
        line += ',';
    }
    line += ',';
    line += ExactPriceText(bar.ratio);
    return line;
}

} // namespace

std::vector<ClosingBar> ReadClosingBars(const std::function<std::string_view(int line)>& lineAt,
                                        int first, int last, const QuoteLayout& layout,
                                        DateOrder order) {
    const ExactBarReader reader(ColumnMethod::Close, layout.BarFields());
    std::vector<ClosingBar> bars;
    // A last line before the first gives no bars; without the floor of 0 the negative count would
    // become a huge size.
    bars.reserve(static_cast<std::size_t>(std::max(0, last - first + 1)));
    for (int line = first; line <= last; ++line) {
        const std::string_view text = lineAt(line);
        ClosingBar bar;
        bar.line = line;
        const TimeReading reading = ReadLineTime(layout, text, order, bar.time);
        if (reading != TimeReading::Read) {
            // The line is split again only after a failed reading, to give the message its date
            // text.
            const StampTexts stamp = StampOfLine(layout, text);
            throw LineError(NeededDateMessage(reading, stamp.date), line);
        }
        // Equal times are let through here, and Keyed later keeps the first of them.
        if (!bars.empty() && bar.time.Key() < bars.back().time.Key()) {
            throw LineError("the line is dated before the line above it; bars must be in date "
                            "order to be joined with the other file's",
                            line);
        }
        try {
            // The reader is set to the close method, and the high it returns is taken as the
            // close.
            bar.close = reader.Read(text).high;
        } catch (Exception& error) {
            // The line number is added to the caught object itself, and the bare throw passes on
            // that same object with its own type.
            error.SetLine(line);
            throw;
        }
        bars.push_back(bar);
    }
    return bars;
}

std::vector<RatioBar> RelativeStrength(std::span<const ClosingBar> benchmark,
                                       std::span<const ClosingBar> file) {
    // The first bar of each file decides for the whole file. When either has no time, both are
    // joined by day, and a file with several bars a day takes part with the first of each day.
    const bool withTime = !benchmark.empty() && !file.empty() && benchmark.front().time.hasTime &&
                          file.front().time.hasTime;
    const std::vector<const ClosingBar*> bench = Keyed(benchmark, withTime);
    const std::vector<const ClosingBar*> own = Keyed(file, withTime);
    std::vector<RatioBar> ratios;
    // This position only moves forward, since both lists rise by key. Benchmark days 3, 5, 6 and
    // file days 4, 5, 6 join on 5 and 6: day 4 stops at 5 without a match, and the next bar tries
    // 5 again.
    auto b = bench.begin();
    for (const ClosingBar* bar : own) {
        const std::int64_t key = JoinKey(bar->time, withTime);
        while (b != bench.end() && JoinKey((*b)->time, withTime) < key) {
            ++b;
        }
        if (b != bench.end() && JoinKey((*b)->time, withTime) == key) {
            // The ratio carries the time of the file's bar, not the benchmark's, which matters
            // when they were joined by day alone.
            ratios.push_back({bar->time, Ratio(**b, *bar)});
        }
    }
    if (ratios.size() < 2) {
        throw EConvertError(
            "the file and the benchmark share " + std::string(ratios.empty() ? "no" : "only one") +
            (withTime ? " date and time" : " date") + "; relative strength needs at least two");
    }
    return ratios;
}

RatioChart::RatioChart(std::span<const RatioBar> ratios, const BoxGrid& grid,
                       ColumnSettings settings) {
    int ratioLine = 0;
    for (const RatioBar& bar : ratios) {
        // The stamp's views point into the temporary line, which lives only until the end of this
        // statement.
        report_.stamps.Keep(++ratioLine, StampOf(RatioLine(bar)));
    }
    // The method and the line range are replaced whatever the caller passed, because the lines are
    // now the ratios, numbered from 1. The other settings stay as given.
    settings.method = ColumnMethod::Close;
    settings.firstLine = 1;
    settings.lastLine = static_cast<int>(ratios.size());
    report_.settings = settings;
    TextbookColumns columns(grid, settings.reversal, report_);
    int line = 0;
    for (const RatioBar& bar : ratios) {
        columns.Add({.high = bar.ratio, .low = bar.ratio, .volume = 0, .line = ++line});
    }
}

} // namespace vorlix::analysis
