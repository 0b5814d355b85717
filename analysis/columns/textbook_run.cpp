#include "analysis/columns/textbook_run.h"

#include "analysis/columns/bar_stamp.h"
#include "analysis/columns/growing_ladder.h"
#include "analysis/columns/short_exact_bar.h"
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

// The fields of a line by number: those of the common layouts cut in one pass, a field further
// on, which only a field map of a wide file asks for, found from the line's start.
class LineFields {
public:
    LineFields(std::string_view text, char separator, int lastField)
        : text_(text)
        , separator_(separator)
        , near_(lastField <= kCutFields) {
        if (near_) {
            SplitSegments(text, separator,
                          std::span(cut_).first(static_cast<std::size_t>(lastField)));
        }
    }

    std::string_view operator()(int number) const {
        if (number == 0) {
            return {};
        }
        return near_ ? cut_[static_cast<std::size_t>(number - 1)]
                     : StringSegment(text_, separator_, number);
    }

private:
    static constexpr int kCutFields = 16;

    std::string_view text_;
    char separator_;
    bool near_;
    std::array<std::string_view, kCutFields> cut_;
};

ExactBarReader::ExactBarReader(ColumnMethod method, const QuoteFields& fields)
    : highField_(method == ColumnMethod::Close || fields.high == 0 ? fields.close : fields.high)
    , lowField_(method == ColumnMethod::Close || fields.low == 0 ? fields.close : fields.low)
    , volumeField_(fields.volume)
    , lastField_(std::max({highField_, lowField_, volumeField_}))
    , separator_(fields.separator)
    , decimalMarks_(fields.DecimalMarks()) {}

ExactBar ExactBarReader::Read(std::string_view text) const {
    ExactBar bar;
    if (separator_ == ',' && ReadShortExactBar(text, highField_, lowField_, volumeField_, bar)) {
        return bar;
    }
    return Read(LineFields(text, separator_, lastField_));
}

ExactBar ExactBarReader::Read(const LineFields& field) const {
    ExactBar bar;
    bar.high = Price(field(highField_), decimalMarks_);
    bar.low = lowField_ == highField_ ? bar.high : Price(field(lowField_), decimalMarks_);
    bar.volume = volumeField_ == 0 ? 0 : Volume(field(volumeField_));
    return bar;
}

TrueRangeBarReader::TrueRangeBarReader(ColumnMethod method, const QuoteFields& fields)
    : bars_(method, fields)
    , closeField_(fields.close)
    , lastField_(std::max(bars_.lastField_, closeField_)) {}

TrueRangeBar TrueRangeBarReader::Read(std::string_view text) const {
    ExactBar prices;
    ExactPrice close;
    if (bars_.separator_ == ',' &&
        ReadShortExactBar(text, bars_.highField_, bars_.lowField_, bars_.volumeField_, prices,
                          closeField_, &close)) {
        return {prices.high, prices.low, close};
    }
    const LineFields fields(text, bars_.separator_, lastField_);
    const ExactBar bar = bars_.Read(fields);
    return {bar.high, bar.low, Price(fields(closeField_), bars_.decimalMarks_)};
}

namespace {

// A grid known before the columns are built, which holds every bar.
struct GridAsGiven {
    static void StartPass(const BoxGrid&) {}
    static LadderStep Cover(const ExactBar&, const BoxGrid&) { return LadderStep::Covered; }
};

// Prices print with every decimal of the levels the columns reach: a box that grows with the
// price has the most below.
void ShowLevelDecimals(ColumnReport& report) {
    if (report.columns.empty()) {
        return;
    }
    std::int64_t lowest = report.levels.front().bottom;
    for (const ColumnLevels& levels : report.levels) {
        lowest = std::min(lowest, levels.bottom);
    }
    int& digits = report.settings->priceDigits;
    digits = std::max(digits, report.grid->DecimalsFrom(lowest));
}

// One pass of the columns over the lines into report, on the grid it holds, which ladder sees
// each bar before the columns do. False when the ladder asks to start again. A line that cannot
// be read raises its error, naming it.
template <class Ladder>
bool BuildPass(const TListBox& lines, const QuoteFields& fields, const ColumnSettings& settings,
               Ladder& ladder, ColumnReport& report, const DateKeeping& dates) {
    report.ClearColumns();
    for (const int end : {settings.firstLine, settings.lastLine}) {
        report.stamps.Keep(end, dates.stampOf(lines.Line(end - 1)));
    }
    BoxGrid& grid = *report.grid;
    TextbookColumns columns(grid, settings.reversal, report);
    ladder.StartPass(grid);
    BasicBarFeed<ExactBarReader> feed(lines, settings.firstLine - 1, settings.lastLine - 1,
                                      BarReading::Automatic,
                                      ExactBarReader(settings.method, fields));
    int line = settings.firstLine;
    try {
        for (; line <= settings.lastLine; ++line) {
            ExactBar bar = feed.Next();
            bar.line = line;
            const LadderStep step = ladder.Cover(bar, grid);
            if (step == LadderStep::Restart) {
                return false;
            }
            if (step == LadderStep::Skip) {
                continue;
            }
            if (step == LadderStep::Grew) {
                columns.AimAgain();
            }
            const std::size_t filled = report.fills.size();
            columns.Add(bar);
            if (dates.everyLine || report.fills.size() != filled) {
                report.stamps.Keep(line, dates.stampOf(lines.Line(line - 1)));
            }
        }
    } catch (const EConvertError& error) {
        throw EConvertError("line " + IntToStr(line) + ": " + error.what());
    }
    return true;
}

} // namespace

void BuildTextbookReport(const TListBox& lines, const QuoteFields& fields,
                         const ColumnSettings& settings, const BoxGrid& grid, ColumnReport& report,
                         const DateKeeping& dates) {
    report.settings = settings;
    report.grid = grid;
    GridAsGiven given;
    try {
        BuildPass(lines, fields, settings, given, report, dates);
    } catch (const EConvertError&) {
        ShowLevelDecimals(report);
        throw;
    }
    ShowLevelDecimals(report);
}

void BuildPercentReport(ExactPrice percent, const TListBox& lines, const QuoteFields& fields,
                        const ColumnSettings& settings, ColumnReport& report,
                        const DateKeeping& dates) {
    report.settings = settings;
    report.grid = BoxGrid(ExactPrice{ExactPrice::kOne});
    GrowingPercentLadder ladder(percent);
    // Room for objectives beyond the prices: a count of the reversal's boxes per box or column.
    const std::int64_t margin =
        std::min<std::int64_t>(200 * std::int64_t{settings.reversal}, 20'000);
    try {
        while (!BuildPass(lines, fields, settings, ladder, report, dates)) {
        }
        report.grid = ladder.Final(margin);
        if (ladder.Skipping()) {
            // The ladder of the whole range fits where the one of its first bars did not.
            GridAsGiven given;
            BuildPass(lines, fields, settings, given, report, dates);
        }
    } catch (const EConvertError&) {
        // The ladder is sized by every bar of the range: a range that cannot be read, or whose
        // prices no ladder fits, has no columns.
        report.settings.reset();
        report.grid.reset();
        report.ClearColumns();
        throw;
    }
    ShowLevelDecimals(report);
}

} // namespace vorlix::analysis
