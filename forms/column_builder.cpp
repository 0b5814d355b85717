#include "forms/bar_feed.h"
#include "forms/column_engine.h"
#include "forms/detail_row.h"
#include "forms/progress_display.h"
#include "forms/quote_bar.h"
#include "forms/unitvorlix.h"
#include "runtime/errors.h"
#include "runtime/float_ops.h"
#include "runtime/float_text.h"
#include "runtime/int_text.h"
#include "runtime/string_segment.h"
#include "toolkit/application.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace vorlix {

namespace {

const char* const kNothingSelectedMessage =
    "в списке данных не выделено ни одной строки. выделите строки для расчёта.";
const char* const kProgressMessage = "Обработка данных. пожалуйста подождите!";

char Opposite(char mark) {
    return mark == 'o' ? 'x' : 'o';
}

// The column being built. Counts are 64-bit: a column of more than 2^31 boxes or a volume sum
// beyond 32 bits shows its true figure instead of a wrapped one.
struct Column {
    std::int64_t boxes = 0;
    std::int64_t volume = 0;
};

// The progress bar stands at (line + 3) * 100 / (last line + 2) after each line. That changes
// about a hundred times in a run, so the next line where it changes is worked out instead of
// dividing at every line.
struct ProgressSteps {
    explicit ProgressSteps(int lastLine)
        : scale(static_cast<std::int64_t>(lastLine) + 2) {}

    // The position at line, which must be nextChange or later; moves nextChange on.
    int PositionAt(int line) {
        const std::int64_t position = (static_cast<std::int64_t>(line) + 3) * 100 / scale;
        nextChange = ((position + 1) * scale + 99) / 100 - 3;
        return static_cast<int>(position);
    }

    std::int64_t scale;
    std::int64_t nextChange = 0;
};

// For a computation that is given no display.
class NoProgressDisplay final : public ProgressDisplay {
public:
    void Begin(TForm&, const std::string&) override {}
    void SetPosition(int) override {}
    void End(TForm&) override {}
};

} // namespace

std::int32_t TForm1::GetPointsChange(std::int32_t reversal, char mark, double level, double price,
                                     double boxSize) {
    return ColumnEngine::PointsChange(reversal, mark, level, price, boxSize, FormatSettings());
}

char TForm1::getZnak(double open, double high, double low) {
    return State.ManualDirection ? State.CurrentMark : ColumnEngine::FirstMark(open, high, low);
}

void TForm1::process() {
    // One reading of the locale for the rows of the whole run, so they agree with each other.
    const TFormatSettings settings = FormatSettings();
    State.FirstSelected = -1;
    State.LastSelected = -1;
    State.CellSize = StrToReal(eCellSize.Text());
    if (State.CellSize == 0) {
        State.CellSize = 1;
        eCellSize.SetText(FloatToStr(1, settings));
    }
    State.ReversalBoxes = StrToInt(eRevers.Text());
    if (State.ReversalBoxes == 0) {
        State.ReversalBoxes = 1;
        eRevers.SetText("1");
    }
    if (List1.Count() == 0) {
        Application().ShowMessage(kEmptyListMessage);
        return;
    }
    // A run starts at the first selected line; without one there is nothing to build from,
    // so the user is told before anything on screen changes.
    const SelectedRange selected = FindSelectedRange(List1);
    if (selected.first < 0) {
        Application().ShowMessage(kNothingSelectedMessage);
        return;
    }
    NoProgressDisplay noDisplay;
    ProgressDisplay& progress = progressDisplay_ != nullptr ? *progressDisplay_ : noDisplay;

    progress.Begin(*this, kProgressMessage);
    WrittenLevels levels;
    try {
        {
            const TListUpdate columnsUpdate(List2);
            List2.Clear();
            list3.Clear();
            levels = BuildColumns(progress, selected, settings);
        }
        DropEmptyFirstColumn();
        ShowRangeOfRun(levels, settings);
    } catch (...) {
        // The columns built so far stay; the display comes back as after a finished run.
        DropEmptyFirstColumn();
        progress.End(*this);
        throw;
    }
    progress.End(*this);
    if (List2.Count() > 0) {
        List2.SetSelected(0, true);
        List2.SetItemIndex(0);
    }
    List2.SetFocus();
}

// Only the first column can have no box: no bar moved a full box before the first reversal.
void TForm1::DropEmptyFirstColumn() {
    while (List2.Count() > 0 && List2.Line(0).empty()) {
        List2.Delete(0);
        list3.Delete(0);
    }
}

WrittenLevels TForm1::BuildColumns(ProgressDisplay& progress, SelectedRange selected,
                                   const TFormatSettings& settings) {
    const QuoteBarReader bars(settings, quoteFields_);
    if (CheckBox1.Checked()) {
        State.PriceDigits = OpenPriceDigits(bars.Fields(), List1);
    } else {
        State.PriceDigits = static_cast<std::int32_t>(
            StringSegment(ePoint.Text(), settings.DecimalSeparator, 2).size());
    }

    State.FirstSelected = selected.first;
    State.LastSelected = selected.last;
    const double boxSize = State.BoxSize();
    if (observer_ != nullptr) {
        observer_->RunStarted({.cellSize = State.CellSize,
                               .boxSize = boxSize,
                               .reversal = State.ReversalBoxes,
                               .priceDigits = State.PriceDigits,
                               .manualDirection = State.ManualDirection,
                               .startMark = State.CurrentMark,
                               .showVolume = State.ShowVolume,
                               .firstLine = State.FirstSelected + 1,
                               .lastLine = State.LastSelected + 1,
                               .format = settings});
    }

    const std::string_view firstLine = List1.Line(State.FirstSelected);
    QuoteBar firstBar;
    try {
        firstBar = bars.Read(firstLine);
        if (!State.ManualDirection) {
            State.CurrentMark = getZnak(bars.Open(firstLine), firstBar.high, firstBar.low);
            State.CurrentLevel = 0;
        }
    } catch (Exception& error) {
        error.SetLine(State.FirstSelected + 1);
        throw;
    }

    // Charts of many columns have about one in every ten to sixteen lines. Room for one in eight
    // saves the column lists from being moved as they grow, at the cost of address space only
    // until rows are written; a chart with more columns grows past it.
    const std::size_t expectedColumns =
        static_cast<std::size_t>(State.LastSelected - State.FirstSelected) / 8 + 1;
    List2.Reserve(expectedColumns, 8);
    list3.Reserve(expectedColumns, 24);

    ColumnEngine engine(State.CurrentMark, State.CurrentLevel, State.ReversalBoxes, boxSize,
                        settings);
    engine.PlaceLevel(firstBar);
    Column column;

    // A column's rows are added once, when it is finished: at a reversal, at the end of the run
    // or when the run fails. The rows then read exactly as if they had been added when the
    // column began and rewritten after every bar that moved it, at a fraction of the cost where
    // columns are short. Only the first column can end without a box; its rows are then empty.
    std::string row;
    WrittenLevels levels;
    bool columnAdded = false;
    const auto addColumn = [&](char mark, double level) {
        if (columnAdded) {
            return;
        }
        columnAdded = true;
        row.clear();
        if (column.boxes != 0) {
            AppendColumnRow(row, column.boxes, column.volume, mark, State.ShowVolume, settings);
        }
        List2.Add(row);
        row.clear();
        if (column.boxes != 0) {
            DetailRow::Append(row, level, State.PriceDigits, column.boxes, mark,
                              column.volume / column.boxes, settings);
            levels.Add(level);
        }
        list3.Add(row);
    };
    // The mark and level outlive the run, for a next one that continues in a chosen direction.
    const auto finishRun = [&] {
        State.CurrentMark = engine.Mark();
        State.CurrentLevel = engine.Level();
        addColumn(State.CurrentMark, State.CurrentLevel);
    };
    ProgressSteps progressSteps(State.LastSelected);
    int line = State.FirstSelected;
    try {
        BarFeed feed(List1, State.FirstSelected, State.LastSelected, BarReading::Automatic, bars);
        for (; line <= State.LastSelected; ++line) {
            const QuoteBar bar = feed.Next();
            const ColumnStep step = engine.Step(bar);
            if (step.boxes != 0) {
                if (step.reversal) {
                    // the finished column, with its own mark and level
                    addColumn(Opposite(engine.Mark()), step.fromLevel);
                    column = Column{};
                    columnAdded = false;
                }
                column.boxes += step.boxes;
                column.volume += bar.volume;
                if (observer_ != nullptr) {
                    observer_->ColumnMoved({line, engine.Mark(), step.reversal, step.boxes,
                                            step.fromLevel, engine.Level(), bar.volume});
                }
            }
            if (line >= progressSteps.nextChange) {
                progress.SetPosition(progressSteps.PositionAt(line));
            }
        }
    } catch (Exception& error) {
        error.SetLine(line + 1);
        finishRun();
        throw;
    } catch (...) {
        finishRun();
        throw;
    }
    finishRun();
    return levels;
}

} // namespace vorlix
