/*
 * Holds a text for a form and notifies the peer only when a new caption differs from the stored
 * one.
 */
#pragma once

#include "toolkit/component.h"

#include <string>

namespace vorlix {

class TLabel : public TControl {
public:
    using TControl::TControl;

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) {
        if (caption != caption_) {
            caption_ = std::move(caption);
            Notify(TChange::Caption);
        }
    }

private:
    std::string caption_;
};

} // namespace vorlix
