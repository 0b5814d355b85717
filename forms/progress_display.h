#pragma once

#include <string>

namespace vorlix {

class TForm;

// What a long computation drives to show how far it has come. It stands in the place of the
// window that runs the computation from Begin to End.
class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;
    virtual void Begin(TForm& window, const std::string& message) = 0;
    virtual void SetPosition(int position) = 0;
    // Puts the window back and the display away, reset.
    virtual void End(TForm& window) = 0;
};

} // namespace vorlix
