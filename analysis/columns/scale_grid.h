#pragma once

#include "analysis/columns/average_true_range.h"
#include "analysis/columns/box_grid.h"
#include "analysis/columns/box_scale.h"
#include "analysis/columns/column_report.h"
#include "analysis/columns/textbook_run.h"
#include "forms/quote_fields.h"

#include <optional>

namespace vorlix {
class TListBox;
}

namespace vorlix::analysis {

// The box of `--scale atr:N` from the bars of the range, given in order: the average true range
// at the last bar, rounded to the most decimals among the prices.
class AtrBox {
public:
    explicit AtrBox(const BoxScale& scale)
        : scale_(scale)
        , average_(scale.atrBars) {}

    void Add(const TrueRangeBar& bar) {
        for (const ExactPrice price : {bar.high, bar.low, bar.close}) {
            if (!decimals_.Holds(price)) [[unlikely]] {
                decimals_ = DecimalsLimit(DecimalsOf(price));
            }
        }
        average_.Add(bar.high, bar.low, bar.close);
    }
    // Raises EConvertError for fewer bars than the average needs.
    ExactPrice Box() const;

private:
    BoxScale scale_;
    AverageTrueRange average_;
    DecimalsLimit decimals_{0};
};

// The ladder of `--scale percent:P` for the bars of a range read before the columns are built:
// sized by their most decimals and range, as the columns' own pass sizes it.
class PercentLadderSizing {
public:
    void Add(const ExactBar& bar);
    // Raises EConvertError, naming the price, for a box too small for the prices' decimals.
    BoxGrid Grid(ExactPrice percent, std::int32_t reversal) const;

private:
    ExactPrice low_{ExactPrice::kLargestUnits};
    ExactPrice high_{0};
    DecimalsLimit decimals_{0};
};

// The grid of scale for the bars settings.firstLine to settings.lastLine (1-based) of lines,
// read where fields says by settings.method; box is the fixed box. The ATR scale reads the bars
// once before the columns are built, for the average true range at the last one. nullopt for
// the percentage scale, whose ladder the columns size as they are built (BuildPercentReport).
// Raises EConvertError for a line that cannot be read (the message names it) and for fewer bars
// than the ATR averages.
std::optional<BoxGrid> ScaleGrid(const BoxScale& scale, ExactPrice box, const TListBox& lines,
                                 const QuoteFields& fields, const ColumnSettings& settings);

} // namespace vorlix::analysis
