#include "analysis/columns/textbook_run.h"

#include "runtime/errors.h"
#include "runtime/int_text.h"
#include "runtime/string_segment.h"
#include "toolkit/list_box.h"

#include <array>
#include <limits>

namespace vorlix::analysis {

namespace {

[[noreturn]] void Unreadable(int line, std::string_view what, std::string_view text,
                             std::string_view form) {
    throw EConvertError("line " + IntToStr(line) + ": '" + std::string(text) + "' is not " +
                        std::string(what) + " (" + std::string(form) + ")");
}

ExactPrice Price(std::string_view text, int line) {
    const std::optional<ExactPrice> price = ReadExactPrice(text);
    if (!price) {
        Unreadable(line, "a price", text, "digits with at most one point and 9 decimals");
    }
    return *price;
}

std::int64_t Volume(std::string_view text, int line) {
    std::int64_t volume = 0;
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
    for (const char c : text) {
        if (c < '0' || c > '9' || volume > (kLargest - 9) / 10) {
            Unreadable(line, "a volume", text, "digits");
        }
        volume = volume * 10 + (c - '0');
    }
    if (text.empty()) {
        Unreadable(line, "a volume", text, "digits");
    }
    return volume;
}

} // namespace

ExactBar ReadExactBar(std::string_view text, int line, ColumnMethod method) {
    std::array<std::string_view, 7> fields;
    SplitSegments(text, ',', fields);
    ExactBar bar;
    if (method == ColumnMethod::Close) {
        bar.high = Price(fields[5], line);
        bar.low = bar.high;
    } else {
        bar.high = Price(fields[3], line);
        bar.low = Price(fields[4], line);
    }
    bar.volume = Volume(fields[6], line);
    bar.line = line;
    return bar;
}

void BuildTextbookReport(const TListBox& lines, const ReportSettings& settings, const BoxGrid& grid,
                         ColumnReport& report) {
    report.settings = settings;
    report.columns.clear();
    report.fills.clear();
    TextbookColumns columns(grid, settings.reversal, report);
    for (int line = settings.firstLine; line <= settings.lastLine; ++line) {
        columns.Add(ReadExactBar(lines.Line(line - 1), line, settings.method));
    }
}

} // namespace vorlix::analysis
