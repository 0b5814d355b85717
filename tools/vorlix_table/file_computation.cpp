#include "tools/vorlix_table/file_computation.h"

#include "analysis/columns/textbook_run.h"
#include "forms/selected_range.h"
#include "runtime/float_text.h"
#include "runtime/format_settings.h"
#include "runtime/int_text.h"
#include "runtime/string_segment.h"

#include <algorithm>

namespace vorlix::table {

FileComputation::FileComputation(const TableOptions& options, const std::string& file,
                                 bool recordColumns)
    : options_(options)
    , file_(file)
    , form_(application_.CreateForm<TForm1>())
    , recorder_(form_.List1) {
    application_.ShowMessageHook = [this](const std::string& text) { messages_.push_back(text); };
    application_.OpenDialogHook = [this](TOpenDialog& dialog) {
        dialog.FileName = file_ == "-" ? "/dev/stdin" : file_;
        return true;
    };
    if (recordColumns) {
        form_.SetColumnObserver(&recorder_);
    }
    methodReport_.dataLine = [this](int line) { return form_.List1.Line(line - 1); };
    // The number text is the locale's as the run starts, unless the options fix it.
    form_.FixFormatSettings(options_.decimalSeparator ? TFormatSettings{*options_.decimalSeparator}
                                                      : LocaleFormatSettings());
    form_.SetFileReading({.pipes = PipeReading::ToTheEnd});
    ApplySettings();
}

// Puts the settings into the main window's controls as a user would before computing.
void FileComputation::ApplySettings() {
    form_.eCellSize.SetText(options_.cell);
    form_.eRevers.SetText(options_.reversal);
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

void FileComputation::BuildByMethod() {
    const TListBox& lines = form_.List1;
    if (lines.Count() == 0) {
        messages_.push_back("vorlix-table: the file has no lines");
        return;
    }
    const SelectedRange selected = FindSelectedRange(lines);
    const analysis::ExactPrice box = *analysis::ReadExactPrice(*options_.box);
    constexpr int kPointPlaces = 4;
    // Prices print with the decimals of the point size or of the first line's open, as in the
    // window, and never with fewer than the box has.
    const TFormatSettings format = form_.FormatSettings();
    const std::string_view decimalsOf =
        options_.point ? StringSegment(*options_.point, format.DecimalSeparator, 2)
                       : StringSegment(StringSegment(lines.Line(0), ',', 3), '.', 2);
    const int priceDigits =
        std::max(static_cast<int>(decimalsOf.size()), analysis::DecimalsOf(box));
    const analysis::ReportSettings settings{
        .method = options_.method,
        .cellSize = StrToFloat(analysis::ShiftedText(box, kPointPlaces), TFormatSettings{'.'}),
        .boxSize = analysis::ToDouble(box),
        .reversal = StrToInt(options_.reversal),
        .priceDigits = priceDigits,
        .showVolume = options_.volume,
        .firstLine = selected.first + 1,
        .lastLine = selected.last + 1,
        .format = format};
    const analysis::BoxGrid grid(box);
    analysis::BuildTextbookReport(lines, settings, grid, methodReport_);
}

bool FileComputation::Run() {
    const bool windowMethod = options_.method == analysis::ColumnMethod::Vorlix;
    if (windowMethod && !options_.lines) {
        application_.Guard([this] { form_.mOpen.Click(); });
        return messages_.empty();
    }
    bool opened = false;
    application_.Guard([&] { opened = form_.OpenDataFile(); });
    if (!opened) {
        return messages_.empty();
    }
    if (options_.lines) {
        const int count = form_.List1.Count();
        if (options_.lines->last > count) {
            messages_.push_back("vorlix-table: --lines " + IntToStr(options_.lines->first) + ":" +
                                IntToStr(options_.lines->last) +
                                " lies outside the file, which has " + IntToStr(count) +
                                (count == 1 ? " line" : " lines"));
            return false;
        }
        form_.List1.ClearSelection();
        form_.List1.SetSelectedRange(options_.lines->first - 1, options_.lines->last - 1, true);
    }
    application_.Guard([this, windowMethod] {
        if (windowMethod) {
            char enter = kEnterChar;
            form_.List1KeyPress(form_.List1, enter);
        } else {
            BuildByMethod();
        }
    });
    return messages_.empty();
}

} // namespace vorlix::table
