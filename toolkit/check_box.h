#pragma once

#include "toolkit/component.h"
#include "toolkit/events.h"

#include <string>

namespace vorlix {

// A check box; OnClick runs on every change of its state, by the user or by the program.
class TCheckBox : public TControl {
public:
    using TControl::TControl;

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) {
        if (caption != caption_) {
            caption_ = std::move(caption);
            Notify(TChange::Caption);
        }
    }

    bool Checked() const { return checked_; }
    void SetChecked(bool checked) {
        if (checked == checked_) {
            return;
        }
        checked_ = checked;
        Notify(TChange::Checked);
        if (OnClick) {
            OnClick(*this);
        }
    }

    TNotifyEvent OnClick;

private:
    std::string caption_;
    bool checked_ = false;
};

} // namespace vorlix
