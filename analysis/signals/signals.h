#pragma once

#include "analysis/columns/column_report.h"
#include "runtime/chunked_vector.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>

namespace vorlix::analysis {

// What a point-and-figure reader looks for in a chart; docs/signals.md gives the rules.
enum class SignalKind : std::uint8_t {
    DoubleTopBuy,
    DoubleBottomSell,
    TripleTopBuy,
    TripleBottomSell,
    QuadrupleTopBuy,
    QuadrupleBottomSell,
    BullishCatapult,
    BearishCatapult,
    HighPole,
    LowPole,
    SupportBroken,
    ResistanceBroken,
};

// "double-top-buy", "bullish-catapult", ...
std::string_view SignalName(SignalKind kind);
// The short form drawn on the picture: "DT", "TB", "BC", "HP", "SB", ...
std::string_view SignalShortName(SignalKind kind);
bool IsBuy(SignalKind kind);
bool IsSell(SignalKind kind);

// A level number or none, read as a std::optional but in 8 bytes instead of 16: a chart can hold
// a signal every column or so. The lowest int64 stands for none; no level count comes near it.
class OptionalLevel {
public:
    constexpr OptionalLevel() = default;
    constexpr OptionalLevel(std::nullopt_t) {}
    constexpr OptionalLevel(std::int64_t level)
        : level_(level) {}
    constexpr OptionalLevel(std::optional<std::int64_t> level)
        : level_(level.value_or(kNone)) {}

    constexpr bool has_value() const { return level_ != kNone; }
    constexpr explicit operator bool() const { return has_value(); }
    constexpr std::int64_t operator*() const { return level_; }
    constexpr std::int64_t value_or(std::int64_t otherwise) const {
        return has_value() ? level_ : otherwise;
    }
    constexpr operator std::optional<std::int64_t>() const {
        return has_value() ? std::optional(level_) : std::nullopt;
    }

    // Compared as a std::optional is, spelled out so that std::optional's own comparison, which
    // would take none as unequal to none, is not chosen.
    friend constexpr bool operator==(OptionalLevel a, std::optional<std::int64_t> b) {
        return a.level_ == OptionalLevel(b).level_;
    }
    friend constexpr bool operator==(OptionalLevel a, std::int64_t b) {
        return a.has_value() && a.level_ == b;
    }

private:
    static constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::min();
    std::int64_t level_ = kNone;
};

// Levels are level numbers (ColumnReport::TopLevel): steps along the textbook methods' grid, or
// for the window's method a level divided by the box size, rounded to the nearest whole box, so
// equal tops compare equal whatever rounding their prices went through.
// A chart can hold close to a signal a column, so the line of a signal is not kept but found
// again from the report (SignalLine).
struct Signal {
    SignalKind kind = SignalKind::DoubleTopBuy;
    int column = 0;          // 1-based
    std::int64_t box = 0;    // the box where it happened
    OptionalLevel objective; // vertical count, buy and sell signals only
    // Horizontal count, buy and sell signals with a wall within kWallSearchColumns columns.
    OptionalLevel horizontal;
};

// A 45-degree line: one box up (support) or down (resistance) per column, through whole boxes.
// A chart can draw a line every column or so, so each flag takes the bit a column number, never
// negative, leaves free (16 bytes, not 24).
struct TrendLine {
    unsigned firstColumn : 31 = 0; // 1-based column it starts in
    bool bullish : 1 = true;
    unsigned lastColumn : 31 = 0; // the column that broke it, or the last column while it holds
    bool broken : 1 = false;
    std::int64_t firstBox = 0;

    std::int64_t BoxAt(int column) const {
        const std::int64_t steps = column - static_cast<int>(firstColumn);
        return bullish ? firstBox + steps : firstBox - steps;
    }
};

static_assert(sizeof(TrendLine) == 16);

// How far left a horizontal count looks for its wall.
inline constexpr int kWallSearchColumns = 100;

enum class Trend { None, Up, Down };

struct ChartSignals {
    // In the order they happened; in chunks, as a chart can hold close to a signal a column.
    ChunkedVector<Signal> signals;
    ChunkedVector<TrendLine> lines; // in the order they were drawn; only the last can hold
    Trend trend = Trend::None;      // the line in force at the end
};

// Raises EConvertError when a level lies too far from zero to be counted in whole boxes.
ChartSignals FindSignals(const ColumnReport& report);

// The 1-based data line of the bar that first filled the box of a signal found in report.
int SignalLine(const ColumnReport& report, const Signal& signal);

// The signals of a chart that grows at its end, as a file followed while bars are appended:
// each update reads on from the last column the update before saw, since a build changes only its
// last column and adds new ones, so it costs what was added, not the whole chart.
class GrowingSignals {
public:
    GrowingSignals();
    GrowingSignals(const GrowingSignals&) = delete;
    GrowingSignals& operator=(const GrowingSignals&) = delete;
    ~GrowingSignals();

    // The signals of report, whose columns before the last one of the update before are as they
    // were then. Raises as FindSignals does; the next update then reads from the first column.
    const ChartSignals& Update(const ColumnReport& report);
    // What the last update found.
    const ChartSignals& Found() const;
    ChartSignals Take() &&;

private:
    class Finder;
    std::unique_ptr<Finder> finder_;
};

} // namespace vorlix::analysis
