#pragma once

#include <string>
#include <sys/types.h>

namespace vorlix::testing {

// An X server of the test's own (Xvfb) on a free display, with a window manager (openbox), so
// that windows get real frames. Both end with this object.
class FramedDisplay {
public:
    FramedDisplay();
    ~FramedDisplay();
    FramedDisplay(const FramedDisplay&) = delete;
    FramedDisplay& operator=(const FramedDisplay&) = delete;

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
