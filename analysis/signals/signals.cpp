#include "analysis/signals/signals.h"

#include "runtime/errors.h"
#include "runtime/float_ops.h"
#include "runtime/float_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

namespace vorlix::analysis {

namespace {

struct SignalText {
    std::string_view name;
    std::string_view shortName;
};

constexpr std::array<SignalText, 12> kSignalTexts{{
    {"double-top-buy", "DT"},
    {"double-bottom-sell", "DB"},
    {"triple-top-buy", "TT"},
    {"triple-bottom-sell", "TB"},
    {"quadruple-top-buy", "QT"},
    {"quadruple-bottom-sell", "QB"},
    {"bullish-catapult", "BC"},
    {"bearish-catapult", "SC"},
    {"high-pole", "HP"},
    {"low-pole", "LP"},
    {"support-broken", "SB"},
    {"resistance-broken", "RB"},
}};

// One column in whole boxes, both ends inclusive.
struct BoxColumn {
    std::int64_t low = 0;
    std::int64_t high = 0;
    bool rising = true;

    std::int64_t Boxes() const { return high - low + 1; }
    // How far the column reaches in its own direction: up for x, down for o, so "beyond" is
    // "greater" for both.
    std::int64_t Reach() const { return rising ? high : -low; }
    std::int64_t BoxAfter(std::int64_t index) const { return rising ? low + index : high - index; }
    std::int64_t IndexOf(std::int64_t box) const { return rising ? box - low : high - box; }
};

BoxColumn BoxColumnOf(const ColumnReport& report, const ReportColumn& column) {
    BoxColumn boxes;
    boxes.rising = column.mark == 'x';
    // The end the column grew to is taken from its level, the other from its count, so the two
    // ends never disagree with the count.
    if (boxes.rising) {
        boxes.high = report.TopLevel(column);
        boxes.low = boxes.high - (column.boxes - 1);
    } else {
        boxes.low = report.BottomLevel(column);
        boxes.high = boxes.low + (column.boxes - 1);
    }
    return boxes;
}

} // namespace

// Finds the signals of one chart, column by column, as a reader moving right would. It keeps
// where it stood before the last column it saw, so that when the chart grows at its end it goes on
// from there.
class GrowingSignals::Finder {
public:
    const ChartSignals& Update(const ColumnReport& report) {
        report_ = &report;
        // A negative reversal reverses on every backward box, as a reversal of 1 does.
        countMultiplier_ =
            std::max<std::int64_t>(report.settings ? report.settings->reversal : 1, 1);
        const int count = report.settings ? static_cast<int>(report.columns.size()) : 0;
        if (count < resumeAt_) {
            resumeAt_ = 0;
            saved_ = {};
        }
        GoBack();
        for (int index = resumeAt_; index < count; ++index) {
            // The last column may grow before the next update: that one starts here again.
            if (index == count - 1) {
                Save(index);
            }
            Take(report.columns[static_cast<std::size_t>(index)]);
            Read(index);
        }
        if (!found_.lines.empty() && !found_.lines.back().broken) {
            TrendLine& inForce = found_.lines.back();
            inForce.lastColumn = Count();
            found_.trend = inForce.bullish ? Trend::Up : Trend::Down;
        }
        return found_;
    }

    const ChartSignals& Found() const { return found_; }
    ChartSignals Take() { return std::move(found_); }

private:
    // What the search had found before the column it resumes at.
    struct Saved {
        std::size_t signals = 0;
        std::size_t lines = 0;
        std::optional<TrendLine> lastLine; // as it stood then: later columns may break it
        int lastRising = -1;
        int lastFalling = -1;
    };

    void Save(int index) {
        resumeAt_ = index;
        saved_ = {found_.signals.size(), found_.lines.size(),
                  found_.lines.empty() ? std::nullopt : std::optional(found_.lines.back()),
                  lastRising_, lastFalling_};
    }

    void GoBack() {
        count_ = resumeAt_;
        found_.signals.resize(saved_.signals);
        found_.lines.resize(saved_.lines);
        if (saved_.lastLine) {
            found_.lines.back() = *saved_.lastLine;
        }
        found_.trend = Trend::None;
        lastRising_ = saved_.lastRising;
        lastFalling_ = saved_.lastFalling;
    }

    // The next column, and the nearest earlier column whose last mark is the same, or -1.
    // Columns of the window's method alternate, so that is two columns back; a column that
    // stepped back ends in the mark of the column before it.
    void Take(const ReportColumn& column) {
        Recent& recent = recent_[static_cast<std::size_t>(count_) % kRecentColumns];
        recent.boxes = BoxColumnOf(*report_, column);
        int& last = recent.boxes.rising ? lastRising_ : lastFalling_;
        recent.previousOfMark = last;
        last = count_++;
    }

    void Read(int index) {
        const std::size_t firstOfColumn = found_.signals.size();
        CheckLineBreak(index);
        const bool buyOrSell = CheckBreakout(index);
        CheckPole(index);
        if (buyOrSell && found_.lines.empty()) {
            DrawLine(At(index).rising, 0, index);
        }
        // Within a column, signals come in the order their boxes were filled.
        const BoxColumn column = At(index);
        std::stable_sort(found_.signals.begin() + static_cast<std::ptrdiff_t>(firstOfColumn),
                         found_.signals.end(), [&](const Signal& a, const Signal& b) {
                             return column.IndexOf(a.box) < column.IndexOf(b.box);
                         });
    }

    int Count() const { return count_; }
    // A column taken lately is read from recent_; an older one, which only a line drawn over a
    // long stretch reaches, is computed again from the report, where it has not changed.
    bool IsRecent(int index) const { return index > count_ - static_cast<int>(kRecentColumns); }
    BoxColumn At(int index) const {
        if (IsRecent(index)) {
            return recent_[static_cast<std::size_t>(index) % kRecentColumns].boxes;
        }
        return BoxColumnOf(*report_, report_->columns[static_cast<std::size_t>(index)]);
    }

    void Add(SignalKind kind, int index, std::int64_t box,
             std::optional<std::int64_t> objective = std::nullopt,
             std::optional<std::int64_t> horizontal = std::nullopt) {
        found_.signals.push_back({kind, index + 1, box, objective, horizontal});
    }

    // The horizontal count of a breakout at box in column index: walking left from the column
    // before it, the first column that reaches the breakout row (its top for a buy, its bottom
    // for a sell) is the wall; the columns after it up to the signal's, count of them, project
    // count * R boxes from their lowest box up (their highest down for a sell).
    std::optional<std::int64_t> HorizontalObjective(int index, std::int64_t box) const {
        const bool rising = At(index).rising;
        const int farthest = std::max(0, index - kWallSearchColumns);
        for (int wall = index - 1; wall >= farthest; --wall) {
            if (rising ? At(wall).high < box : At(wall).low > box) {
                continue;
            }
            std::int64_t base = rising ? At(index).low : At(index).high;
            for (int counted = wall + 1; counted < index; ++counted) {
                base = rising ? std::min(base, At(counted).low) : std::max(base, At(counted).high);
            }
            const std::int64_t count = (index - wall) * countMultiplier_;
            return rising ? base + count : base - count;
        }
        return std::nullopt;
    }

    // The nearest earlier column of the same (last) mark as column `index`, or -1; for -1, -1.
    int Previous(int index) const {
        if (index < 0) {
            return -1;
        }
        if (IsRecent(index)) {
            return recent_[static_cast<std::size_t>(index) % kRecentColumns].previousOfMark;
        }
        const bool rising = At(index).rising;
        int previous = index - 1;
        while (previous >= 0 && At(previous).rising != rising) {
            --previous;
        }
        return previous;
    }
    // Column `index` reaches beyond the previous column of its mark.
    bool BreaksOut(int index) const {
        const int previous = Previous(index);
        return previous >= 0 && At(index).Reach() > At(previous).Reach();
    }
    bool SameReach(int a, int b) const { return a >= 0 && At(a).Reach() == At(b).Reach(); }
    // A triple or quadruple breakout: the column breaks out over two equal earlier extremes.
    bool TripleBreakout(int index) const {
        return BreaksOut(index) && SameReach(Previous(Previous(index)), Previous(index));
    }
    // Some column after `first` and before `last` breaks out.
    bool AnyBreakoutBetween(int first, int last) const {
        for (int index = first + 1; index < last; ++index) {
            if (BreaksOut(index)) {
                return true;
            }
        }
        return false;
    }

    // The buy or sell name of the column, the strongest that fits; true when it has one.
    bool CheckBreakout(int index) {
        if (!BreaksOut(index)) {
            return false;
        }
        const bool rising = At(index).rising;
        SignalKind kind = rising ? SignalKind::DoubleTopBuy : SignalKind::DoubleBottomSell;
        const int previous = Previous(index);
        if (SameReach(Previous(previous), previous)) {
            kind = SameReach(Previous(Previous(previous)), Previous(previous))
                       ? (rising ? SignalKind::QuadrupleTopBuy : SignalKind::QuadrupleBottomSell)
                       : (rising ? SignalKind::TripleTopBuy : SignalKind::TripleBottomSell);
        } else if (TripleBreakout(previous) && !AnyBreakoutBetween(previous, index)) {
            // The columns between are of the other mark: a breakout would be the opposite signal.
            kind = rising ? SignalKind::BullishCatapult : SignalKind::BearishCatapult;
        }
        const BoxColumn column = At(index);
        const std::int64_t step = rising ? 1 : -1;
        const std::int64_t box = (rising ? At(previous).high : At(previous).low) + step;
        const std::int64_t count = column.Boxes() * countMultiplier_;
        Add(kind, index, box, rising ? column.low + count : column.high - count,
            HorizontalObjective(index, box));
        return true;
    }

    // A pole is the column before this one; this column takes back at least half of it.
    void CheckPole(int index) {
        const int beforePole = Previous(index - 1);
        if (beforePole < 0 || At(index).rising == At(index - 1).rising) {
            return;
        }
        const BoxColumn pole = At(index - 1);
        const BoxColumn retrace = At(index);
        if (pole.Reach() - At(beforePole).Reach() < 3 || 2 * retrace.Boxes() < pole.Boxes()) {
            return;
        }
        const std::int64_t half = (pole.Boxes() + 1) / 2;
        Add(pole.rising ? SignalKind::HighPole : SignalKind::LowPole, index,
            retrace.BoxAfter(half - 1));
    }

    void CheckLineBreak(int index) {
        if (found_.lines.empty()) {
            return;
        }
        TrendLine& line = found_.lines.back();
        const BoxColumn column = At(index);
        // Only a column moving against the line can reach it.
        if (column.rising == line.bullish) {
            return;
        }
        const std::int64_t lineBox = line.BoxAt(index + 1);
        const bool broken = line.bullish ? column.low <= lineBox : column.high >= lineBox;
        if (!broken) {
            return;
        }
        line.broken = true;
        line.lastColumn = index + 1;
        // A column of one box after a one-box reversal can start beyond the line already: the
        // signal is then at its first box.
        const std::int64_t box =
            line.bullish ? std::min(lineBox, column.high) : std::max(lineBox, column.low);
        Add(line.bullish ? SignalKind::SupportBroken : SignalKind::ResistanceBroken, index, box);
        DrawLine(!line.bullish, line.firstColumn - 1, index);
    }

    // Draws a support (bullish) or resistance line from the extreme of the columns first..last
    // (0-based), started where no column of first..last touches it.
    void DrawLine(bool bullish, int first, int last) {
        // Support rests under the lowest o, resistance over the highest x: in reach terms both
        // are the extreme of the columns moving against the line.
        int extreme = -1;
        for (int index = first; index <= last; ++index) {
            if (At(index).rising != bullish &&
                (extreme < 0 || At(index).Reach() >= At(extreme).Reach())) {
                extreme = index;
            }
        }
        // Two-mark columns can leave a buy with no o column before it (or a sell with no x):
        // then there is nothing for a line to rest on yet.
        if (extreme < 0) {
            return;
        }
        // The column against the line that stands farthest out beyond a 45-degree line through
        // the extreme.
        int start = extreme;
        for (int index = extreme; index <= last; ++index) {
            if (At(index).rising == At(extreme).rising &&
                At(index).Reach() + index > At(start).Reach() + start) {
                start = index;
            }
        }
        const std::int64_t box = bullish ? At(start).low - 1 : At(start).high + 1;
        found_.lines.push_back({.firstColumn = static_cast<unsigned>(start + 1),
                                .bullish = bullish,
                                .lastColumn = static_cast<unsigned>(last + 1),
                                .firstBox = box});
    }

    // A column in whole boxes and the nearest earlier column of its mark, or -1.
    struct Recent {
        BoxColumn boxes;
        int previousOfMark = -1;
    };
    // Enough for a horizontal count and the few columns a breakout or a pole looks back on; a
    // copy of every column would cost a chart a third as much again as its report.
    static constexpr std::size_t kRecentColumns = 1024;
    static_assert(kRecentColumns > kWallSearchColumns + 1);

    const ColumnReport* report_ = nullptr;
    // Column i in slot i % kRecentColumns; the last kRecentColumns - 1 columns taken are there,
    // so that going back over the last column leaves those before it in place.
    std::array<Recent, kRecentColumns> recent_{};
    int count_ = 0; // columns taken
    int lastRising_ = -1;
    int lastFalling_ = -1;
    std::int64_t countMultiplier_ = 1;
    ChartSignals found_;
    int resumeAt_ = 0;
    Saved saved_;
};

GrowingSignals::GrowingSignals()
    : finder_(std::make_unique<Finder>()) {}

GrowingSignals::~GrowingSignals() = default;

const ChartSignals& GrowingSignals::Update(const ColumnReport& report) {
    try {
        return finder_->Update(report);
    } catch (...) {
        finder_ = std::make_unique<Finder>();
        throw;
    }
}

const ChartSignals& GrowingSignals::Found() const {
    return finder_->Found();
}

ChartSignals GrowingSignals::Take() && {
    return finder_->Take();
}

std::string_view SignalName(SignalKind kind) {
    return kSignalTexts[static_cast<std::size_t>(kind)].name;
}

std::string_view SignalShortName(SignalKind kind) {
    return kSignalTexts[static_cast<std::size_t>(kind)].shortName;
}

bool IsBuy(SignalKind kind) {
    return kind == SignalKind::DoubleTopBuy || kind == SignalKind::TripleTopBuy ||
           kind == SignalKind::QuadrupleTopBuy || kind == SignalKind::BullishCatapult;
}

bool IsSell(SignalKind kind) {
    return kind == SignalKind::DoubleBottomSell || kind == SignalKind::TripleBottomSell ||
           kind == SignalKind::QuadrupleBottomSell || kind == SignalKind::BearishCatapult;
}

ChartSignals FindSignals(const ColumnReport& report) {
    GrowingSignals search;
    search.Update(report);
    return std::move(search).Take();
}

int SignalLine(const ColumnReport& report, const Signal& signal) {
    const ReportColumn& column = report.columns[static_cast<std::size_t>(signal.column - 1)];
    return report.BoxLine(column, BoxColumnOf(report, column).IndexOf(signal.box));
}

} // namespace vorlix::analysis
