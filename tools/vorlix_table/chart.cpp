#include "tools/vorlix_table/chart.h"

#include "forms/detail_row.h"
#include "runtime/errors.h"
#include "runtime/float_ops.h"
#include "runtime/float_text.h"
#include "runtime/int_text.h"
#include "toolkit/list_box.h"

#include <algorithm>
#include <cmath>

namespace vorlix::table {

namespace {

struct BoxSpan {
    std::int64_t low = 0;
    std::int64_t high = -1;
};

BoxSpan SpanOf(const std::vector<ChartColumn>& columns) {
    if (columns.empty()) {
        return {};
    }
    BoxSpan span{columns.front().lowBox, columns.front().highBox};
    for (const ChartColumn& column : columns) {
        span.low = std::min(span.low, column.lowBox);
        span.high = std::max(span.high, column.highBox);
    }
    return span;
}

} // namespace

std::vector<ChartColumn> ChartColumnsFromDetails(const TListBox& details, double boxSize,
                                                 const TFormatSettings& settings) {
    std::vector<ChartColumn> columns;
    columns.reserve(static_cast<std::size_t>(details.Count()));
    for (int row = 0; row < details.Count(); ++row) {
        const std::string_view text = details.Line(row);
        const DetailRow detail = DetailRow::Parse(text);
        // The stored level text is exact up to its decimals, exponent form included.
        const double level = StrToFloat(detail.level, settings);
        const std::int32_t boxes = StrToInt(detail.boxes);
        const std::string_view mark = detail.mark;
        const long double levelBox = std::round(Divide(level, boxSize));
        if (boxes < 1 || (mark != "x" && mark != "o") || std::fabs(levelBox) > 1e15L) {
            throw EConvertError("'" + std::string(text) + "' is not a column of the chart");
        }
        const auto top = static_cast<std::int64_t>(levelBox);
        ChartColumn column;
        column.mark = mark.front();
        column.lowBox = column.mark == 'x' ? top - (boxes - 1) : top;
        column.highBox = column.mark == 'x' ? top : top + (boxes - 1);
        columns.push_back(column);
    }
    return columns;
}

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
    if (rows > 0 && width > limits.maxCells / rows) {
        return "the chart would have " + IntToStr(rows) + " rows of " + IntToStr(width) +
               " columns, more than " + IntToStr(limits.maxCells) + " cells; it is not printed";
    }
    return std::nullopt;
}

BoxPriceText FixedBoxPrices(double boxSize, int priceDigits, const TFormatSettings& settings) {
    return [boxSize, priceDigits, settings](std::int64_t box) {
        return PriceText(StoreDouble(static_cast<long double>(box) * boxSize), priceDigits,
                         settings);
    };
}

void WriteChart(std::ostream& out, const std::vector<ChartColumn>& columns,
                const BoxPriceText& priceOf) {
    const BoxSpan span = SpanOf(columns);
    std::vector<std::string> prices;
    prices.reserve(static_cast<std::size_t>(span.high - span.low + 1));
    std::size_t priceWidth = 0;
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
