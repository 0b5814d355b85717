/*
 * Turns the chosen scale into the price grid the columns are drawn on. Fixed and traditional
 * scales need no bars, while the ATR scale reads the bars of the range once through an AtrBox and
 * uses the single box that results. The percentage scale gets no grid from ScaleGrid.
 * PercentLadderSizing sizes its ladder for a caller that adds the bars first and then asks for the
 * grid.
 */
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

// The box of `--scale atr:N` for the bars of the range.
ExactPrice AverageTrueRangeBox(const BoxScale& scale, const TListBox& lines,
                               const QuoteFields& fields, const ColumnSettings& settings) {
    AtrBox box(scale);
    BasicBarFeed<TrueRangeBarReader> feed(lines, settings.firstLine - 1, settings.lastLine - 1,
                                          BarReading::Automatic,
                                          TrueRangeBarReader(settings.method, fields));
    // Declared outside the try so that the handler can name the bar that failed. Box() runs after
    // it, so its error about the whole range carries no line number.
    int line = settings.firstLine;
    try {
        for (; line <= settings.lastLine; ++line) {
            box.Add(feed.Next());
        }
    } catch (const EConvertError& error) {
        throw EConvertError("line " + IntToStr(line) + ": " + error.what());
    }
    return box.Box();
}

} // namespace

ExactPrice AtrBox::Box() const {
    if (average_.BarsSeen() < scale_.atrBars) {
        throw EConvertError("--scale " + scale_.Name() + " averages " + IntToStr(scale_.atrBars) +
                            " bars; the range has " + IntToStr(average_.BarsSeen()));
    }
    return average_.Rounded(decimals_.Decimals());
}

void PercentLadderSizing::Add(const ExactBar& bar) {
    // low_ starts at the largest units and high_ at 0, so the first bar sets both.
    low_ = std::min(low_, bar.low);
    high_ = std::max(high_, bar.high);
    for (const ExactPrice price : {bar.high, bar.low}) {
        if (!decimals_.Holds(price)) [[unlikely]] {
            decimals_ = DecimalsLimit(DecimalsOf(price));
        }
    }
}

BoxGrid PercentLadderSizing::Grid(ExactPrice percent, std::int32_t reversal) const {
    // With no bar added, high_ is still below low_ and the ladder is the single price 1.
    if (high_ < low_) {
        return BoxGrid::OfLevels(0, {ExactPrice{ExactPrice::kOne}});
    }
    // Room for objectives beyond the prices: a count of the reversal's boxes per box or column.
    const std::int64_t margin = std::min<std::int64_t>(200 * std::int64_t{reversal}, 20'000);
    // A reversal of 3 asks for 600 levels a side; from 100 on the margin stays at 20'000.
    return PercentGrid(percent, decimals_.Decimals(), low_, high_, margin);
}

std::optional<BoxGrid> ScaleGrid(const BoxScale& scale, ExactPrice box, const TListBox& lines,
                                 const QuoteFields& fields, const ColumnSettings& settings) {
    switch (scale.kind) {
    case ScaleKind::Fixed:
        return BoxGrid(box);
    case ScaleKind::Traditional:
        return BoxGrid::Traditional();
    case ScaleKind::Atr:
        return BoxGrid(AverageTrueRangeBox(scale, lines, fields, settings));
    case ScaleKind::Percent:
        break;
    }
    return std::nullopt;
}

} // namespace vorlix::analysis
