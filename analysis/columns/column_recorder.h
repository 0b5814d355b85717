#pragma once

#include "analysis/columns/column_report.h"
#include "forms/column_observer.h"

#include <functional>
#include <string_view>
#include <utility>

namespace vorlix {
class TListBox;
}

namespace vorlix::analysis {

// Adds what one move of the window's builder did to report, whose settings are set: a box to
// the last column, or a new column.
void RecordMove(ColumnReport& report, const ColumnMove& move);

// Builds the column report of each computation from what the builder tells it. Its columns
// are those of the column list, numbered the same way: a first column that got no box is not
// reported. After a failure the report holds the columns built up to the failing line.
class ColumnRecorder : public ColumnObserver {
public:
    // dataList is the list the computation reads; the report keeps the dates of its lines.
    explicit ColumnRecorder(const TListBox& dataList)
        : dataList_(dataList) {}

    // How the report finds the date and time in a data line: fields 1 and 2 unless told.
    void SetStamps(std::function<BarStamp(std::string_view line)> stampOf, DateOrder order) {
        stampOf_ = std::move(stampOf);
        report_.dateOrder = order;
    }

    // The report keeps the date of every line of a run, not only of the bars that filled boxes,
    // for readers that walk all of them.
    void KeepEveryDate() { everyDate_ = true; }

    void RunStarted(const ColumnSettings& settings) override;
    void ColumnMoved(const ColumnMove& move) override;

    // The report of the last computation that started, as far as it got.
    const ColumnReport& Report() const { return report_; }

private:
    void KeepStamp(int line);

    const TListBox& dataList_;
    std::function<BarStamp(std::string_view line)> stampOf_ = StampOf;
    bool everyDate_ = false;
    ColumnReport report_;
};

} // namespace vorlix::analysis
