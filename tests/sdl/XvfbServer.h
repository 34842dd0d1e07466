#pragma once

#include <sys/types.h>
#include <string>

namespace vellomar::testing {

// A private X server for window tests. Xvfb chooses a free display number itself and
// reports it through a pipe once it accepts clients (-displayfd), so the tests neither guess
// numbers nor poll for sockets. The server is stopped when the object goes away.
class XvfbServer {
public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // True when Xvfb is installed at all; the window tests skip without it.
    static bool available();

    bool running() const { return !display_.empty(); }
    // ":N", ready for DISPLAY.
    const std::string& display() const { return display_; }
    const std::string& error() const { return error_; }

private:
    pid_t pid_ = -1;
    std::string display_;
    std::string error_;
};

}  // namespace vellomar::testing
