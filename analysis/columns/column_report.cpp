#include "analysis/columns/column_report.h"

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

} // namespace vorlix::analysis
