#include "forms/string_segment.h"
#include "forms/unitvorlix.h"
#include "runtime/float_ops.h"
#include "runtime/float_text.h"
#include "runtime/int_text.h"

namespace vorlix {

void TForm1::minmax() {
    if (list3.Count() == 0) {
        return;
    }
    int first = -1;
    int last = -1;
    for (int row = 0; row < List2.Count(); ++row) {
        if (List2.Selected(row)) {
            if (first < 0) {
                first = row;
            }
            last = row;
        }
    }
    if (first < 0) {
        first = 0;
        last = list3.Count() - 1;
    }

    const long double cellSize = State.CellSize;
    const long double pointValue = State.PointValue;
    if (first == last) {
        const std::string_view detail = list3.Line(first);
        const long double level = StrToReal(StringSegment(detail, '|', 1));
        const long double boxes = StrToReal(StringSegment(detail, '|', 2));
        const std::string_view mark = StringSegment(detail, '|', 3);
        if (mark == "x") {
            State.RangeMax = StoreDouble(level);
            State.RangeMin =
                StoreDouble(level - boxes * cellSize * pointValue + cellSize * pointValue);
        } else if (mark == "o") {
            State.RangeMin = StoreDouble(level);
            State.RangeMax =
                StoreDouble(boxes * cellSize * pointValue + level - cellSize * pointValue);
        }
    } else {
        State.RangeMin = StrToReal(StringSegment(list3.Line(first), '|', 1));
        State.RangeMax = State.RangeMin;
        for (int row = first + 1; row <= last; ++row) {
            const double level = StrToReal(StringSegment(list3.Line(row), '|', 1));
            if (level < State.RangeMin) {
                State.RangeMin = level;
            }
            if (level > State.RangeMax) {
                State.RangeMax = level;
            }
        }
    }
    StatusBar.SetPanelText(2, "мин: " + FloatToStrF(State.RangeMin, ffFixed, 8, State.PriceDigits));
    StatusBar.SetPanelText(3,
                           "макс: " + FloatToStrF(State.RangeMax, ffFixed, 8, State.PriceDigits));
}

void TForm1::List2KeyDown(TObject&, std::uint16_t&, TShiftState) {
    if (List2.Count() == 0) {
        return;
    }
    const int current = List2.ItemIndex();
    StatusBar.SetPanelText(0, "столбец: " + IntToStr(current + 1));
    StatusBar.SetPanelText(1, "цена: " + std::string(StringSegment(list3.Line(current), '|', 1)));
    minmax();
    StatusBar.SetPanelText(4, "Столбцов: " + IntToStr(List2.SelCount()));
    const long double boxSize = static_cast<long double>(State.CellSize) * State.PointValue;
    const long double rows =
        Divide(static_cast<long double>(State.RangeMax) - State.RangeMin, boxSize) + 1;
    StatusBar.SetPanelText(5, "Строк: " + FloatToStrF(rows, ffFixed, 8, 0));
}

void TForm1::List2KeyPress(TObject&, char&) {
    minmax();
}

} // namespace vorlix
