#pragma once

#include "analysis/columns/box_grid.h"
#include "analysis/columns/column_report.h"
#include "analysis/columns/textbook_columns.h"
#include "forms/quote_fields.h"

#include <functional>
#include <string_view>

namespace vorlix {
class TListBox;
}

namespace vorlix::analysis {

// Reads the bar of a quote line where fields says: the high and low for the textbook method, the
// close as both for the close method (a line without a high or low gives its close), and the
// volume, 0 where the line has none. Raises EConvertError for a price that is not digits with at
// most one decimal mark and nine decimals, or a volume that is not digits.
class LineFields;
class ExactBarReader {
public:
    ExactBarReader(ColumnMethod method, const QuoteFields& fields);

    // The bar's line is left for the caller, who knows it.
    ExactBar Read(std::string_view text) const;

private:
    friend class TrueRangeBarReader;
    ExactBar Read(const LineFields& fields) const;

    int highField_;
    int lowField_;
    int volumeField_;
    int lastField_; // the last field read
    char separator_;
    std::string_view decimalMarks_;
};

// The prices a true range needs: the bar's as ExactBarReader reads them, and the close.
struct TrueRangeBar {
    ExactPrice high;
    ExactPrice low;
    ExactPrice close;
};

// Reads the fields of ExactBarReader, the volume too, so that a line fails here exactly where it
// fails in the columns, and the close (fields.close), cutting the line once.
class TrueRangeBarReader {
public:
    TrueRangeBarReader(ColumnMethod method, const QuoteFields& fields);

    TrueRangeBar Read(std::string_view text) const;

private:
    ExactBarReader bars_;
    int closeField_;
    int lastField_;
};

// Builds the columns of settings.firstLine to settings.lastLine (1-based) of lines, read where
// fields says, by settings.method, a textbook one, into report, which takes the settings. A line
// that cannot be read raises its error, which names the line; the report keeps the columns built
// before it. The report keeps the dates, read by dates.stampOf, of the bars that filled boxes and
// of the first and last lines, or with dates.everyLine of every line.
struct DateKeeping {
    std::function<BarStamp(std::string_view line)> stampOf = StampOf;
    bool everyLine = false;
};
void BuildTextbookReport(const TListBox& lines, const QuoteFields& fields,
                         const ColumnSettings& settings, const BoxGrid& grid, ColumnReport& report,
                         const DateKeeping& dates = {});

// As BuildTextbookReport, on the ladder of `--scale percent:P` for percent, which the same pass
// sizes by the prices' most decimals and range; the report keeps that ladder's grid with levels
// beyond the prices for objectives. A line that cannot be read, or a box too small for the
// prices' decimals (the message names the price), raises its error and leaves the report
// without settings or columns: the ladder depends on every bar of the range.
void BuildPercentReport(ExactPrice percent, const TListBox& lines, const QuoteFields& fields,
                        const ColumnSettings& settings, ColumnReport& report,
                        const DateKeeping& dates = {});

} // namespace vorlix::analysis
