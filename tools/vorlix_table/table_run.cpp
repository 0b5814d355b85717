#include "tools/vorlix_table/table_run.h"

#include "forms/dialog_unit.h"
#include "forms/unitvorlix.h"
#include "runtime/decimal_separator.h"
#include "runtime/float_ops.h"
#include "runtime/int_text.h"
#include "toolkit/application.h"
#include "tools/vorlix_table/chart.h"

#include <string>
#include <vector>

namespace vorlix::table {

namespace {

// Puts the settings into the main window's controls as a user would before computing.
void ApplySettings(const TableOptions& options, TForm1& form) {
    form.eCellSize.SetText(options.cell);
    form.eRevers.SetText(options.reversal);
    if (options.point) {
        form.ePoint.SetText(*options.point);
        form.CheckBox1.SetChecked(false);
    }
    switch (options.direction) {
    case Direction::Auto:
        form.mAuto.Click();
        break;
    case Direction::Up:
        form.mUp.Click();
        break;
    case Direction::Down:
        form.mDown.Click();
        break;
    }
    // The check state the volume toggle leaves, without the computation it also starts.
    if (options.volume) {
        form.mVP.SetChecked(true);
        form.State.ShowVolume = true;
    }
}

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

std::string LinesOutsideFile(const LineRange& lines, int count) {
    return "vorlix-table: --lines " + IntToStr(lines.first) + ":" + IntToStr(lines.last) +
           " lies outside the file, which has " + IntToStr(count) +
           (count == 1 ? " line" : " lines");
}

} // namespace

int RunTable(const TableOptions& options, std::ostream& out, std::ostream& err) {
    if (options.decimalSeparator) {
        SetDecimalSeparator(*options.decimalSeparator);
    } else {
        ReadDecimalSeparator();
    }

    TApplication application;
    std::vector<std::string> messages;
    application.ShowMessageHook = [&messages](const std::string& text) {
        messages.push_back(text);
    };
    application.OpenDialogHook = [&options](TOpenDialog& dialog) {
        dialog.FileName = options.file;
        return true;
    };
    TForm1& form = application.CreateForm<TForm1>();
    application.CreateForm<TForm2>();
    ApplySettings(options, form);

    if (!options.lines) {
        application.Guard([&form] { form.mOpen.Click(); });
    } else {
        bool opened = false;
        application.Guard([&] { opened = form.OpenDataFile(); });
        const int count = form.List1.Count();
        if (opened && (options.lines->last > count)) {
            err << LinesOutsideFile(*options.lines, count) << '\n';
            return kExitFailed;
        }
        if (opened) {
            form.List1.ClearSelection();
            form.List1.SetSelectedRange(options.lines->first - 1, options.lines->last - 1, true);
            application.Guard([&form] {
                char enter = 13;
                form.List1KeyPress(form.List1, enter);
            });
        }
    }

    WriteTable(form, out);
    out.flush();
    if (!messages.empty()) {
        for (const std::string& message : messages) {
            err << message << '\n';
        }
        return kExitFailed;
    }

    if (options.chart) {
        const double boxSize =
            StoreDouble(static_cast<long double>(form.State.PointValue) * form.State.CellSize);
        std::vector<ChartColumn> columns;
        application.Guard([&] { columns = ChartColumnsFromDetails(form.list3, boxSize); });
        if (!messages.empty()) {
            err << "vorlix-table: no chart: " << messages.front() << '\n';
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
