#pragma once

#include "analysis/columns/column_report.h"
#include "analysis/columns/scale_grid.h"
#include "analysis/quotes/quote_layout.h"
#include "analysis/quotes/time_range.h"
#include "analysis/stream/line_builders.h"
#include "analysis/stream/line_reading.h"
#include "analysis/stream/stream_settings.h"
#include "runtime/errors.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace vorlix::analysis {

// What a look at the file found.
enum class StreamChange {
    None,     // nothing new: no complete line was added, the file is as it was
    Extended, // the new lines extended the columns
    Rebuilt,  // the file was read again from its start
    // The file must be read again from its start, which the caller does elsewhere (with a
    // stream of its own, on another thread): this one is as it was.
    Outgrown,
};

// Who reads a file again from its start when Extend finds it must be.
enum class Reread {
    Here,     // Extend does, and says Rebuilt
    Elsewhere // Extend leaves the stream as it was and says Outgrown
};

// The column report of a quotes file (plain or gzip), built as its lines are read in blocks, and
// kept going as the file grows: it holds the report, where the reading stopped and what the
// columns need to go on, never the lines or the bars. The report is the one vorlix-table computes
// from the same file and settings. A line that cannot be read stops the build there, with its
// message, and the report keeps the columns built before it.
class ColumnStream {
public:
    // program names the messages that are not about a line of the file.
    ColumnStream(std::string path, StreamSettings settings, std::string program = "vorlix-table");
    ColumnStream(const ColumnStream&) = delete;
    ColumnStream& operator=(const ColumnStream&) = delete;

    // Reads the file from its start; false when it or a line could not be read (Message()).
    bool Build();
    // Reads what was added since: only the new complete lines, extending the last columns. A
    // file that got shorter or whose bytes read before changed, a gzip file that changed and,
    // under the percentage and ATR scales or --from and --to, any growth, are read again from
    // the start (as reread says), as is a file that had too few lines to build from.
    StreamChange Extend(Reread reread = Reread::Here);

    const ColumnReport& Report() const { return report_; }
    // Why the last reading stopped short: "FILE:LINE: ..." for a line; empty when it did not.
    const std::string& Message() const { return message_; }
    // What looks wrong in the first line but does not stop the build.
    const std::string& Warning() const { return warning_; }
    const std::string& Path() const { return path_; }

private:
    // The lines a pass cares about, as it goes.
    enum class Pass { Limits, Sizing, Columns };

    void Reset();
    // Reads the file from offset on (the start for every pass but the columns'), giving each
    // line to Take.
    void ReadPass(Pass pass, ReadPosition& position, LastLine last);
    void Take(Pass pass, std::string_view text);
    void StartColumns(std::string_view firstDataLine);
    // The textbook methods' grid, once any pass that sizes it has read the range.
    BoxGrid Grid() const;
    bool NeedsWholeFile() const;
    // After the columns' pass: the range's end as far as the file goes, and what its size says.
    void Finish();
    // The range's last line read so far, and what depends on every column.
    void SettleColumns();
    // A reading that failed: its message, and the columns built before it.
    void Stop(const Exception& error);
    void KeepTail(int fd);
    bool TailChanged(int fd) const;
    std::string LinePlace(int line) const;

    std::string path_;
    StreamSettings settings_;
    std::string program_;
    TFormatSettings format_;
    ColumnReport report_;
    std::unique_ptr<LineBuilder> builder_;
    LineReading reading_;

    QuoteLayout layout_;
    int firstData_ = 0;    // 0-based index of the first line that holds a bar
    int rangeFirst_ = 0;   // 0-based, the lines the columns are built from
    int rangeLast_ = 0;    // INT32_MAX while the range runs to the file's end
    int lines_ = 0;        // lines read in this pass
    int openDigits_ = 0;   // decimals of the first data line's open
    std::string lastLine_; // the text of the last line of the range read so far
    int lastRead_ = 0;     // its 1-based number; 0 before the range
    // The textbook methods' box, and what sizes the scales that need the whole range first.
    ExactPrice box_;
    std::optional<AtrBox> atr_;
    std::optional<PercentLadderSizing> percent_;
    std::optional<TimeRangeScan> limits_;

    ReadPosition position_;
    bool gzip_ = false;
    bool lastLineUnended_ = false; // the reading took a last line without its break
    bool stopped_ = false;         // a line could not be read: growth changes nothing
    bool tooShort_ = false;        // too few lines to build from: growth may bring them
    std::uint64_t size_ = 0;       // the file's size when last read
    std::string tail_;             // the bytes just before position_.offset
    std::string message_;
    std::string warning_;
};

} // namespace vorlix::analysis
