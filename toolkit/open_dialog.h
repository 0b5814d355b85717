#pragma once

#include "toolkit/component.h"

#include <string>

namespace vorlix {

class TApplication;

// The file-open dialog. Execute asks the application's file-chooser hook, so a window system,
// a test or a tool can answer it. Filter is "description|pattern".
class TOpenDialog : public TComponent {
public:
    TOpenDialog(TApplication& application, std::string name)
        : TComponent(std::move(name))
        , application_(application) {}

    std::string Filter;
    // The chosen path after a successful Execute; the dialog starts from it next time.
    std::string FileName;

    // True when the user chose a file, false when the dialog was cancelled.
    bool Execute();

private:
    TApplication& application_;
};

} // namespace vorlix
