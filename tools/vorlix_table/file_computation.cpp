#include "tools/vorlix_table/file_computation.h"

#include "runtime/int_text.h"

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

bool FileComputation::Run() {
    if (!options_.lines) {
        application_.Guard([this] { form_.mOpen.Click(); });
        return messages_.empty();
    }
    bool opened = false;
    application_.Guard([&] { opened = form_.OpenDataFile(); });
    const int count = form_.List1.Count();
    if (opened && options_.lines->last > count) {
        messages_.push_back("vorlix-table: --lines " + IntToStr(options_.lines->first) + ":" +
                            IntToStr(options_.lines->last) + " lies outside the file, which has " +
                            IntToStr(count) + (count == 1 ? " line" : " lines"));
        return false;
    }
    if (opened) {
        form_.List1.ClearSelection();
        form_.List1.SetSelectedRange(options_.lines->first - 1, options_.lines->last - 1, true);
        application_.Guard([this] {
            char enter = kEnterChar;
            form_.List1KeyPress(form_.List1, enter);
        });
    }
    return messages_.empty();
}

} // namespace vorlix::table
