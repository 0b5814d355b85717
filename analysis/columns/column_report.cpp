#include "analysis/columns/column_report.h"

#include "runtime/errors.h"
#include "runtime/float_ops.h"
#include "runtime/float_text.h"

#include <cmath>
#include <stdexcept>

namespace vorlix::analysis {

std::string_view ReportColumn::MarkText() const {
    if (!stepsBack) {
        return mark == 'x' ? "x" : "o";
    }
    return mark == 'x' ? "ox" : "xo";
}

std::string_view MethodName(ColumnMethod method) {
    switch (method) {
    case ColumnMethod::Vorlix:
        break;
    case ColumnMethod::Textbook:
        return "textbook";
    case ColumnMethod::Close:
        return "close";
    }
    return "vorlix";
}

int ColumnReport::BoxLine(const ReportColumn& column, std::int64_t box) const {
    if (box < 0) {
        throw std::out_of_range("no such box in the column");
    }
    for (const BoxFill& fill : Fills(column)) {
        if (box < fill.boxes) {
            return fill.line;
        }
        box -= fill.boxes;
    }
    throw std::out_of_range("no such box in the column");
}

std::int64_t ColumnReport::TopLevel(const ReportColumn& column) const {
    return grid ? column.topLevel : BoxNumber(column.high, settings->boxSize, settings->format);
}

std::int64_t ColumnReport::BottomLevel(const ReportColumn& column) const {
    return grid ? column.bottomLevel : BoxNumber(column.low, settings->boxSize, settings->format);
}

double ColumnReport::LevelPrice(std::int64_t level) const {
    return grid ? grid->PriceAsDouble(level) : BoxLevel(level, settings->boxSize);
}

std::int64_t BoxNumber(double level, double boxSize, const TFormatSettings& settings) {
    const long double boxes = std::round(Divide(level, boxSize));
    // Beyond this a double no longer tells neighbouring boxes apart.
    if (!(std::fabs(boxes) <= 1e15L)) {
        throw EConvertError("the level " + FloatToStr(level, settings) +
                            " lies too far from zero to be counted in boxes of " +
                            FloatToStr(boxSize, settings));
    }
    return static_cast<std::int64_t>(boxes);
}

double BoxLevel(std::int64_t box, double boxSize) {
    return StoreDouble(static_cast<long double>(box) * boxSize);
}

} // namespace vorlix::analysis
