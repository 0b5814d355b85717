/*
 * Runs one quotes file through the computation and sends results to out and messages to err.
 * RunTable either hands the whole run to RunStreamedTable or builds a FileComputation, whose form
 * supplies the window's own rows and whose report supplies the other formats, the signals, the
 * chart and the picture. Columns or signals are written first, then the chart, then the picture,
 * so a later step that fails leaves the earlier output in place.
 */
#include "tools/vorlix_table/table_run.h"

#include "analysis/scene/chart_svg.h"
#include "analysis/writers/column_table.h"
#include "analysis/writers/columns_writers.h"
#include "analysis/writers/signal_table.h"
#include "analysis/writers/signal_writers.h"
#include "forms/detail_row.h"
#include "runtime/errors.h"
#include "tools/vorlix_table/chart.h"
#include "tools/vorlix_table/file_computation.h"
#include "tools/vorlix_table/streamed_table.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace vorlix::table {

namespace {

// Rows leave in blocks, one stream write each: formatted output costs more per row than the
// row's own bytes where the columns are many.
void WriteTable(const TForm1& form, std::ostream& out) {
    constexpr std::size_t kBlockBytes = 1 << 16;
    std::string block;
    // The count comes from List2 alone and list3 is read at the same index, so the two lists must
    // stay in step.
    for (int row = 0; row < form.List2.Count(); ++row) {
        block += form.List2.Line(row);
        block += '\t';
        block += form.list3.Line(row);
        block += '\n';
        // Tested after a whole row is added: a block can pass 65536 bytes by part of a row, and no
        // row is split between two writes.
        if (block.size() >= kBlockBytes) {
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
            block.clear();
        }
    }
    // Sends the rows left since the last full block; with no rows at all it writes zero bytes.
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
}

void WriteColumns(const TableOptions& options, const TForm1& form,
                  const analysis::ColumnReport& report, std::ostream& out) {
    // The form is read for this one pairing only; the same method in Csv or Json goes through the
    // report.
    if (options.format == OutputFormat::Table && options.method == ColumnMethod::Vorlix) {
        WriteTable(form, out);
    } else {
        WriteReportColumns(options, report, out);
    }
}

} // namespace

// Directories are dropped, so "data/day.csv" gives "day.csv"; a path ending in a separator gives
// an empty name.
std::string InputName(const std::string& file) {
    if (file == "-") {
        return "standard input";
    }
    return std::filesystem::path(file).filename().string();
}

void WriteReportColumns(const TableOptions& options, const analysis::ColumnReport& report,
                        std::ostream& out) {
    // There is no default case, so a new OutputFormat prints nothing until it gets a case here and
    // in WriteSignals.
    switch (options.format) {
    case OutputFormat::Table:
        analysis::WriteColumnTable(out, report);
        break;
    case OutputFormat::Csv:
        analysis::WriteColumnsCsv(out, report);
        break;
    case OutputFormat::Json:
        analysis::WriteColumnsJson(out, report);
        break;
    }
}

void WriteSignals(const TableOptions& options, const analysis::ColumnReport& report,
                  std::ostream& out) {
    // Found before anything is written, so if the search throws, out has received nothing from
    // this function.
    const analysis::ChartSignals found = analysis::FindSignals(report);
    switch (options.format) {
    case OutputFormat::Table:
        analysis::WriteSignalTable(out, report, found);
        break;
    case OutputFormat::Csv:
        analysis::WriteSignalsCsv(out, report, found);
        break;
    case OutputFormat::Json:
        analysis::WriteSignalsJson(out, report, found);
        break;
    }
}

// The column and row checks come before the file is opened, so a refused picture leaves an
// existing file as it was. options.svg must hold a value.
bool WritePicture(const TableOptions& options, const analysis::ColumnReport& report,
                  std::string_view name, std::span<const double> levelLines, std::ostream& err) {
    const int count = static_cast<int>(report.columns.size());
    std::optional<analysis::ColumnSpan> requested;
    if (options.columns) {
        // Only the first column is tested here: with 40 columns, 41:50 is refused, while 35:50
        // goes on to PictureColumns. An empty report refuses a request starting at 1.
        if (options.columns->first > count) {
            err << "vorlix-table: --columns " << options.columns->first << ":"
                << options.columns->last << " lies outside the chart, which has " << count
                << (count == 1 ? " column\n" : " columns\n");
            return false;
        }
        requested = analysis::ColumnSpan{options.columns->first, options.columns->last};
    }
    const analysis::ColumnSpan span = analysis::PictureColumns(report, requested);
    // Without a request, a span starting after column 1 means earlier columns were left out, which
    // the user is told.
    if (!options.columns && span.first > 1) {
        err << "vorlix-table: the chart has " << count << " columns; the picture shows the last "
            << analysis::kPictureColumnsByDefault << " (" << span.first << " to " << span.last
            << "); --columns chooses others\n";
    }
    std::int64_t rows = 0;
    try {
        // This layout is made only for its row count, to test the limit before any drawing.
        rows = analysis::LayOutPicture(report, span).rows;
    } catch (const EConvertError& error) {
        err << "vorlix-table: " << error.what() << ". No picture written\n";
        return false;
    }
    if (rows > analysis::kMaxPictureRows) {
        err << "vorlix-table: the picture would have " << rows << " rows of boxes, more than "
            << analysis::kMaxPictureRows
            << "; choose a larger cell or fewer columns. No picture written\n";
        return false;
    }
    // Levels too far from zero to count in boxes leave the picture without its signals.
    std::optional<analysis::ChartSignals> signals;
    // A failure here costs only the signals: the optional stays empty, the writer gets a null
    // pointer and the picture is still drawn.
    try {
        signals = analysis::FindSignals(report);
    } catch (const std::exception& error) {
        err << "vorlix-table: no signals on the picture: " << error.what() << '\n';
    }
    std::ofstream file(*options.svg, std::ios::binary | std::ios::trunc);
    if (file) {
        analysis::WriteChartSvg(file, report, span, name, signals ? &*signals : nullptr,
                                levelLines);
        // Closing pushes out the buffered bytes and marks the stream on failure, so the test below
        // covers opening, writing and closing alike.
        file.close();
    }
    if (!file) {
        err << "vorlix-table: cannot write " << *options.svg << ": " << std::strerror(errno)
            << '\n';
        return false;
    }
    return true;
}

int RunTable(const TableOptions& options, std::ostream& out, std::ostream& err) {
    if (StreamsTable(options)) {
        return RunStreamedTable(options, out, err);
    }
    // The plain table reads the column list alone.
    const bool drawsOnReport =
        options.chart || options.signals || options.svg || options.format != OutputFormat::Table;
    FileComputation computation(options, options.file, drawsOnReport);
    // The result is held until the columns or signals are out, so a computation that stopped early
    // still prints what it built.
    const bool computed = computation.Run();
    for (const std::string& warning : computation.Warnings()) {
        err << warning << '\n';
    }
    const TForm1& form = computation.Form();
    if (options.signals) {
        // The signals of the columns built, even when the computation stopped early.
        try {
            WriteSignals(options, computation.Report(), out);
        } catch (const std::exception& error) {
            // Flushed before the message so that rows already written come ahead of it when both
            // streams share a terminal.
            out.flush();
            err << "vorlix-table: no signals: " << error.what() << '\n';
            return kExitFailed;
        }
    } else {
        try {
            WriteColumns(options, form, computation.Report(), out);
        } catch (const Exception& error) {
            out.flush();
            err << computation.MessageOf(error) << '\n';
            return kExitFailed;
        }
    }
    out.flush();
    // An early stop ends the run here, with no chart or picture.
    if (!computed) {
        for (const std::string& message : computation.Messages()) {
            err << message << '\n';
        }
        return kExitFailed;
    }

    if (options.chart) {
        const analysis::ColumnReport& report = computation.Report();
        std::vector<ChartColumn> columns;
        try {
            columns = ChartColumnsFromReport(report);
        } catch (const std::exception& error) {
            err << "vorlix-table: no chart: " << error.what() << '\n';
            return kExitFailed;
        }
        // A chart that is too large is only reported; the run goes on to the picture and can still
        // return kExitOk.
        if (const auto tooLarge = ChartTooLarge(columns)) {
            err << "vorlix-table: " << *tooLarge << '\n';
        } else {
            const TFormatSettings format = form.FormatSettings();
            // Captures report and format by reference, so the callback is valid only while both
            // are alive, as they are during this call.
            WriteChart(out, columns, [&](std::int64_t level) {
                return PriceText(report.LevelPrice(level), report.settings->priceDigits, format);
            });
        }
    }

    if (options.svg &&
        !WritePicture(options, computation.Report(), InputName(options.file), {}, err)) {
        return kExitFailed;
    }

    // Flushing brings a delayed write error into the stream's state, which also keeps earlier
    // failures, so one test covers all the output.
    out.flush();
    if (!out) {
        err << "vorlix-table: cannot write the output\n";
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace vorlix::table
