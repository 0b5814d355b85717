/*
 * Prints the column table of one quotes file while reading it block by block, with the messages
 * the window would give. StreamedTable reads the settings and layout and works out the line range,
 * then passes blocks of bars to ColumnRun, which steps a ColumnEngine and adds each finished
 * column to TableRows. Nothing is written until the file has been read to its end, because only
 * then is the line count known, and a bad line choice or a read failure replaces the table.
 * StreamsTable tells whether the options fit this path and must be asked first.
 */
#include "tools/vorlix_table/streamed_table.h"

#include "analysis/quotes/gzip_source.h"
#include "analysis/quotes/quote_layout.h"
#include "analysis/stream/bar_blocks.h"
#include "forms/chart_state.h"
#include "forms/column_engine.h"
#include "forms/detail_row.h"
#include "forms/unitvorlix.h"
#include "runtime/errors.h"
#include "runtime/int_text.h"
#include "runtime/line_blocks.h"
#include "runtime/str_to_real.h"
#include "runtime/string_segment.h"
#include "tools/vorlix_table/file_computation.h"
#include "tools/vorlix_table/table_run.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace vorlix::table {

namespace {

constexpr const char* kProgram = "vorlix-table";
// As many lines as the data list takes.
constexpr std::size_t kMaxLines = std::numeric_limits<int>::max();

// The table's rows, "<column row>\t<detail row>\n" each, kept until the whole file is read, in
// blocks, so that growing them never copies what is kept.
class TableRows {
public:
    // boxes must not be 0, because the volume is divided by it.
    void Add(std::int64_t boxes, std::int64_t volume, char mark, double level, int priceDigits,
             bool showVolume, const TFormatSettings& format) {
        // A block accepts rows until it reaches kBlockBytes, so its last row may run past that
        // size; the extra 256 bytes leave room for it without a reallocation.
        if (blocks_.empty() || blocks_.back().size() >= kBlockBytes) {
            blocks_.emplace_back().reserve(kBlockBytes + 256);
        }
        std::string& block = blocks_.back();
        AppendColumnRow(block, boxes, volume, mark, showVolume, format);
        block += '\t';
        // The volume per box is a whole-number division: 1000 over 3 boxes gives 333.
        DetailRow::Append(block, level, priceDigits, boxes, mark, volume / boxes, format);
        block += '\n';
    }
    void Clear() { blocks_.clear(); }
    void Write(std::ostream& out) const {
        for (const std::string& block : blocks_) {
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
    }

private:
    static constexpr std::size_t kBlockBytes = 1 << 20;
    std::vector<std::string> blocks_;
};

// The window's settings fields as its compute command reads them.
struct ComputeSettings {
    // Zero in either field is taken as 1 when ColumnRun is constructed.
    double cellSize = 0;
    std::int32_t reversal = 0;
};

class StreamedTable {
public:
    // The options are kept by reference and must outlive this object.
    explicit StreamedTable(const TableOptions& options)
        : options_(options)
        , format_(options.decimalSeparator ? TFormatSettings{*options.decimalSeparator}
                                           : LocaleFormatSettings()) {}

    int Run(std::ostream& out, std::ostream& err) {
        try {
            Read();
        } catch (const Exception& error) {
            // Only failures that escape Read arrive here and discard the rows. A bad data line is
            // handled in Build, which keeps the rows built before it.
            Unread(error.what());
        } catch (const std::bad_alloc&) {
            Unread("Out of memory");
        }
        for (const std::string& warning : warnings_) {
            err << warning << '\n';
        }
        rows_.Write(out);
        out.flush();
        // Rows may already have been printed above: a run stopped at a bad line writes its table
        // and still returns the failure status.
        if (!message_.empty()) {
            err << message_ << '\n';
            return kExitFailed;
        }
        return kExitOk;
    }

private:
    // A file the data list could not load: its message alone.
    void Unread(const std::string& message) {
        warnings_.clear();
        rows_.Clear();
        message_ = message;
    }

    void Read() {
        TextFileReader file(
            options_.file == "-" ? "/dev/stdin" : options_.file,
            {.pipes = PipeReading::ToTheEnd, .bytes = analysis::MakeGzipOrPlainSource});
        LineBlockReader lines(file, kMaxLines);
        LineBlock first;
        ReadSettings();
        if (!lines.Next(first)) {
            SettleChoice(0, false);
            if (message_.empty()) {
                message_ = settingsError_.empty() ? kEmptyListMessage : settingsError_;
            }
            return;
        }
        const analysis::LayoutFinding finding =
            analysis::FindLayout(first.Line(0), options_.fields);
        if (!finding.warning.empty()) {
            warnings_.push_back(LinePlace(1) + "warning: " + finding.warning);
        }
        if (!finding.layout) {
            message_ = LinePlace(1) + finding.error;
            ReadToTheEnd(lines, first);
            return;
        }
        const analysis::QuoteLayout& layout = *finding.layout;
        const std::size_t firstData = layout.header ? 1 : 0;
        // The range as the line choice settles it once the file's length is known.
        const std::size_t rangeFirst =
            options_.lines ? std::max<std::size_t>(options_.lines->first - 1, firstData)
                           : firstData;
        const std::size_t rangeLast =
            options_.lines ? static_cast<std::size_t>(options_.lines->last - 1) : kMaxLines;
        if (settingsError_.empty() && rangeFirst <= rangeLast) {
            // The first block has already been taken from the reader, so it is handed on;
            // otherwise its lines would be missing from the table.
            Build(lines, std::move(first), layout, rangeFirst, rangeLast);
        } else {
            ReadToTheEnd(lines, first);
        }
        // Comes after the reading because it needs the full count, and it may replace a message
        // that Build has set. A settings error is used only if no other message stands.
        SettleChoice(static_cast<int>(lines.Lines()), layout.header);
        if (message_.empty() && !settingsError_.empty()) {
            message_ = settingsError_;
        }
    }

    // The window reads its cell and reversal fields only once the lines are chosen, and a
    // choice that fails says so instead.
    void ReadSettings() {
        try {
            // The cell is read first, so when both fields are wrong its error is the one reported.
            settings_.cellSize = StrToReal(options_.cell, format_);
            settings_.reversal = StrToInt(options_.reversal);
        } catch (const Exception& error) {
            settingsError_ = error.what();
        }
    }

    // What choosing the lines of a file of count lines says; that replaces the table.
    void SettleChoice(int count, bool header) {
        std::string choice;
        if (header && count == 1) {
            choice = LinePlace(1) + kHeaderOnlyMessage;
        } else if (options_.lines && options_.lines->last > count) {
            choice = LinesOutsideMessage(kProgram, *options_.lines, count);
        } else if (options_.lines &&
                   std::max(options_.lines->first, header ? 2 : 1) > options_.lines->last) {
            choice = LinesOfTheHeaderMessage(kProgram, *options_.lines);
        }
        if (!choice.empty()) {
            rows_.Clear();
            message_ = choice;
        }
    }

    // Reading on matters even when the result is settled: a failure further down escapes to Run
    // and replaces everything, as it would when loading the whole file.
    static void ReadToTheEnd(LineBlockReader& lines, LineBlock& scratch) {
        while (lines.Next(scratch)) {
        }
    }

    // Defined after ColumnRun, whose complete type it needs.
    void Build(LineBlockReader& lines, LineBlock first, const analysis::QuoteLayout& layout,
               std::size_t rangeFirst, std::size_t rangeLast);

    std::string LinePlace(std::size_t line) const {
        return LinePlaceIn(options_.file, static_cast<std::int64_t>(line));
    }

    const TableOptions& options_;
    const TFormatSettings format_;
    ComputeSettings settings_;
    std::string settingsError_;
    std::vector<std::string> warnings_;
    TableRows rows_;
    // Empty means success; any text here makes Run return the failure status.
    std::string message_;
};

// The window's builder over the bars of the chosen lines, as TForm1::BuildColumns runs it, adding
// each column's rows once it is finished.
class ColumnRun {
public:
    // The options, format, reader and rows are kept by reference and must outlive the run.
    ColumnRun(const TableOptions& options, const ComputeSettings& settings,
              const TFormatSettings& format, const QuoteBarReader& reader, TableRows& rows)
        : options_(options)
        , format_(format)
        , reader_(reader)
        , rows_(rows)
        , reversal_(settings.reversal == 0 ? 1 : settings.reversal) {
        ChartState state;
        state.CellSize = settings.cellSize == 0 ? 1 : settings.cellSize;
        boxSize_ = state.BoxSize();
        if (options.point) {
            // The digits are counted in the text after the decimal separator, so a point of 0.25
            // gives 2.
            priceDigits_ =
                static_cast<int>(StringSegment(*options.point, format.DecimalSeparator, 2).size());
        }
    }

    // Builds on the bars of block; false when a line stops the run, with its error in `stop`
    // (said of the line's 0-based number in `stopLine`).
    bool Take(const analysis::BarBlock& block, std::string& stop, std::size_t& stopLine) {
        // Without a given point, the digits come from the open of the file's first data line, even
        // if the chosen lines begin further down. They are set before the block's bars are
        // stepped, since a finished column prints with them.
        const std::size_t firstDataLine = static_cast<std::size_t>(reader_.Fields().firstDataLine);
        if (!options_.point && firstDataLine >= block.firstLine &&
            firstDataLine < block.firstLine + block.lines.Count()) {
            priceDigits_ = OpenPriceDigits(reader_.Fields(),
                                           block.lines.Line(firstDataLine - block.firstLine));
        }
        // Declared outside the try so that the handler can tell which line stopped the run.
        std::size_t index = block.rangeBegin;
        try {
            for (; index < block.readEnd; ++index) {
                const QuoteBar& bar = block.bars[index];
                if (!engine_) {
                    Start(bar, block.lines.Line(index));
                }
                Step(bar);
            }
            // Bars were read only up to readEnd; if that falls short of rangeEnd, block.error
            // belongs to the next line. With readEnd 120 and rangeEnd 500, the bars before 120 are
            // stepped first and the error is then reported for index 120, so the earlier columns
            // survive.
            if (index < block.rangeEnd) {
                std::rethrow_exception(block.error);
            }
        } catch (const Exception& error) {
            stop = error.what();
            stopLine = block.firstLine + index;
            return false;
        }
        return true;
    }

    // The rows of the column being built; the run's mark and level go with it.
    void Finish() {
        // Without an engine no bar was ever taken, so there is no column to finish.
        if (engine_) {
            AddColumn(engine_->Mark(), engine_->Level());
        }
    }

    // The first level could not be placed: the run stops before any column, and not at a line.
    const std::string& PlacingError() const { return placingError_; }

private:
    void Start(const QuoteBar& first, std::string_view text) {
        const char mark = options_.direction == Direction::Auto
                              ? ColumnEngine::FirstMark(reader_.Open(text), first.high, first.low)
                              : (options_.direction == Direction::Up ? 'x' : 'o');
        // The level of 0 is only a placeholder until PlaceLevel sets it from the first bar, which
        // Take then also passes to Step.
        engine_.emplace(mark, 0.0, reversal_, boxSize_, format_);
        try {
            engine_->PlaceLevel(first);
        } catch (const Exception& error) {
            // Kept before the exception goes on to Take, whose handler treats it like a line's
            // error; Build tells the two apart by this text.
            placingError_ = error.what();
            throw;
        }
    }

    void Step(const QuoteBar& bar) {
        const ColumnStep step = engine_->Step(bar);
        // A bar that adds no box leaves the column's totals alone, so its volume is not counted
        // either.
        if (step.boxes == 0) {
            return;
        }
        // The engine has already turned when it reports a reversal, so the finished column has the
        // opposite mark and ended at fromLevel. The totals are cleared before this bar is added,
        // which makes its boxes and volume the start of the new column.
        if (step.reversal) {
            AddColumn(engine_->Mark() == 'o' ? 'x' : 'o', step.fromLevel);
            boxes_ = 0;
            volume_ = 0;
            columnAdded_ = false;
        }
        boxes_ += step.boxes;
        volume_ += bar.volume;
    }

    // Only the first column can end without a box: it then has no rows.
    void AddColumn(char mark, double level) {
        // The test for boxes also protects the division in TableRows::Add.
        if (!columnAdded_ && boxes_ != 0) {
            rows_.Add(boxes_, volume_, mark, level, priceDigits_, options_.volume, format_);
        }
        columnAdded_ = true;
    }

    const TableOptions& options_;
    const TFormatSettings& format_;
    const QuoteBarReader& reader_;
    TableRows& rows_;
    const std::int32_t reversal_;
    double boxSize_ = 0;
    int priceDigits_ = 0;
    // Empty until the first bar of the range arrives, which decides the mark and the level.
    std::optional<ColumnEngine> engine_;
    std::int64_t boxes_ = 0;
    std::int64_t volume_ = 0;
    bool columnAdded_ = false;
    std::string placingError_;
};

void StreamedTable::Build(LineBlockReader& lines, LineBlock first,
                          const analysis::QuoteLayout& layout, std::size_t rangeFirst,
                          std::size_t rangeLast) {
    const QuoteBarReader reader(format_, layout.BarFields());
    ColumnRun run(options_, settings_, format_, reader, rows_);
    // Optional so that it can be destroyed early: after a stop, ReadToTheEnd uses the same line
    // reader, and the two must not share it.
    std::optional<analysis::BarBlocks> bars(std::in_place, lines, std::move(first), reader,
                                            rangeFirst, rangeLast);
    while (const analysis::BarBlock* block = bars->Next()) {
        std::string stop;
        std::size_t stopLine = 0;
        if (!run.Take(*block, stop, stopLine)) {
            // The window places the first level outside its handling of a line's errors.
            if (!run.PlacingError().empty()) {
                // This error stops the run before any column exists, so it is shown without a line
                // number.
                message_ = run.PlacingError();
                rows_.Clear();
            } else {
                message_ = LinePlace(stopLine + 1) + stop;
                run.Finish();
            }
            bars.reset();
            LineBlock scratch;
            ReadToTheEnd(lines, scratch);
            return;
        }
    }
    // The last column has no reversal to end it, so it is added here.
    run.Finish();
}

} // namespace

bool StreamsTable(const TableOptions& options) {
    // This path has no handling for date ranges, signals, charts, pictures or other methods and
    // formats, and RunStreamedTable does not check for them. A new option that changes the table
    // must be handled above or excluded here.
    return options.format == OutputFormat::Table && options.method == ColumnMethod::Vorlix &&
           !options.chart && !options.signals && !options.svg && !options.from && !options.to;
}

int RunStreamedTable(const TableOptions& options, std::ostream& out, std::ostream& err) {
    return StreamedTable(options).Run(out, err);
}

} // namespace vorlix::table
