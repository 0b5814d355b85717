#pragma once

#include <string>
#include <sys/types.h>

namespace vorlix::testing {

enum class WindowManager {
    None,    // windows as a bare X server has them: no frames, the focus only where asked for
    Openbox, // real frames, and the focus moved as users know it
};

// An X server of the test's own (Xvfb) on a free display, with the window manager asked for.
// Both end with this object.
class OwnDisplay {
public:
    explicit OwnDisplay(WindowManager manager);
    ~OwnDisplay();
    OwnDisplay(const OwnDisplay&) = delete;
    OwnDisplay& operator=(const OwnDisplay&) = delete;

    // ":N" once the server runs, else empty and Error() says why.
    const std::string& Name() const { return name_; }
    const std::string& Error() const { return error_; }

private:
    void StartServer();
    void StartWindowManager();

    pid_t server_ = -1;
    pid_t manager_ = -1;
    std::string name_;
    std::string error_;
};

} // namespace vorlix::testing
