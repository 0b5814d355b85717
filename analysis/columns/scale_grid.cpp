#include "analysis/columns/scale_grid.h"

#include "analysis/columns/average_true_range.h"
#include "analysis/columns/textbook_run.h"
#include "forms/bar_feed.h"
#include "runtime/errors.h"
#include "runtime/int_text.h"

namespace vorlix::analysis {

namespace {

// The box of `--scale atr:N`: the average true range at the last bar, rounded to the most
// decimals among the prices.
ExactPrice AverageTrueRangeBox(const BoxScale& scale, const TListBox& lines,
                               const QuoteFields& fields, const ColumnSettings& settings) {
    AverageTrueRange average(scale.atrBars);
    DecimalsLimit decimals(0);
    BasicBarFeed<TrueRangeBarReader> feed(lines, settings.firstLine - 1, settings.lastLine - 1,
                                          BarReading::Automatic,
                                          TrueRangeBarReader(settings.method, fields));
    int line = settings.firstLine;
    try {
        for (; line <= settings.lastLine; ++line) {
            const TrueRangeBar bar = feed.Next();
            for (const ExactPrice price : {bar.high, bar.low, bar.close}) {
                if (!decimals.Holds(price)) [[unlikely]] {
                    decimals = DecimalsLimit(DecimalsOf(price));
                }
            }
            average.Add(bar.high, bar.low, bar.close);
        }
    } catch (const EConvertError& error) {
        throw EConvertError("line " + IntToStr(line) + ": " + error.what());
    }
    if (average.BarsSeen() < scale.atrBars) {
        throw EConvertError("--scale " + scale.Name() + " averages " + IntToStr(scale.atrBars) +
                            " bars; the range has " + IntToStr(average.BarsSeen()));
    }
    return average.Rounded(decimals.Decimals());
}

} // namespace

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
