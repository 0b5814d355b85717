#include "analysis/columns/column_recorder.h"

#include "runtime/float_ops.h"
#include "toolkit/list_box.h"

namespace vorlix::analysis {

void ColumnRecorder::RunStarted(const ColumnSettings& settings) {
    report_.settings = settings;
    report_.ClearColumns();
    KeepStamp(report_.settings->firstLine);
    KeepStamp(report_.settings->lastLine);
    for (int line = report_.settings->firstLine + 1;
         everyDate_ && line < report_.settings->lastLine; ++line) {
        KeepStamp(line);
    }
}

void RecordMove(ColumnReport& report, const ColumnMove& move) {
    const int line = move.line + 1;
    // The first column opens with the run; it is reported once it has a box, which a first
    // move that reverses never gives it.
    if (move.opensColumn || report.columns.empty()) {
        // The column's first box lies one box beyond the level it builds on.
        const long double box = report.settings->boxSize;
        const double firstBox =
            StoreDouble(move.mark == 'x' ? move.fromLevel + box : move.fromLevel - box);
        ReportColumn column;
        column.number = static_cast<int>(report.columns.size()) + 1;
        column.mark = move.mark;
        column.high = firstBox;
        column.low = firstBox;
        column.firstLine = line;
        column.firstFill = static_cast<std::uint32_t>(report.fills.size());
        report.columns.push_back(column);
    }
    ReportColumn& column = report.columns.back();
    column.boxes += move.boxes;
    (column.mark == 'x' ? column.high : column.low) = move.toLevel;
    column.lastLine = line;
    column.volume += move.volume;
    ++column.fillCount;
    report.fills.push_back({line, move.boxes});
}

void ColumnRecorder::ColumnMoved(const ColumnMove& move) {
    RecordMove(report_, move);
    KeepStamp(move.line + 1);
}

void ColumnRecorder::KeepStamp(int line) {
    report_.stamps.Keep(line, stampOf_(dataList_.Line(line - 1)));
}

} // namespace vorlix::analysis
