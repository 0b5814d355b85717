#include "forms/detail_row.h"
#include "forms/status_panels.h"
#include "forms/unitvorlix.h"
#include "runtime/float_ops.h"
#include "runtime/float_text.h"
#include "runtime/int_text.h"
#include "runtime/str_to_real.h"

namespace vorlix {

void TForm1::ShowInPanel(StatusPanel panel, const std::string& value) {
    StatusBar.SetPanelText(StatusPanelIndex(panel), StatusPanelOf(panel).caption + value);
}

void TForm1::minmax() {
    if (list3.Count() == 0) {
        return;
    }
    SelectedRange selected = FindSelectedRange(List2);
    if (selected.first < 0) {
        selected = {0, list3.Count() - 1};
    }

    // One reading of the locale for every row.
    const TFormatSettings settings = FormatSettings();
    const long double cellSize = State.CellSize;
    const long double pointValue = State.PointValue;
    if (selected.first == selected.last) {
        const DetailRow detail = DetailRow::Parse(list3.Line(selected.first));
        const long double level = vorlix::StrToReal(detail.level, settings);
        const long double boxes = vorlix::StrToReal(detail.boxes, settings);
        if (detail.mark == "x") {
            State.RangeMax = StoreDouble(level);
            State.RangeMin =
                StoreDouble(level - boxes * cellSize * pointValue + State.ExtendedBoxSize());
        } else if (detail.mark == "o") {
            State.RangeMin = StoreDouble(level);
            State.RangeMax =
                StoreDouble(boxes * cellSize * pointValue + level - State.ExtendedBoxSize());
        }
    } else {
        State.RangeMin = vorlix::StrToReal(DetailRow::Level(list3.Line(selected.first)), settings);
        State.RangeMax = State.RangeMin;
        for (int row = selected.first + 1; row <= selected.last; ++row) {
            const double level = vorlix::StrToReal(DetailRow::Level(list3.Line(row)), settings);
            if (level < State.RangeMin) {
                State.RangeMin = level;
            }
            if (level > State.RangeMax) {
                State.RangeMax = level;
            }
        }
    }
    ShowRange(settings);
}

// What minmax gives for a run just built, where no column is selected and so every row counts,
// without reading every row when the levels allow it (see WrittenLevels). The read-back
// conversion takes only the point and the comma as a decimal mark; with another separator, and
// for one column, whose range depends on its boxes too, minmax reads the rows.
void TForm1::ShowRangeOfRun(const WrittenLevels& levels, const TFormatSettings& settings) {
    const char separator = settings.DecimalSeparator;
    if (list3.Count() < 2 || !levels.ReadBackInOrder() || (separator != '.' && separator != ',')) {
        minmax();
        return;
    }
    State.RangeMin =
        vorlix::StrToReal(PriceText(levels.Lowest(), State.PriceDigits, settings), settings);
    State.RangeMax =
        vorlix::StrToReal(PriceText(levels.Highest(), State.PriceDigits, settings), settings);
    ShowRange(settings);
}

void TForm1::ShowRange(const TFormatSettings& settings) {
    ShowInPanel(StatusPanel::Min, PriceText(State.RangeMin, State.PriceDigits, settings));
    ShowInPanel(StatusPanel::Max, PriceText(State.RangeMax, State.PriceDigits, settings));
}

void TForm1::List2KeyDown(TObject&, std::uint16_t&, TShiftState) {
    if (List2.Count() == 0) {
        return;
    }
    const int current = List2.ItemIndex();
    ShowInPanel(StatusPanel::Column, IntToStr(current + 1));
    ShowInPanel(StatusPanel::Price, std::string(DetailRow::Parse(list3.Line(current)).level));
    minmax();
    ShowInPanel(StatusPanel::ColumnCount, IntToStr(List2.SelCount()));
    const long double rows =
        Divide(static_cast<long double>(State.RangeMax) - State.RangeMin, State.ExtendedBoxSize()) +
        1;
    ShowInPanel(StatusPanel::RowCount, FloatToStrF(rows, ffFixed, 8, 0, FormatSettings()));
}

void TForm1::List2KeyPress(TObject&, char&) {
    minmax();
}

} // namespace vorlix
