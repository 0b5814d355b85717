#include "analysis/columns/textbook_run.h"

#include "analysis/columns/bar_stamp.h"
#include "forms/bar_feed.h"
#include "runtime/errors.h"
#include "runtime/int_text.h"
#include "runtime/string_segment.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>

namespace vorlix::analysis {

namespace {

[[noreturn]] void Unreadable(std::string_view what, std::string_view text, std::string_view form) {
    throw EConvertError("'" + std::string(text) + "' is not " + std::string(what) + " (" +
                        std::string(form) + ")");
}

ExactPrice Price(std::string_view text, std::string_view decimalMarks) {
    const std::optional<ExactPrice> price = ReadExactPrice(text, decimalMarks);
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

ExactBarReader::ExactBarReader(ColumnMethod method, const QuoteFields& fields)
    : highField_(method == ColumnMethod::Close || fields.high == 0 ? fields.close : fields.high)
    , lowField_(method == ColumnMethod::Close || fields.low == 0 ? fields.close : fields.low)
    , volumeField_(fields.volume)
    , lastField_(std::max({highField_, lowField_, volumeField_}))
    , separator_(fields.separator)
    , decimalMarks_(fields.DecimalMarks()) {}

ExactBar ExactBarReader::Read(std::string_view text) const {
    // The fields of the common layouts are cut in one pass; a field further on, which only a
    // field map of a wide file asks for, is found from the line's start.
    constexpr int kCutFields = 16;
    std::array<std::string_view, kCutFields> cut;
    const bool near = lastField_ <= kCutFields;
    if (near) {
        SplitSegments(text, separator_, std::span(cut).first(static_cast<std::size_t>(lastField_)));
    }
    const auto field = [&](int number) {
        if (number == 0) {
            return std::string_view();
        }
        return near ? cut[static_cast<std::size_t>(number - 1)]
                    : StringSegment(text, separator_, number);
    };
    ExactBar bar;
    bar.high = Price(field(highField_), decimalMarks_);
    bar.low = lowField_ == highField_ ? bar.high : Price(field(lowField_), decimalMarks_);
    bar.volume = volumeField_ == 0 ? 0 : Volume(field(volumeField_));
    return bar;
}

void BuildTextbookReport(const TListBox& lines, const QuoteFields& fields,
                         const ColumnSettings& settings, const BoxGrid& grid, ColumnReport& report,
                         const DateKeeping& dates) {
    report.settings = settings;
    report.grid = grid;
    report.columns.clear();
    report.fills.clear();
    report.stamps.Clear();
    for (const int end : {settings.firstLine, settings.lastLine}) {
        report.stamps.Keep(end, dates.stampOf(lines.Line(end - 1)));
    }
    // Prices print with every decimal of the levels the columns reach: a box that grows with the
    // price has the most below.
    const auto showLevelDecimals = [&report] {
        if (report.columns.empty()) {
            return;
        }
        std::int64_t lowest = report.columns.front().bottomLevel;
        for (const ReportColumn& column : report.columns) {
            lowest = std::min(lowest, column.bottomLevel);
        }
        int& digits = report.settings->priceDigits;
        digits = std::max(digits, report.grid->DecimalsFrom(lowest));
    };
    TextbookColumns columns(*report.grid, settings.reversal, report);
    BasicBarFeed<ExactBarReader> feed(lines, settings.firstLine - 1, settings.lastLine - 1,
                                      BarReading::Automatic,
                                      ExactBarReader(settings.method, fields));
    int line = settings.firstLine;
    try {
        for (; line <= settings.lastLine; ++line) {
            ExactBar bar = feed.Next();
            bar.line = line;
            const std::size_t filled = report.fills.size();
            columns.Add(bar);
            if (dates.everyLine || report.fills.size() != filled) {
                report.stamps.Keep(line, dates.stampOf(lines.Line(line - 1)));
            }
        }
    } catch (const EConvertError& error) {
        showLevelDecimals();
        throw EConvertError("line " + IntToStr(line) + ": " + error.what());
    }
    showLevelDecimals();
}

} // namespace vorlix::analysis
