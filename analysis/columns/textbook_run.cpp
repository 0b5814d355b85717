#include "analysis/columns/textbook_run.h"

#include "forms/bar_feed.h"
#include "runtime/errors.h"
#include "runtime/int_text.h"
#include "runtime/string_segment.h"

#include <array>
#include <limits>

namespace vorlix::analysis {

namespace {

[[noreturn]] void Unreadable(std::string_view what, std::string_view text, std::string_view form) {
    throw EConvertError("'" + std::string(text) + "' is not " + std::string(what) + " (" +
                        std::string(form) + ")");
}

ExactPrice Price(std::string_view text) {
    const std::optional<ExactPrice> price = ReadExactPrice(text);
    if (!price) {
        Unreadable("a price", text, "digits with at most one point and 9 decimals");
    }
    return *price;
}

std::int64_t Volume(std::string_view text) {
    std::int64_t volume = 0;
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
    for (const char c : text) {
        if (c < '0' || c > '9' || volume > (kLargest - 9) / 10) {
            Unreadable("a volume", text, "digits");
        }
        volume = volume * 10 + (c - '0');
    }
    if (text.empty()) {
        Unreadable("a volume", text, "digits");
    }
    return volume;
}

} // namespace

ExactBar ExactBarReader::Read(std::string_view text) const {
    std::array<std::string_view, 7> fields;
    SplitSegments(text, ',', fields);
    ExactBar bar;
    if (closeOnly_) {
        bar.high = Price(fields[5]);
        bar.low = bar.high;
    } else {
        bar.high = Price(fields[3]);
        bar.low = Price(fields[4]);
    }
    bar.volume = Volume(fields[6]);
    return bar;
}

void BuildTextbookReport(const TListBox& lines, const ReportSettings& settings, const BoxGrid& grid,
                         ColumnReport& report) {
    report.settings = settings;
    report.columns.clear();
    report.fills.clear();
    TextbookColumns columns(grid, settings.reversal, report);
    BasicBarFeed<ExactBarReader> feed(lines, settings.firstLine - 1, settings.lastLine - 1,
                                      BarReading::Automatic, ExactBarReader(settings.method));
    int line = settings.firstLine;
    try {
        for (; line <= settings.lastLine; ++line) {
            ExactBar bar = feed.Next();
            bar.line = line;
            columns.Add(bar);
        }
    } catch (const EConvertError& error) {
        throw EConvertError("line " + IntToStr(line) + ": " + error.what());
    }
}

} // namespace vorlix::analysis
