#pragma once

#include "runtime/errors.h"
#include "toolkit/component.h"

#include <string>
#include <vector>

namespace vorlix {

struct TStatusPanel {
    std::string Text;
    int Width = 50;
};

// A status bar docked to the bottom of its form. Panels sit left to right at their widths;
// the last one reaches to the right edge.
class TStatusBar : public TControl {
public:
    using TControl::TControl;

    int PanelCount() const { return static_cast<int>(panels_.size()); }
    void AddPanel(std::string text, int width) {
        panels_.push_back({std::move(text), width});
        Notify(TChange::Panels);
    }
    const TStatusPanel& Panel(int index) const { return panels_.at(CheckedIndex(index)); }
    void SetPanelText(int index, std::string text) {
        panels_.at(CheckedIndex(index)).Text = std::move(text);
        Notify(TChange::PanelText, index);
    }

private:
    std::size_t CheckedIndex(int index) const {
        if (index < 0 || index >= PanelCount()) {
            throw EListError::IndexOutOfBounds(index);
        }
        return static_cast<std::size_t>(index);
    }

    std::vector<TStatusPanel> panels_;
};

} // namespace vorlix
