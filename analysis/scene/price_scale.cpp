/*
 * Turns the rows of a laid-out picture into price levels and the labels beside its grid.
 * PriceLabels takes each row's level from RowLevel and its text from ScalePriceText, and
 * PriceLabelWidth measures text made the same way. The layout's rows and top must be set before
 * the width is asked for.
 */
#include "analysis/scene/price_scale.h"

#include "analysis/scene/picture_metrics.h"
#include "analysis/writers/report_text.h"
#include "runtime/float_ops.h"

#include <algorithm>
#include <cmath>

namespace vorlix::analysis {

long double RowLevel(const ColumnReport& report, const PictureLayout& layout, std::int64_t row) {
    if (report.grid) {
        return report.LevelPrice(layout.topBox - row);
    }
    return layout.topLevel - static_cast<long double>(row) * report.settings->boxSize;
}

std::string ScalePriceText(const ColumnReport& report, long double level) {
    std::string text;
    AppendPrice(text, StoreDouble(level), report.settings->priceDigits);
    return text;
}

int PriceLabelWidth(const ColumnReport& report, const PictureLayout& layout) {
    std::size_t labelChars = 1;
    // Without rows no price is read, so this also works for a report without settings.
    if (layout.rows > 0) {
        labelChars =
            std::max(ScalePriceText(report, layout.topLevel).size(),
                     ScalePriceText(report, RowLevel(report, layout, layout.rows - 1)).size());
    }
    return static_cast<int>(static_cast<double>(labelChars) * kLabelCharWidth) + 2 * kLabelGap;
}

std::vector<ScenePriceLabel> PriceLabels(const ColumnReport& report, const PictureLayout& layout) {
    std::vector<ScenePriceLabel> labels;
    const long double box = report.settings->boxSize;
    for (std::int64_t row = 0; row < layout.rows; ++row) {
        const long double level = RowLevel(report, layout, row);
        // Dividing the level by the box size can land just beside a whole number, hence the
        // rounding. With labelEvery 5, boxes 100, 95 and -5 get labels and 97 does not.
        const std::int64_t index = report.grid ? layout.topBox - row : std::llround(level / box);
        if (index % layout.labelEvery != 0) {
            continue;
        }
        const int y = static_cast<int>(layout.Y(layout.topBox - row) + layout.BoxHeight() / 2) + 3;
        labels.push_back({y, ScalePriceText(report, level)});
    }
    return labels;
}

} // namespace vorlix::analysis
