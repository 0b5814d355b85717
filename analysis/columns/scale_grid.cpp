#include "analysis/columns/scale_grid.h"

#include "analysis/columns/average_true_range.h"
#include "analysis/columns/percent_ladder.h"
#include "analysis/columns/textbook_run.h"
#include "forms/bar_feed.h"
#include "runtime/errors.h"
#include "runtime/int_text.h"

#include <algorithm>

namespace vorlix::analysis {

namespace {

// The prices a scale is sized by: the method's high and low, and the close the true range needs.
struct SizingBar {
    ExactBar bar;
    ExactPrice close;
};

class SizingBarReader {
public:
    SizingBarReader(ColumnMethod method, const QuoteFields& fields, bool readClose)
        : prices_(method, fields)
        , close_(ColumnMethod::Close, fields)
        , readClose_(readClose) {}

    SizingBar Read(std::string_view text) const {
        SizingBar sizing{prices_.Read(text), {}};
        sizing.close = readClose_ ? close_.Read(text).high : sizing.bar.low;
        return sizing;
    }

private:
    ExactBarReader prices_;
    ExactBarReader close_;
    bool readClose_;
};

// What the bars of the range say about the boxes they need.
struct RangeSizing {
    ExactPrice low{ExactPrice::kLargestUnits};
    ExactPrice high{0};
    int decimals = 0;
};

int MostDecimals(int decimals, ExactPrice price) {
    return decimals == ExactPrice::kDecimals ? decimals : std::max(decimals, DecimalsOf(price));
}

} // namespace

BoxGrid ScaleGrid(const BoxScale& scale, ExactPrice box, const TListBox& lines,
                  const QuoteFields& fields, const ColumnSettings& settings) {
    if (scale.kind == ScaleKind::Fixed) {
        return BoxGrid(box);
    }
    if (scale.kind == ScaleKind::Traditional) {
        return BoxGrid::Traditional();
    }
    const bool atr = scale.kind == ScaleKind::Atr;
    RangeSizing sizing;
    AverageTrueRange average(scale.atrBars);
    BasicBarFeed<SizingBarReader> feed(lines, settings.firstLine - 1, settings.lastLine - 1,
                                       BarReading::Automatic,
                                       SizingBarReader(settings.method, fields, atr));
    int line = settings.firstLine;
    try {
        for (; line <= settings.lastLine; ++line) {
            const SizingBar bar = feed.Next();
            sizing.low = std::min(sizing.low, bar.bar.low);
            sizing.high = std::max(sizing.high, bar.bar.high);
            sizing.decimals = MostDecimals(sizing.decimals, bar.bar.high);
            sizing.decimals = MostDecimals(sizing.decimals, bar.bar.low);
            if (atr) {
                sizing.decimals = MostDecimals(sizing.decimals, bar.close);
                average.Add(bar.bar.high, bar.bar.low, bar.close);
            }
        }
    } catch (const EConvertError& error) {
        throw EConvertError("line " + IntToStr(line) + ": " + error.what());
    }
    if (atr) {
        if (average.BarsSeen() < scale.atrBars) {
            throw EConvertError("--scale " + scale.Name() + " averages " + IntToStr(scale.atrBars) +
                                " bars; the range has " + IntToStr(average.BarsSeen()));
        }
        return BoxGrid(average.Rounded(sizing.decimals));
    }
    if (sizing.high < sizing.low) {
        return BoxGrid::OfLevels(0, {ExactPrice{ExactPrice::kOne}});
    }
    // Room for objectives beyond the prices: a count of the reversal's boxes per box or column.
    const std::int64_t margin =
        std::min<std::int64_t>(200 * std::int64_t{settings.reversal}, 20'000);
    return PercentGrid(scale.percent, sizing.decimals, sizing.low, sizing.high, margin);
}

} // namespace vorlix::analysis
