#pragma once

#include "toolkit/form.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vorlix {

class TOpenDialog;

// The application object: creates the forms in order (the first becomes the main form), runs
// the event loop through the window system, and owns the default error handler and the hooks
// for everything that needs a person: message boxes and the file-open dialog.
class TApplication {
public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    template <class FormClass> FormClass& CreateForm() {
        auto form = std::make_unique<FormClass>(*this);
        FormClass& created = *form;
        forms_.push_back(std::move(form));
        if (mainForm_ == nullptr) {
            mainForm_ = &created;
        }
        if (OnFormCreated) {
            OnFormCreated(created);
        }
        return created;
    }

    TForm* MainForm() const { return mainForm_; }
    template <class FormClass> FormClass* FindForm() const {
        for (const auto& form : forms_) {
            if (auto* found = dynamic_cast<FormClass*>(form.get())) {
                return found;
            }
        }
        return nullptr;
    }

    // Runs the event loop until the main form closes (returns at once with no window system).
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }

    // Shows a message in a modal box with an OK button.
    void ShowMessage(const std::string& message);
    // The title of message boxes: Title when set, else the program's name.
    std::string MessageTitle() const { return Title.empty() ? "Vorlix" : Title; }
    // The default error handler: shows the error's message; the caller's loop goes on.
    void HandleException(const std::exception& error);
    // Runs a handler the way the event loop does: an error it raises goes to HandleException.
    void Guard(const std::function<void()>& handler);

    // The application's title; none is set at start.
    std::string Title;

    // Hooks a window system, a test or a tool installs.
    std::function<void(TForm&)> OnFormCreated;
    std::function<void(const std::string&)> ShowMessageHook;
    std::function<void(const std::string&)> ShowErrorHook;
    std::function<bool(TOpenDialog&)> OpenDialogHook;
    // true: show the busy cursor until called with false (see TBusyCursor).
    std::function<void(bool)> BusyCursorHook;
    std::function<void()> RunHook;
    std::function<void()> TerminateHook;

private:
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
};

} // namespace vorlix
