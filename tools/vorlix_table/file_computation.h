#pragma once

#include "analysis/columns/column_recorder.h"
#include "analysis/columns/textbook_run.h"
#include "analysis/quotes/quote_layout.h"
#include "forms/unitvorlix.h"
#include "toolkit/application.h"
#include "tools/vorlix_table/options.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vorlix::table {

// What a computation says of a --lines range that cannot be computed in a file of count lines;
// program names itself.
std::string LinesOutsideMessage(const std::string& program, const LineRange& lines, int count);
std::string LinesOfTheHeaderMessage(const std::string& program, const LineRange& lines);
inline constexpr const char* kHeaderOnlyMessage = "the file has a header and no quotes below it";
// How messages name file: "-" is standard input.
std::string FileNameInMessages(const std::string& file);
// "FILE:LINE: " for a message about a line of file.
std::string LinePlaceIn(const std::string& file, std::int64_t line);

// A quotes file opened on a main window of its own, as the open command does, and computed.
// Every computation has its own application object, windows and report and reads no settings
// but its options and the locale's number text, so computations of different files can run at
// once on different threads. A pipe is read to its end, as scripts expect, not refused while
// its writer is busy, and a gzip file is read through zlib, as histories are often kept.
class FileComputation {
public:
    // With recordColumns the builder reports every column and box to Report(); without it the
    // report stays empty and the computation costs what the window's does. Messages that are not
    // about a line of the file begin with program's name.
    FileComputation(const TableOptions& options, const std::string& file, bool recordColumns,
                    std::string program = "vorlix-table");
    FileComputation(const FileComputation&) = delete;
    FileComputation& operator=(const FileComputation&) = delete;

    // Opens and computes; false when anything failed, with Messages() saying what. The columns
    // built up to a failure stay on the form and in the report. Messages about a line of the
    // file begin with "FILE:LINE: ".
    bool Run();
    // Opens the file and selects its lines without computing; false when anything failed.
    bool Open();
    // The report keeps the date of every line computed, for readers that walk all of them; call
    // before Run.
    void KeepEveryDate() {
        methodDates_.everyLine = true;
        recorder_.KeepEveryDate();
    }

    const analysis::QuoteLayout& Layout() const { return layout_; }
    const TForm1& Form() const { return form_; }
    // The window's method reports through the builder's observer; the textbook ones build the
    // report themselves.
    const analysis::ColumnReport& Report() const {
        return options_.method == ColumnMethod::Vorlix ? recorder_.Report() : methodReport_;
    }
    const std::vector<std::string>& Messages() const { return messages_; }
    // The messages on one line, separated by "; ".
    std::string MessagesText() const;
    // What looks wrong but does not stop the computation.
    const std::vector<std::string>& Warnings() const { return warnings_; }
    // The message of an error met while writing what was computed, placed in the file.
    std::string MessageOf(const Exception& error) const;

private:
    void ApplySettings();
    // Builds the columns of the selected lines by a textbook method.
    void BuildByMethod();
    // Reads the layout from the first line; false when the file cannot be read by it.
    bool FindFileLayout();
    // Selects the lines to compute: those chosen by line or by date, below any header.
    bool SelectLines();
    // Dates are read only for csv and json; a first date that cannot be read stops the file
    // before the computation rather than in the middle of its output.
    bool CheckFirstDate(int index);
    void Compute();
    // "FILE:LINE: " for a message about a line of the file.
    std::string LinePlace(int line) const;

    const TableOptions& options_;
    std::string file_;
    std::string program_;
    TApplication application_;
    TForm1& form_;
    analysis::ColumnRecorder recorder_;
    analysis::ColumnReport methodReport_;
    analysis::DateKeeping methodDates_;
    analysis::QuoteLayout layout_;
    std::vector<std::string> messages_;
    std::vector<std::string> warnings_;
};

} // namespace vorlix::table
