/*
 * Finds where new months and years begin among the drawn columns. FindTimeMarks walks each
 * column's fills in order and compares each bar's date with the last one that could be read,
 * carrying that date from column to column.
 */
#include "analysis/scene/time_marks.h"

#include "analysis/columns/bar_stamp.h"

#include <algorithm>
#include <optional>

namespace vorlix::analysis {

namespace {

// 9 gives '9', 10 gives 'A' and 12 gives 'C', so a month always fits one box.
char MonthCharacter(int month) {
    return month < 10 ? static_cast<char>('0' + month) : static_cast<char>('A' + month - 10);
}

std::optional<YearMonth> YearMonthOfLine(const ColumnReport& report, int line) {
    return YearMonthOf(report.stamps.Of(line).date);
}

const ReportColumn& Column(const ColumnReport& report, int number) {
    return report.columns[static_cast<std::size_t>(number - 1)];
}

} // namespace

TimeMarks FindTimeMarks(const ColumnReport& report, int first, int last) {
    TimeMarks marks;
    std::optional<YearMonth> previous =
        first > 1 ? YearMonthOfLine(report, Column(report, first - 1).lastLine)
                  : YearMonthOfLine(report, report.settings->firstLine);
    for (int number = first; number <= last; ++number) {
        std::int64_t box = 0;
        int yearsHere = 0;
        for (const BoxFill& fill : report.Fills(Column(report, number))) {
            const std::optional<YearMonth> when = YearMonthOfLine(report, fill.line);
            // With no earlier date known, the first dated bar sets no mark.
            if (when && previous && *when != *previous) {
                marks.months.push_back({number, box, MonthCharacter(when->month)});
                if (when->year != previous->year) {
                    marks.years.push_back({number, when->year, yearsHere});
                    marks.deepestStack = std::max(marks.deepestStack, yearsHere);
                    ++yearsHere;
                }
            }
            // An undated bar leaves the last known date in force.
            if (when) {
                previous = when;
            }
            // Advanced after the check, so a mark sits in its fill's first box: after a fill of 3
            // boxes the next one starts at box 3.
            box += fill.boxes;
        }
    }
    return marks;
}

} // namespace vorlix::analysis
