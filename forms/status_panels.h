#pragma once

#include <array>
#include <cstddef>

namespace vorlix {

// The panels of the main window's status bar, left to right.
enum class StatusPanel { Column, Price, Min, Max, ColumnCount, RowCount };

// A panel reads its caption followed by its value; with no value yet, the caption alone.
struct StatusPanelLayout {
    StatusPanel panel;
    const char* caption;
    int width; // kRestOfTheBar: what the panels before it leave of the bar
};

inline constexpr int kRestOfTheBar = -1;

inline constexpr std::array<StatusPanelLayout, 6> kStatusPanels{{
    {StatusPanel::Column, "столбец: ", 100},
    {StatusPanel::Price, "цена: ", 100},
    {StatusPanel::Min, "мин: ", 100},
    {StatusPanel::Max, "макс: ", 100},
    {StatusPanel::ColumnCount, "Столбцов: ", 100},
    {StatusPanel::RowCount, "Строк: ", kRestOfTheBar},
}};

constexpr int StatusPanelIndex(StatusPanel panel) {
    return static_cast<int>(panel);
}

constexpr const StatusPanelLayout& StatusPanelOf(StatusPanel panel) {
    return kStatusPanels[static_cast<std::size_t>(panel)];
}

// The panel's width in a bar barWidth wide.
constexpr int StatusPanelWidth(StatusPanel panel, int barWidth) {
    const StatusPanelLayout& layout = StatusPanelOf(panel);
    if (layout.width != kRestOfTheBar) {
        return layout.width;
    }
    int rest = barWidth;
    for (int before = 0; before < StatusPanelIndex(panel); ++before) {
        rest -= kStatusPanels[static_cast<std::size_t>(before)].width;
    }
    return rest;
}

constexpr bool StatusPanelsInOrder() {
    for (std::size_t index = 0; index < kStatusPanels.size(); ++index) {
        if (StatusPanelIndex(kStatusPanels[index].panel) != static_cast<int>(index)) {
            return false;
        }
    }
    return true;
}
static_assert(StatusPanelsInOrder(), "each panel stands at its own index");

} // namespace vorlix
