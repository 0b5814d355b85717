#include "tools/vorlix_table/table_run.h"

#include "analysis/signal_table.h"
#include "runtime/decimal_separator.h"
#include "runtime/float_ops.h"
#include "tools/vorlix_table/chart.h"
#include "tools/vorlix_table/file_computation.h"

#include <string>
#include <vector>

namespace vorlix::table {

namespace {

// Rows leave in blocks, one stream write each: formatted output costs more per row than the
// row's own bytes where the columns are many.
void WriteTable(const TForm1& form, std::ostream& out) {
    constexpr std::size_t kBlockBytes = 1 << 16;
    std::string block;
    for (int row = 0; row < form.List2.Count(); ++row) {
        block += form.List2.Line(row);
        block += '\t';
        block += form.list3.Line(row);
        block += '\n';
        if (block.size() >= kBlockBytes) {
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
            block.clear();
        }
    }
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
}

} // namespace

int RunTable(const TableOptions& options, std::ostream& out, std::ostream& err) {
    if (options.decimalSeparator) {
        SetDecimalSeparator(*options.decimalSeparator);
    } else {
        ReadDecimalSeparator();
    }

    FileComputation computation(options, options.file);
    const bool computed = computation.Run();
    const TForm1& form = computation.Form();
    if (options.signals) {
        // The signals of the columns built, even when the computation stopped early.
        try {
            const analysis::ColumnReport& report = computation.Report();
            analysis::WriteSignalTable(out, report, analysis::FindSignals(report));
        } catch (const std::exception& error) {
            out.flush();
            err << "vorlix-table: no signals: " << error.what() << '\n';
            return kExitFailed;
        }
    } else {
        WriteTable(form, out);
    }
    out.flush();
    if (!computed) {
        for (const std::string& message : computation.Messages()) {
            err << message << '\n';
        }
        return kExitFailed;
    }

    if (options.chart) {
        const double boxSize =
            StoreDouble(static_cast<long double>(form.State.PointValue) * form.State.CellSize);
        std::vector<ChartColumn> columns;
        try {
            columns = ChartColumnsFromDetails(form.list3, boxSize);
        } catch (const std::exception& error) {
            err << "vorlix-table: no chart: " << error.what() << '\n';
            return kExitFailed;
        }
        if (const auto tooLarge = ChartTooLarge(columns)) {
            err << "vorlix-table: " << *tooLarge << '\n';
        } else {
            WriteChart(out, columns, boxSize, form.State.PriceDigits);
        }
    }

    out.flush();
    if (!out) {
        err << "vorlix-table: cannot write the output\n";
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace vorlix::table
