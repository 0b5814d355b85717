/*
 * Draws point-and-figure columns as rows of text and tells beforehand whether the drawing would be
 * too large. Both WriteChart and ChartTooLarge take their rows from SpanOf, so the limits are held
 * against what would be printed. WriteChart applies no limit itself; a caller has to ask
 * ChartTooLarge first.
 */
#include "tools/vorlix_table/chart.h"

#include "runtime/int_text.h"

#include <algorithm>

namespace vorlix::table {

namespace {

// The defaults make an empty span: -1 - 0 + 1 is 0 rows.
struct BoxSpan {
    std::int64_t low = 0;
    std::int64_t high = -1;
};

BoxSpan SpanOf(const std::vector<ChartColumn>& columns) {
    if (columns.empty()) {
        return {};
    }
    // Starts from a real column, since starting at 0 would stretch a chart of boxes 500 to 510
    // down to box 0.
    BoxSpan span{columns.front().lowBox, columns.front().highBox};
    for (const ChartColumn& column : columns) {
        span.low = std::min(span.low, column.lowBox);
        span.high = std::max(span.high, column.highBox);
    }
    return span;
}

} // namespace

std::vector<ChartColumn> ChartColumnsFromReport(const analysis::ColumnReport& report) {
    std::vector<ChartColumn> columns;
    columns.reserve(report.columns.size());
    for (const analysis::ReportColumn& column : report.columns) {
        columns.push_back(
            {column.mark, report.BottomLevel(column), report.TopLevel(column), column.stepsBack});
    }
    return columns;
}

std::optional<std::string> ChartTooLarge(const std::vector<ChartColumn>& columns,
                                         const ChartLimits& limits) {
    const BoxSpan span = SpanOf(columns);
    const std::int64_t rows = span.high - span.low + 1;
    if (rows > limits.maxRows) {
        return "the chart would have " + IntToStr(rows) + " rows, more than " +
               IntToStr(limits.maxRows) + "; it is not printed";
    }
    const auto width = static_cast<std::int64_t>(columns.size());
    // Divides instead of multiplying, so a huge width cannot overflow. At 10,000 rows the default
    // limit allows 5,000 columns. The test for rows keeps the division from zero.
    if (rows > 0 && width > limits.maxCells / rows) {
        return "the chart would have " + IntToStr(rows) + " rows of " + IntToStr(width) +
               " columns, more than " + IntToStr(limits.maxCells) + " cells; it is not printed";
    }
    return std::nullopt;
}

void WriteChart(std::ostream& out, const std::vector<ChartColumn>& columns,
                const BoxPriceText& priceOf) {
    const BoxSpan span = SpanOf(columns);
    std::vector<std::string> prices;
    prices.reserve(static_cast<std::size_t>(span.high - span.low + 1));
    std::size_t priceWidth = 0;
    // All prices are made first, because the padding of the first row depends on the widest of
    // them.
    for (std::int64_t box = span.high; box >= span.low; --box) {
        prices.push_back(priceOf(box));
        priceWidth = std::max(priceWidth, prices.back().size());
    }
    std::string line;
    std::int64_t box = span.high;
    for (const std::string& price : prices) {
        line.assign(priceWidth - price.size(), ' ');
        line += price;
        line += ' ';
        for (const ChartColumn& column : columns) {
            line += column.lowBox <= box && box <= column.highBox ? column.MarkAt(box) : ' ';
        }
        line += '\n';
        out << line;
        --box;
    }
}

} // namespace vorlix::table
