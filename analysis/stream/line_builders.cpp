/*
 * Turns the lines of a quotes file into columns of a report, one line at a time, by one of two
 * builders behind the LineBuilder interface. Each reads a bar from the text, passes it to its
 * column engine and, when the bar changes the columns, keeps the date stamp of that line. Both
 * write straight into the caller's report, which they hold by reference, so it must outlive them.
 * Settle belongs after the lines, since it looks at the columns built so far.
 */
#include "analysis/stream/line_builders.h"

#include "analysis/columns/column_recorder.h"
#include "analysis/columns/textbook_columns.h"
#include "analysis/columns/textbook_run.h"
#include "forms/column_engine.h"
#include "forms/quote_bar.h"
#include "runtime/errors.h"

#include <algorithm>

namespace vorlix::analysis {

namespace {

BarStamp StampOf(const QuoteLayout& layout, std::string_view text) {
    const StampTexts stamp = StampOfLine(layout, text);
    return {stamp.date, stamp.time};
}

// Runs in both constructors before any line is added, so columns left in the report from an
// earlier build do not mix with the new ones.
void StartReport(ColumnReport& report, const ColumnSettings& settings) {
    report.settings = settings;
    report.ClearColumns();
}

class WindowBuilder final : public LineBuilder {
public:
    WindowBuilder(ColumnReport& report, const ColumnSettings& settings,
                  std::optional<char> manualMark, const QuoteLayout& layout)
        : report_(report)
        , layout_(layout)
        , reader_(settings.format, layout.BarFields())
        , manualMark_(manualMark) {
        StartReport(report, settings);
    }

    void Add(int line, std::string_view text) override {
        QuoteBar bar;
        try {
            bar = reader_.Read(text);
            // Start sits inside the try so that an Exception it raises gets the line number too.
            // The first bar then goes through Step like the others.
            if (!engine_) {
                Start(bar, text);
            }
        } catch (Exception& error) {
            error.SetLine(line);
            throw;
        }
        const ColumnStep step = engine_->Step(bar);
        if (step.boxes == 0) {
            return;
        }
        RecordMove(report_, {line - 1, engine_->Mark(), step.reversal, step.boxes, step.fromLevel,
                             engine_->Level(), bar.volume});
        report_.stamps.Keep(line, StampOf(layout_, text));
    }

private:
    // The first bar sets the mark, unless the user chose one, and the level.
    void Start(const QuoteBar& first, std::string_view text) {
        const ColumnSettings& settings = *report_.settings;
        // With a chosen mark the open of the first line is not read here.
        const char mark = manualMark_
                              ? *manualMark_
                              : ColumnEngine::FirstMark(reader_.Open(text), first.high, first.low);
        engine_.emplace(mark, 0.0, settings.reversal, settings.boxSize, settings.format);
        engine_->PlaceLevel(first);
    }

    ColumnReport& report_;
    QuoteLayout layout_;
    QuoteBarReader reader_;
    std::optional<char> manualMark_;
    // Empty until a first bar has been read, as the mark and level come from it.
    std::optional<ColumnEngine> engine_;
};

class TextbookBuilder final : public LineBuilder {
public:
    TextbookBuilder(ColumnReport& report, const ColumnSettings& settings, const BoxGrid& grid,
                    const QuoteLayout& layout)
        : report_(report)
        , layout_(layout)
        , reader_(settings.method, layout.BarFields())
        , firstDigits_(settings.priceDigits) {
        StartReport(report, settings);
        report.grid = grid;
        // The grid must be in the report by now, because the columns are built on the report's own
        // grid. That is why columns_ is an optional filled in the body.
        columns_.emplace(*report.grid, settings.reversal, report);
    }

    void Add(int line, std::string_view text) override {
        ExactBar bar;
        try {
            bar = reader_.Read(text);
        } catch (Exception& error) {
            error.SetLine(line);
            throw;
        }
        bar.line = line;
        // The number of fills tells whether the bar changed anything: going from 7 to 9 keeps one
        // stamp for the line, staying at 7 keeps none.
        const std::size_t filled = report_.fills.size();
        columns_->Add(bar);
        if (report_.fills.size() != filled) {
            report_.stamps.Keep(line, StampOf(layout_, text));
        }
    }

    // Prices print with every decimal of the levels the columns reach: a box that grows with the
    // price has the most below.
    void Settle() override {
        // Without columns there is no lowest level to look for, and front() needs at least one
        // element.
        if (report_.columns.empty()) {
            return;
        }
        std::int64_t lowest = report_.levels.front().bottom;
        for (const ColumnLevels& levels : report_.levels) {
            lowest = std::min(lowest, levels.bottom);
        }
        // Starts from firstDigits_, not from the last result, so Settle can run again after more
        // lines. With 2 digits set, a level needing 4 gives 4, and one needing 1 still gives 2.
        report_.settings->priceDigits = std::max(firstDigits_, report_.grid->DecimalsFrom(lowest));
    }

private:
    ColumnReport& report_;
    QuoteLayout layout_;
    ExactBarReader reader_;
    // The digits asked for in the settings, kept apart because Settle overwrites priceDigits in
    // the report.
    int firstDigits_;
    std::optional<TextbookColumns> columns_;
};

} // namespace

std::unique_ptr<LineBuilder> MakeWindowBuilder(ColumnReport& report, const ColumnSettings& settings,
                                               std::optional<char> manualMark,
                                               const QuoteLayout& layout) {
    return std::make_unique<WindowBuilder>(report, settings, manualMark, layout);
}

std::unique_ptr<LineBuilder> MakeTextbookBuilder(ColumnReport& report,
                                                 const ColumnSettings& settings,
                                                 const BoxGrid& grid, const QuoteLayout& layout) {
    return std::make_unique<TextbookBuilder>(report, settings, grid, layout);
}

} // namespace vorlix::analysis
