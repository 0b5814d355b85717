#pragma once

#include "toolkit/component.h"

#include <algorithm>

namespace vorlix {

// A horizontal bar on the scale Min..Max. Positions outside the scale are kept as they are
// and shown clamped: above Max a full bar, below Min an empty one.
class TProgressBar : public TControl {
public:
    using TControl::TControl;

    int Min() const { return 0; }
    int Max() const { return 100; }
    int Position() const { return position_; }
    int ShownPosition() const { return std::clamp(position_, Min(), Max()); }
    void SetPosition(int position) {
        if (position != position_) {
            position_ = position;
            Notify(TChange::Position);
        }
    }

private:
    int position_ = 0;
};

} // namespace vorlix
