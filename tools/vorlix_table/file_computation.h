#pragma once

#include "analysis/columns/column_recorder.h"
#include "forms/unitvorlix.h"
#include "toolkit/application.h"
#include "tools/vorlix_table/options.h"

#include <string>
#include <vector>

namespace vorlix::table {

// A quotes file opened on a main window of its own, as the open command does, and computed.
// Every computation has its own application object, windows and report and reads no settings
// but its options and the locale's number text, so computations of different files can run at
// once on different threads. A pipe is read to its end, as scripts expect, not refused while
// its writer is busy.
class FileComputation {
public:
    // With recordColumns the builder reports every column and box to Report(); without it the
    // report stays empty and the computation costs what the window's does.
    FileComputation(const TableOptions& options, const std::string& file, bool recordColumns);
    FileComputation(const FileComputation&) = delete;
    FileComputation& operator=(const FileComputation&) = delete;

    // Opens and computes; false when anything failed, with Messages() saying what. The columns
    // built up to a failure stay on the form and in the report.
    bool Run();

    const TForm1& Form() const { return form_; }
    // The window's method reports through the builder's observer; the textbook ones build the
    // report themselves.
    const analysis::ColumnReport& Report() const {
        return options_.method == analysis::ColumnMethod::Vorlix ? recorder_.Report()
                                                                 : methodReport_;
    }
    const std::vector<std::string>& Messages() const { return messages_; }

private:
    void ApplySettings();
    // Builds the columns of the selected lines by a textbook method.
    void BuildByMethod();

    const TableOptions& options_;
    std::string file_;
    TApplication application_;
    TForm1& form_;
    analysis::ColumnRecorder recorder_;
    analysis::ColumnReport methodReport_;
    std::vector<std::string> messages_;
};

} // namespace vorlix::table
