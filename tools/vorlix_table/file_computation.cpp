/*
 * Computes a chart from one quotes file by driving a TForm1 through its controls, with hooks
 * answering its dialogs and catching its messages. The constructor connects the hooks and fills in
 * the settings; Run then opens the file, finds its layout, selects the lines and fills the columns
 * either through the form's own key handler or through the textbook builders. The steps build on
 * each other: the selection needs the layout, and both ways of computing take their lines from the
 * list box. Whatever goes into messages_ on the way makes Run fail, while warnings_ does not.
 */
#include "tools/vorlix_table/file_computation.h"

#include "analysis/columns/scale_grid.h"
#include "analysis/columns/textbook_run.h"
#include "analysis/quotes/gzip_source.h"
#include "analysis/quotes/time_range.h"
#include "forms/selected_range.h"
#include "runtime/errors.h"
#include "runtime/float_text.h"
#include "runtime/format_settings.h"
#include "runtime/int_text.h"
#include "runtime/string_segment.h"

#include <algorithm>
#include <utility>

namespace vorlix::table {

namespace {

std::string LinesText(const LineRange& lines) {
    return "--lines " + IntToStr(lines.first) + ":" + IntToStr(lines.last);
}

} // namespace

std::string FileNameInMessages(const std::string& file) {
    return file == "-" ? "standard input" : file;
}

std::string LinePlaceIn(const std::string& file, std::int64_t line) {
    return FileNameInMessages(file) + ":" + IntToStr(line) + ": ";
}

std::string LinesOutsideMessage(const std::string& program, const LineRange& lines, int count) {
    return program + ": " + LinesText(lines) + " lies outside the file, which has " +
           IntToStr(count) + (count == 1 ? " line" : " lines");
}

std::string LinesOfTheHeaderMessage(const std::string& program, const LineRange& lines) {
    return program + ": " + LinesText(lines) + " holds only the header";
}

// The hooks set here capture this, so the object has to stay at its address for as long as the
// form can call them.
FileComputation::FileComputation(const TableOptions& options, const std::string& file,
                                 bool recordColumns, std::string program)
    : options_(options)
    , file_(file)
    , program_(std::move(program))
    , form_(application_.CreateForm<TForm1>())
    , recorder_(form_.List1) {
    application_.ShowMessageHook = [this](const std::string& text) { messages_.push_back(text); };
    // Returning true answers the dialog as a user who picked this file. Standard input needs a
    // path here, because the form opens its data by file name.
    application_.OpenDialogHook = [this](TOpenDialog& dialog) {
        dialog.FileName = file_ == "-" ? "/dev/stdin" : file_;
        return true;
    };
    if (recordColumns) {
        form_.SetColumnObserver(&recorder_);
    }
    // The number text is the locale's as the run starts, unless the options fix it.
    form_.FixFormatSettings(options_.decimalSeparator ? TFormatSettings{*options_.decimalSeparator}
                                                      : LocaleFormatSettings());
    form_.SetFileReading(
        {.pipes = PipeReading::ToTheEnd, .bytes = analysis::MakeGzipOrPlainSource});
    ApplySettings();
}

// Puts the settings into the main window's controls as a user would before computing.
void FileComputation::ApplySettings() {
    form_.eCellSize.SetText(options_.cell);
    form_.eRevers.SetText(options_.reversal);
    // Without a point, ePoint and CheckBox1 both keep the state the form gave them.
    if (options_.point) {
        form_.ePoint.SetText(*options_.point);
        form_.CheckBox1.SetChecked(false);
    }
    switch (options_.direction) {
    case Direction::Auto:
        form_.mAuto.Click();
        break;
    case Direction::Up:
        form_.mUp.Click();
        break;
    case Direction::Down:
        form_.mDown.Click();
        break;
    }
    if (options_.volume) {
        form_.SetShowVolume(true);
    }
}

// Needs options_.box to hold readable decimal text, as ResolveMethodSettings leaves it for these
// methods. The lines come from the list box selection that SelectLines made.
void FileComputation::BuildByMethod() {
    const TListBox& lines = form_.List1;
    // FindFileLayout and SelectLines let an empty list through, so it is reported here, before the
    // selection and the first data line are needed.
    if (lines.Count() == 0) {
        messages_.push_back(program_ + ": the file has no lines");
        return;
    }
    const SelectedRange selected = FindSelectedRange(lines);
    const analysis::ExactPrice box = *analysis::ReadExactPrice(*options_.box);
    constexpr int kPointPlaces = 4;
    // Prices print with the decimals of the point size or of the first data line's open, as in
    // the window, and never with fewer than the box has.
    const TFormatSettings format = form_.FormatSettings();
    const QuoteFields fields = layout_.BarFields();
    const int pointDigits =
        options_.point
            ? static_cast<int>(StringSegment(*options_.point, format.DecimalSeparator, 2).size())
            : OpenPriceDigits(fields, lines);
    const std::optional<analysis::BoxGrid> grid =
        analysis::ScaleGrid(options_.scale, box, lines, fields,
                            {.method = options_.method,
                             .reversal = StrToInt(options_.reversal),
                             .firstLine = selected.first + 1,
                             .lastLine = selected.last + 1});
    // A box that changes with the price has no one size: the report then names its scale.
    const analysis::ExactPrice fixedBox = grid ? grid->FixedBox() : analysis::ExactPrice{};
    const bool fixed = fixedBox.units != 0;
    // A point of 0.0001 gives 4 digits, but a fixed box of 0.00025 raises them to 5, so
    // neighbouring boxes never print as the same price.
    const int priceDigits = std::max(pointDigits, fixed ? analysis::DecimalsOf(fixedBox) : 0);
    // The cell is the box moved four decimal places, so a box of 0.001 becomes cell 10. The shift
    // is done on the decimal text, which is then read with '.' whatever separator the prices use.
    // Without a fixed box both sizes are 0.
    const ColumnSettings settings{
        .method = options_.method,
        .cellSize =
            fixed ? StrToFloat(analysis::ShiftedText(fixedBox, kPointPlaces), TFormatSettings{'.'})
                  : 0,
        .boxSize = fixed ? analysis::ToDouble(fixedBox) : 0,
        .scale = options_.scale.kind == analysis::ScaleKind::Fixed ? std::string()
                                                                   : options_.scale.Name(),
        .reversal = StrToInt(options_.reversal),
        .priceDigits = priceDigits,
        .showVolume = options_.volume,
        .firstLine = selected.first + 1,
        .lastLine = selected.last + 1,
        .format = format};
    if (grid) {
        analysis::BuildTextbookReport(lines, fields, settings, *grid, methodReport_, methodDates_);
    } else {
        analysis::BuildPercentReport(options_.scale.percent, lines, fields, settings, methodReport_,
                                     methodDates_);
    }
}

// The order matters: the layout is found from the first loaded line, and the selection has to know
// whether that line is a header.
bool FileComputation::Open() {
    bool opened = false;
    application_.Guard([&] { opened = form_.OpenDataFile(); });
    return opened && FindFileLayout() && SelectLines();
}

// True only when no message was collected, including those the form itself shows while it opens or
// computes.
bool FileComputation::Run() {
    const bool windowMethod = options_.method == ColumnMethod::Vorlix;
    if (!Open()) {
        return false;
    }
    if (windowMethod) {
        Compute();
    } else {
        application_.Guard([this] { BuildByMethod(); });
    }
    return messages_.empty();
}

// Decides from the first line how all the lines are read. False means the layout was not found and
// the reason is in messages_; an empty file passes, with layout_ left as it was.
bool FileComputation::FindFileLayout() {
    if (form_.List1.Count() == 0) {
        return true;
    }
    const analysis::LayoutFinding finding =
        analysis::FindLayout(form_.List1.Line(0), options_.fields);
    if (!finding.warning.empty()) {
        warnings_.push_back(LinePlace(1) + "warning: " + finding.warning);
    }
    if (!finding.layout) {
        messages_.push_back(LinePlace(1) + finding.error);
        return false;
    }
    layout_ = *finding.layout;
    form_.SetQuoteFields(layout_.BarFields());
    // Both reports read dates where the layout has them, whichever method fills its columns.
    const auto stampOf = [this](std::string_view line) {
        const analysis::StampTexts stamp = analysis::StampOfLine(layout_, line);
        return analysis::BarStamp{stamp.date, stamp.time};
    };
    recorder_.SetStamps(stampOf, options_.dateOrder);
    methodDates_.stampOf = stampOf;
    methodReport_.dateOrder = options_.dateOrder;
    return true;
}

// Works out one inclusive range of list indexes from --lines, the dates or the whole file, then
// marks it in the list box for the computation to read.
bool FileComputation::SelectLines() {
    TListBox& lines = form_.List1;
    const int count = lines.Count();
    const int firstData = layout_.header ? 1 : 0;
    if (layout_.header && count == 1) {
        messages_.push_back(LinePlace(1) + kHeaderOnlyMessage);
        return false;
    }
    analysis::IndexRange range{firstData, count - 1};
    if (options_.lines) {
        // A range that runs past the end is refused, not cut short: 8:12 fails on a file of 10
        // lines.
        if (options_.lines->last > count) {
            messages_.push_back(LinesOutsideMessage(program_, *options_.lines, count));
            return false;
        }
        // The header is no bar, whatever lines are asked for.
        range = {std::max(options_.lines->first - 1, firstData), options_.lines->last - 1};
        if (range.first > range.last) {
            messages_.push_back(LinesOfTheHeaderMessage(program_, *options_.lines));
            return false;
        }
    } else if (options_.from || options_.to) {
        std::string error;
        std::optional<analysis::IndexRange> within;
        try {
            within = analysis::LinesWithin([&lines](int index) { return lines.Line(index); }, range,
                                           layout_, options_.dateOrder,
                                           {options_.from, options_.to}, error);
        } catch (const Exception& failure) {
            messages_.push_back(LinePlace(failure.Line()) + failure.what());
            return false;
        }
        // No range here concerns the file as a whole, so the message names no line, unlike the
        // exception above.
        if (!within) {
            messages_.push_back(FileNameInMessages(file_) + ": " + error);
            return false;
        }
        range = *within;
    }
    if (range.first <= range.last && !CheckFirstDate(range.first)) {
        return false;
    }
    // A range covering the whole file leaves the selection untouched. With a header the range
    // starts at 1, so the selection is always set and keeps the header out.
    if (range.first != 0 || range.last != count - 1) {
        lines.ClearSelection();
        lines.SetSelectedRange(range.first, range.last, true);
    }
    return true;
}

// Stops a run early when the first chosen line has a date whose day and month order is not
// settled. Table output skips the check, and any other reading result passes here; the time read
// is not kept.
bool FileComputation::CheckFirstDate(int index) {
    if (options_.format == OutputFormat::Table) {
        return true;
    }
    analysis::BarTime time;
    const std::string_view line = form_.List1.Line(index);
    const analysis::TimeReading reading =
        analysis::ReadLineTime(layout_, line, options_.dateOrder, time);
    if (reading != analysis::TimeReading::NeedsDateOrder) {
        return true;
    }
    messages_.push_back(
        LinePlace(index + 1) +
        analysis::UnreadableDateMessage(reading, analysis::StampOfLine(layout_, line).date));
    return false;
}

// Computes as the window does when Enter is pressed in its list.
void FileComputation::Compute() {
    application_.Guard([this] {
        try {
            char enter = kEnterChar;
            form_.List1KeyPress(form_.List1, enter);
        } catch (const Exception& error) {
            if (error.Line() == 0) {
                throw;
            }
            messages_.push_back(LinePlace(error.Line()) + error.what());
        }
    });
}

std::string FileComputation::MessagesText() const {
    std::string text;
    for (const std::string& message : messages_) {
        text += text.empty() ? "" : "; ";
        text += message;
    }
    return text;
}

std::string FileComputation::MessageOf(const Exception& error) const {
    return error.Line() == 0 ? std::string(error.what()) : LinePlace(error.Line()) + error.what();
}

std::string FileComputation::LinePlace(int line) const {
    return LinePlaceIn(file_, line);
}

} // namespace vorlix::table
