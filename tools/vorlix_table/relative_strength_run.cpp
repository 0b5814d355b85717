/*
 * Charts the closes of one quotes file divided by those of a benchmark, then prints the ratio's
 * columns or signals and, when asked, draws a picture. An opened file's selected lines become
 * closing bars, two sets of bars become ratios, and the ratios determine the grid before the
 * settings are made, because the settings take the box from the grid. The functions that build
 * data catch failures and return an empty result with the text in error, so a caller must test the
 * result before using it.
 */
#include "tools/vorlix_table/relative_strength_run.h"

#include "analysis/columns/box_scale.h"
#include "analysis/columns/percent_ladder.h"
#include "forms/selected_range.h"
#include "runtime/errors.h"
#include "runtime/float_text.h"
#include "runtime/format_settings.h"
#include "runtime/int_text.h"
#include "tools/vorlix_table/file_computation.h"
#include "tools/vorlix_table/table_run.h"

#include <algorithm>

namespace vorlix::table {

namespace {

// The ratio's settings: the command line's box, scale and reversal, and the number text of the
// tables; prices with the ratio's four decimals, or the box's when it has more.
ColumnSettings RatioSettings(const TableOptions& options, const analysis::BoxGrid& grid) {
    constexpr int kPointPlaces = 4;
    // Zero units mean that the grid has no single fixed box; the cell and box sizes are then
    // passed on as 0.
    const bool fixed = grid.FixedBox().units != 0;
    // The shifted box text is read with a point, whatever separator the tables print. A box with
    // six decimals raises the price digits to max(4, 6) = 6, while a coarser one keeps 4.
    return ColumnSettings{
        .method = ColumnMethod::Close,
        .cellSize = fixed ? StrToFloat(analysis::ShiftedText(grid.FixedBox(), kPointPlaces),
                                       TFormatSettings{'.'})
                          : 0,
        .boxSize = fixed ? analysis::ToDouble(grid.FixedBox()) : 0,
        .scale = options.ratioScale.kind == analysis::ScaleKind::Fixed ? std::string()
                                                                       : options.ratioScale.Name(),
        .reversal = StrToInt(options.reversal),
        .priceDigits = std::max(analysis::RatioChart::kRatioDecimals,
                                fixed ? analysis::DecimalsOf(grid.FixedBox()) : 0),
        .format = options.decimalSeparator ? TFormatSettings{*options.decimalSeparator}
                                           : LocaleFormatSettings()};
}

// The ratio's grid: its fixed box, the traditional ladder, or the percentage ladder over the
// ratios' range with the ratio's four decimals.
analysis::BoxGrid RatioGrid(const TableOptions& options,
                            const std::vector<analysis::RatioBar>& ratios) {
    switch (options.ratioScale.kind) {
    case analysis::ScaleKind::Traditional:
        return analysis::BoxGrid::Traditional();
    case analysis::ScaleKind::Percent: {
        // Both results are iterators that are dereferenced below, so this branch needs at least
        // one ratio.
        const auto [low, high] =
            std::minmax_element(ratios.begin(), ratios.end(),
                                [](const analysis::RatioBar& a, const analysis::RatioBar& b) {
                                    return a.ratio < b.ratio;
                                });
        // Room for objectives beyond the ratios, as the charts of prices have.
        const std::int64_t margin =
            std::min<std::int64_t>(200 * std::int64_t{StrToInt(options.reversal)}, 20'000);
        // A reversal of 3 gives a margin of 600, and from 100 on it stays at 20,000. The reversal
        // is widened to 64 bits before the multiplication so that a large one cannot overflow.
        return analysis::PercentGrid(options.ratioScale.percent,
                                     analysis::RatioChart::kRatioDecimals, low->ratio, high->ratio,
                                     margin);
    }
    case analysis::ScaleKind::Fixed:
    case analysis::ScaleKind::Atr:
        break;
    }
    // Fixed and Atr both end here, and the result is dereferenced at once, so ratioBox must hold a
    // readable price by now.
    return analysis::BoxGrid(*analysis::ReadExactPrice(options.ratioBox));
}

} // namespace

std::optional<std::vector<analysis::ClosingBar>>
ClosingBarsOf(const TableOptions& options, const FileComputation& computation, std::string& error) {
    const TListBox& lines = computation.Form().List1;
    if (lines.Count() == 0) {
        error = "vorlix-table: the file has no lines";
        return std::nullopt;
    }
    const SelectedRange selected = FindSelectedRange(lines);
    try {
        return analysis::ReadClosingBars([&lines](int line) { return lines.Line(line - 1); },
                                         selected.first + 1, selected.last + 1,
                                         computation.Layout(), options.dateOrder);
    } catch (const Exception& failure) {
        error = computation.MessageOf(failure);
        return std::nullopt;
    }
}

std::optional<std::vector<analysis::ClosingBar>>
ClosingBarsOfFile(const TableOptions& options, const std::string& file, std::string& error) {
    // Opening is enough, since closes need the selected lines but no columns. The handler takes
    // every std::exception, so running out of memory while opening also becomes a message.
    try {
        FileComputation computation(options, file, false);
        if (!computation.Open()) {
            error = computation.MessagesText();
            return std::nullopt;
        }
        return ClosingBarsOf(options, computation, error);
    } catch (const std::exception& failure) {
        error = failure.what();
        return std::nullopt;
    }
}

std::unique_ptr<analysis::RatioChart>
RatioChartOf(const TableOptions& options, const std::vector<analysis::ClosingBar>& benchmark,
             const std::vector<analysis::ClosingBar>& file, std::string& error) {
    try {
        // Only the runtime's own Exception becomes a message here; others, such as std::bad_alloc,
        // pass to the caller.
        const std::vector<analysis::RatioBar> ratios = analysis::RelativeStrength(benchmark, file);
        const analysis::BoxGrid grid = RatioGrid(options, ratios);
        return std::make_unique<analysis::RatioChart>(ratios, grid, RatioSettings(options, grid));
    } catch (const Exception& failure) {
        error = failure.Line() == 0
                    ? std::string(failure.what())
                    : LinePlaceIn(*options.relativeStrength, failure.Line()) + failure.what();
        return nullptr;
    }
}

int RunRelativeStrength(const TableOptions& options, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto benchmark = ClosingBarsOfFile(options, *options.relativeStrength, error);
    // Each step runs only if the one before it succeeded, so error still holds the first failure
    // when it is printed.
    const auto file = benchmark ? ClosingBarsOfFile(options, options.file, error) : std::nullopt;
    const std::unique_ptr<analysis::RatioChart> chart =
        file ? RatioChartOf(options, *benchmark, *file, error) : nullptr;
    if (!chart) {
        // Some messages already begin with the program's name, and this keeps it from appearing
        // twice.
        err << (error.starts_with("vorlix-table: ") ? "" : "vorlix-table: ") << error << '\n';
        return kExitFailed;
    }
    const analysis::ColumnReport& report = chart->Report();
    try {
        if (options.signals) {
            WriteSignals(options, report, out);
        } else {
            WriteReportColumns(options, report, out);
        }
    } catch (const std::exception& failure) {
        out.flush();
        err << "vorlix-table: " << failure.what() << '\n';
        return kExitFailed;
    }
    out.flush();
    if (options.svg &&
        !WritePicture(options, report,
                      InputName(options.file) + " / " + InputName(*options.relativeStrength), {},
                      err)) {
        return kExitFailed;
    }
    // Checked after the flush, because a failed write of buffered text may show only then.
    if (!out) {
        err << "vorlix-table: cannot write the output\n";
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace vorlix::table
