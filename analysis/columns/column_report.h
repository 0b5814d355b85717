#pragma once

#include "analysis/columns/bar_stamp.h"
#include "analysis/columns/box_fills.h"
#include "analysis/columns/box_grid.h"
#include "analysis/quotes/bar_time.h"
#include "forms/column_settings.h"
#include "runtime/chunked_vector.h"
#include "runtime/format_settings.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlix::analysis {

// One column of the column list. Lines are 1-based data lines. A report holds a column for
// every few bars, so the fields are laid out without padding between them (56 bytes).
struct ReportColumn {
    int number = 0;  // 1-based, as in the column list
    char mark = 'x'; // the last mark: the direction the column went on in
    // One-step-back: its first box holds the other mark, the rest this one.
    bool stepsBack = false;
    std::int64_t boxes = 0;
    double high = 0;         // level of its highest box
    double low = 0;          // level of its lowest box
    int firstLine = 0;       // the bar that started it
    int lastLine = 0;        // the last bar that extended it
    std::int64_t volume = 0; // volume sum of the bars that moved it
    // Its fills in ColumnReport::fills, first box first; a bar fills at most once, so the
    // indices fit as lines do.
    std::uint32_t firstFill = 0;
    std::uint32_t fillCount = 0;

    // "x", "o", or for a column that stepped back its marks in the order they came, "xo" or "ox".
    std::string_view MarkText() const;
};

// The textbook methods' level numbers of a column's highest and lowest box on the report's grid.
struct ColumnLevels {
    std::int64_t top = 0;
    std::int64_t bottom = 0;
};

// The dates of the bars a report names, copied out of their data lines into one buffer, so the
// report stays whole when the list changes after the run.
class BarStamps {
public:
    void Clear();
    // A line kept already is kept once. A line after every line kept, or just before the last
    // (a run's last line is kept as it starts), costs constant time, any other a search.
    // Raises EOutOfResources, naming the line, for a date or time over 65535 characters or once
    // the dates kept would pass 4 GB.
    void Keep(int line, const BarStamp& stamp);
    // The stamp of a line kept; std::out_of_range for any other. Valid until the next Keep.
    BarStamp Of(int line) const;

private:
    // A report keeps an entry for every bar that filled boxes, so an entry is 12 bytes: the
    // text is indexed in 32 bits and a date or time is at most 65535 characters long. Keep
    // raises EOutOfResources for a stamp beyond either, rather than keep a wrong one.
    struct Entry {
        int line;
        // Where the entry's text starts: its date, then its time, where it wrote a date;
        // otherwise its time, or with no time the start of the date it shares.
        std::uint32_t start;
        std::uint16_t dateLength;
        std::uint16_t timeLength;
    };
    ChunkedVector<Entry> entries_;
    // Bars of one day mostly come one after another, so a date the same as the last one written
    // is not written again: the entry shares the last date written before its start.
    std::string text_;
    std::vector<std::uint32_t> dateStarts_; // where each date written starts, in order
    std::uint16_t lastDateLength_ = 0;
};

// What one computation built, column by column and box by box.
struct ColumnReport {
    // Empty until a computation starts building (a file that cannot be read, an empty list or
    // settings that are no numbers stop it before).
    std::optional<ColumnSettings> settings;
    ChunkedVector<ReportColumn> columns;
    // With a grid, the levels of each column, in the same order; a report of the window's method
    // has none, so its columns do not carry room for them.
    ChunkedVector<ColumnLevels> levels;
    BoxFills fills;
    // The dates of the first and last lines of the computation and of every bar that filled
    // boxes, as the file writes them, and the order of day and month where the user gave one.
    BarStamps stamps;
    DateOrder dateOrder = DateOrder::Unstated;
    // The ladder the textbook methods built on; the window's method has none and counts whole
    // boxes of the settings' box size in floating point.
    std::optional<BoxGrid> grid;

    BoxFills::Range Fills(const ReportColumn& column) const {
        return fills.Span(column.firstFill, column.fillCount);
    }
    // Empties the columns, their levels, fills and dates, for a build to start again.
    void ClearColumns();
    // The data line of the bar that first filled box `box` of column (0 is its first box: the
    // lowest of an x column, the highest of an o column).
    int BoxLine(const ReportColumn& column, std::int64_t box) const;
    // The level numbers of a column's highest and lowest box: steps along the grid, or whole
    // boxes of the box size. Raise EConvertError as BoxNumber does.
    std::int64_t TopLevel(const ReportColumn& column) const;
    std::int64_t BottomLevel(const ReportColumn& column) const;
    // The price of a level number, as a column's level is stored.
    double LevelPrice(std::int64_t level) const;
    // The level number whose price lies nearest price, the higher of two as near: as BoxNumber
    // counts whole boxes, or along the grid.
    std::int64_t NearestLevel(double price) const;
};

// The box number of a level: the level divided by the box size, rounded to the nearest whole
// box. Raises EConvertError when the level lies too far from zero to be counted in boxes; its
// message prints the numbers with the settings' separator.
std::int64_t BoxNumber(double level, double boxSize, const TFormatSettings& settings);

// The box numbers' level in price units, as the window's builder would store it.
double BoxLevel(std::int64_t box, double boxSize);

} // namespace vorlix::analysis
