#pragma once

#include "toolkit/component.h"
#include "toolkit/events.h"

#include <string>

namespace vorlix {

// A single-line edit field. The peer reports the user's typing through KeyPress, which lets
// OnKeyPress replace or discard the character before the field takes it.
class TEdit : public TControl {
public:
    using TControl::TControl;

    const std::string& Text() const { return text_; }
    void SetText(std::string text) {
        if (text != text_) {
            text_ = std::move(text);
            Notify(TChange::Caption);
        }
    }

    // Runs OnKeyPress; returns the character the field should take, or '\0' when discarded.
    char KeyPress(char key) {
        if (OnKeyPress) {
            OnKeyPress(*this, key);
        }
        return key;
    }

    TKeyPressEvent OnKeyPress;

private:
    std::string text_;
};

} // namespace vorlix
