/*
 * Stores the dates a report names and answers which bar filled a box and which level a price
 * belongs to. BarStamps appends text to one buffer while its entries stay sorted by line, so the
 * order of the text is that of the Keep calls, not of the lines. Level questions go to the grid
 * where the report has one, and otherwise to BoxNumber and BoxLevel with the settings' box size,
 * which then must be set.
 */
#include "analysis/columns/column_report.h"

#include "runtime/errors.h"
#include "runtime/float_ops.h"
#include "runtime/float_text.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <stdexcept>

namespace vorlix::analysis {

namespace {

EOutOfResources StampError(int line, const std::string& message) {
    EOutOfResources error(message);
    error.SetLine(line);
    return error;
}

} // namespace

std::string_view ReportColumn::MarkText() const {
    if (!stepsBack) {
        return mark == 'x' ? "x" : "o";
    }
    return mark == 'x' ? "ox" : "xo";
}

void BarStamps::Clear() {
    entries_.clear();
    text_.clear();
    dateStarts_.clear();
    lastDateLength_ = 0;
}

void BarStamps::Keep(int line, const BarStamp& stamp) {
    const auto before = [](const Entry& kept, int wanted) { return kept.line < wanted; };
    auto place = entries_.end();
    if (!entries_.empty() && entries_.back().line >= line) {
        place = std::prev(place);
        if (place != entries_.begin() && std::prev(place)->line >= line) {
            place = std::lower_bound(entries_.begin(), place, line, before);
        }
    }
    if (place != entries_.end() && place->line == line) {
        return;
    }
    constexpr std::size_t kLongestField = std::numeric_limits<std::uint16_t>::max();
    if (stamp.date.size() > kLongestField || stamp.time.size() > kLongestField) {
        throw StampError(line, "a date or time longer than 65535 characters cannot be kept");
    }
    const bool sharesDate =
        !dateStarts_.empty() && lastDateLength_ == stamp.date.size() &&
        std::string_view(text_).substr(dateStarts_.back(), lastDateLength_) == stamp.date;
    // Both limits are tested before anything is written, so a stamp that raises leaves the entries
    // and the text as they were.
    const std::size_t written = (sharesDate ? 0 : stamp.date.size()) + stamp.time.size();
    if (text_.size() + written > std::numeric_limits<std::uint32_t>::max()) {
        throw StampError(line, "the dates and times kept would pass 4 GB");
    }
    auto start = static_cast<std::uint32_t>(text_.size());
    if (!sharesDate) {
        dateStarts_.push_back(start);
        lastDateLength_ = static_cast<std::uint16_t>(stamp.date.size());
        text_ += stamp.date;
    } else if (stamp.time.empty()) {
        // An entry without a time writes nothing here. Were its start left at the end of the
        // buffer, the next new date would begin at that same offset, and Of would return that date
        // instead of the shared one.
        start = dateStarts_.back();
    }
    text_ += stamp.time;
    entries_.insert(place, {line, start, static_cast<std::uint16_t>(stamp.date.size()),
                            static_cast<std::uint16_t>(stamp.time.size())});
}

BarStamp BarStamps::Of(int line) const {
    const auto entry =
        std::lower_bound(entries_.begin(), entries_.end(), line,
                         [](const Entry& kept, int wanted) { return kept.line < wanted; });
    if (entry == entries_.end() || entry->line != line) {
        throw std::out_of_range("no date kept for the line");
    }
    // The entry's date is the last one written at or before its start. After "2005.01.03" with
    // "10:00" and then "11:00", the buffer holds the date once: the first entry starts at 0 and
    // has its time at 10, the second starts at 15, finds the date at 0 and reads its time at 15.
    const std::uint32_t dateStart =
        *std::prev(std::upper_bound(dateStarts_.begin(), dateStarts_.end(), entry->start));
    const std::uint32_t timeStart =
        dateStart == entry->start ? entry->start + entry->dateLength : entry->start;
    const std::string_view text = text_;
    return {text.substr(dateStart, entry->dateLength), text.substr(timeStart, entry->timeLength)};
}

void ColumnReport::ClearColumns() {
    columns.clear();
    levels.clear();
    fills.clear();
    stamps.Clear();
}

int ColumnReport::BoxLine(const ReportColumn& column, std::int64_t box) const {
    if (box < 0) {
        throw std::out_of_range("no such box in the column");
    }
    // Walks the fills, taking off the boxes of each one passed. With fills of 3 and 2 boxes, box 4
    // becomes 1 after the first and so belongs to the second bar; box 5 runs past the end and
    // raises.
    for (const BoxFill& fill : Fills(column)) {
        if (box < fill.boxes) {
            return fill.line;
        }
        box -= fill.boxes;
    }
    throw std::out_of_range("no such box in the column");
}

std::int64_t ColumnReport::TopLevel(const ReportColumn& column) const {
    // With a grid, the column's number less one is its index in levels, so both lists must keep
    // the same order and numbering.
    return grid ? levels[static_cast<std::size_t>(column.number - 1)].top
                : BoxNumber(column.high, settings->boxSize, settings->format);
}

std::int64_t ColumnReport::BottomLevel(const ReportColumn& column) const {
    return grid ? levels[static_cast<std::size_t>(column.number - 1)].bottom
                : BoxNumber(column.low, settings->boxSize, settings->format);
}

double ColumnReport::LevelPrice(std::int64_t level) const {
    return grid ? grid->PriceAsDouble(level) : BoxLevel(level, settings->boxSize);
}

std::int64_t ColumnReport::NearestLevel(double price) const {
    if (!grid) {
        return BoxNumber(price, settings->boxSize, settings->format);
    }
    // Clamped before the cast, since a value outside 64 bits has no defined conversion and the
    // grid's division expects prices that are not negative.
    const long double units = std::round(static_cast<long double>(price) * ExactPrice::kOne);
    const long double largest = ExactPrice::kLargestUnits;
    const std::int64_t below = grid->LevelAtOrBelow(
        ExactPrice{static_cast<std::int64_t>(std::clamp(units, 0.0L, largest))});
    // The strict comparison sends a tie upward: with boxes of 2, a price of 5 is 1 away from both
    // 4 and 6 and gets level 3.
    const bool nearerBelow =
        price - grid->PriceAsDouble(below) < grid->PriceAsDouble(below + 1) - price;
    return nearerBelow ? below : below + 1;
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
