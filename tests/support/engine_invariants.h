#pragma once

#include "forms/dialog_unit.h"
#include "forms/unitvorlix.h"
#include "runtime/string_segment.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorlix::testing {

namespace detail {

inline bool AllDigits(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

inline void Report(std::string& failures, const std::string& failure) {
    failures += failure;
    failures += '\n';
}

} // namespace detail

// What every command of the main window must leave behind, whether it ended normally or with an
// error: both lists row for row, well-formed detail rows whose marks alternate, columns of at
// least one box (after the first, at least `reversal` boxes when that is above 1), the main
// window back on screen and the progress display put away. `reversal` is the reversal the rows
// were built with. Returns the broken invariants, one per line; empty when all hold.
inline std::string EngineInvariantFailures(const TForm1& form, const TForm2& progress,
                                           std::int32_t reversal) {
    using detail::Report;
    std::string failures;
    if (form.List2.Count() != form.list3.Count()) {
        Report(failures, "List2 has " + std::to_string(form.List2.Count()) + " rows, list3 " +
                             std::to_string(form.list3.Count()));
    }
    char previousMark = 0;
    for (int row = 0; row < form.list3.Count(); ++row) {
        const std::string_view detail = form.list3.Line(row);
        const std::string where =
            "list3 row " + std::to_string(row) + " '" + std::string(detail.substr(0, 80)) + "': ";
        if (StringSegmentCount(detail, '|') != 4) {
            Report(failures, where + "not four fields");
            continue;
        }
        const std::string_view level = StringSegment(detail, '|', 1);
        const std::string_view boxes = StringSegment(detail, '|', 2);
        const std::string_view mark = StringSegment(detail, '|', 3);
        std::string_view average = StringSegment(detail, '|', 4);
        if (!average.empty() && average[0] == '-') {
            average.remove_prefix(1);
        }
        if (level.empty() || !detail::AllDigits(boxes) || boxes.size() > 18 ||
            !detail::AllDigits(average) || (mark != "x" && mark != "o")) {
            Report(failures, where + "malformed field");
            continue;
        }
        const long long count = std::stoll(std::string(boxes));
        if (count < 1) {
            Report(failures, where + "a column without boxes");
        } else if (row > 0 && reversal > 1 && count < reversal) {
            Report(failures, where + "fewer boxes than the reversal " + std::to_string(reversal));
        }
        if (mark[0] == previousMark) {
            Report(failures, where + "same mark as the column before");
        }
        previousMark = mark[0];
        if (row < form.List2.Count()) {
            const std::string head = std::string(boxes) + std::string(mark);
            const std::string withVolume = head + " - объём";
            const std::string_view shown = form.List2.Line(row);
            if (shown != head && shown.substr(0, withVolume.size()) != withVolume) {
                Report(failures, where + "List2 shows '" + std::string(shown) + "'");
            }
        }
    }
    if (!form.Visible()) {
        Report(failures, "the main window is hidden");
    }
    if (progress.Visible()) {
        Report(failures, "the progress window is shown");
    }
    if (progress.psBar1.Visible() || progress.psBar1.Position() != 0) {
        Report(failures, "the progress bar is shown or not at 0");
    }
    if (form.List2.Updating() || form.List1.Updating()) {
        Report(failures, "a batched update has not ended");
    }
    return failures;
}

// List1 holds exactly `lines`, in order; returns what differs, empty when nothing does.
inline std::string DataLineFailures(const TListBox& list, const std::vector<std::string>& lines) {
    if (static_cast<std::size_t>(list.Count()) != lines.size()) {
        return "List1 has " + std::to_string(list.Count()) + " lines, the file " +
               std::to_string(lines.size()) + "\n";
    }
    for (int i = 0; i < list.Count(); ++i) {
        if (list.Line(i) != lines[static_cast<std::size_t>(i)]) {
            return "List1 line " + std::to_string(i) + " differs from the file\n";
        }
    }
    return {};
}

} // namespace vorlix::testing
