/*
 * Passes the application's requests to the installed hooks. An error caught by Guard goes to
 * HandleException, then to ShowErrorHook or else ShowMessage, which falls back to standard error.
 */
#include "toolkit/application.h"

#include "runtime/errors.h"

#include <iostream>
#include <new>

namespace vorlix {

TApplication::TApplication() = default;

// Forms go in reverse order of creation, as their peers were made.
TApplication::~TApplication() {
    // Popping one by one fixes the order, which a vector's own destructor does not promise.
    while (!forms_.empty()) {
        forms_.pop_back();
    }
}

void TApplication::Run() {
    if (RunHook) {
        RunHook();
    }
}

void TApplication::Terminate() {
    terminated_ = true;
    if (TerminateHook) {
        TerminateHook();
    }
}

void TApplication::ShowMessage(const std::string& message) {
    if (ShowMessageHook) {
        ShowMessageHook(message);
    } else {
        std::cerr << message << '\n';
    }
}

void TApplication::HandleException(const std::exception& error) {
    if (ShowErrorHook) {
        ShowErrorHook(error.what());
    } else {
        ShowMessage(error.what());
    }
}

void TApplication::Guard(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::bad_alloc&) {
        // bad_alloc needs its own handler first, since it is a std::exception too.
        HandleException(EOutOfResources("Out of memory"));
    } catch (const std::exception& error) {
        HandleException(error);
    }
}

} // namespace vorlix
