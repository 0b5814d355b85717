#pragma once

#include "toolkit/application.h"

namespace vorlix {

// Shows the busy cursor over the program's windows while it lives: for a step that keeps the
// event loop waiting long enough for the user to wonder whether anything happens, such as
// loading a big file. Ends also when an error ends the step.
class TBusyCursor {
public:
    explicit TBusyCursor(TApplication& application)
        : application_(application) {
        if (application_.BusyCursorHook) {
            application_.BusyCursorHook(true);
        }
    }
    ~TBusyCursor() {
        if (application_.BusyCursorHook) {
            application_.BusyCursorHook(false);
        }
    }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;

private:
    TApplication& application_;
};

} // namespace vorlix
