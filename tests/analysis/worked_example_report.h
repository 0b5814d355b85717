#pragma once

#include "analysis/columns/column_report.h"
#include "tests/support/worked_example.h"

#include <string>
#include <vector>

namespace vorlix::testing {

// The dates of every line, as a recorder keeps those of the lines it names.
inline analysis::BarStamps StampsOfLines(const std::vector<std::string>& lines) {
    analysis::BarStamps stamps;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        stamps.Keep(static_cast<int>(index) + 1, analysis::StampOf(lines[index]));
    }
    return stamps;
}

// The report of the worked example (cell 10, reversal 3, automatic direction), written out by
// hand: 7x from 1.201 to 1.207 (lines 1 and 2), 5o from 1.206 to 1.202 (lines 3 and 4), 4x from
// 1.203 to 1.206 (line 6). Its column list was printed with the comma.
inline analysis::ColumnReport WorkedExampleReport() {
    analysis::ColumnReport report;
    report.settings = ColumnSettings{.cellSize = 10,
                                     .boxSize = 0.001,
                                     .reversal = 3,
                                     .priceDigits = 4,
                                     .firstLine = 1,
                                     .lastLine = 6,
                                     .format = TFormatSettings{','}};
    report.fills = {{1, 5}, {2, 2}, {3, 3}, {4, 2}, {6, 4}};
    report.columns = {
        {1, 'x', false, 7, 1.207, 1.201, 1, 2, 180, 0, 2},
        {2, 'o', false, 5, 1.206, 1.202, 3, 4, 135, 2, 2},
        {3, 'x', false, 4, 1.206, 1.203, 6, 6, 80, 4, 1},
    };
    report.stamps = StampsOfLines(kWorkedExampleBars);
    return report;
}

} // namespace vorlix::testing
