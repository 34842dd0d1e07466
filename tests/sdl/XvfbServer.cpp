#include "XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace vellomar::testing {

namespace {

constexpr const char* kXvfb = "Xvfb";
// A bound on the server's start-up; it normally answers within a fraction of a second.
constexpr int kStartTimeoutMs = 20000;

std::string findOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::filesystem::path candidate =
            std::filesystem::path(dirs.substr(start, end - start)) / program;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
        start = end + 1;
    }
    return {};
}

// Reads the display number Xvfb writes when it is ready, or nothing on timeout or exit.
std::string readDisplay(int fd) {
    std::string text;
    for (;;) {
        pollfd waiting{fd, POLLIN, 0};
        const int ready = poll(&waiting, 1, kStartTimeoutMs);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return {};
        }
        char buffer[32];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) {
            return {};
        }
        text.append(buffer, static_cast<std::size_t>(n));
        if (const std::size_t newline = text.find('\n'); newline != std::string::npos) {
            return ":" + text.substr(0, newline);
        }
    }
}

}  // namespace

bool XvfbServer::available() {
    return !findOnPath(kXvfb).empty();
}

XvfbServer::XvfbServer() {
    const std::string program = findOnPath(kXvfb);
    if (program.empty()) {
        error_ = "Xvfb is not installed";
        return;
    }
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        error_ = std::string("pipe: ") + std::strerror(errno);
        return;
    }
    const pid_t parent = getpid();
    const char* argv[] = {program.c_str(), "-displayfd", "3",   "-screen", "0",
                          "1024x1024x24",  "-nolisten",  "tcp", nullptr};
    pid_ = fork();
    if (pid_ == 0) {
        // The server dies with the test process, even when a test crashes, so no stray
        // servers pile up. Only async-signal-safe calls until exec.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) {
            _exit(127);
        }
        // The pipe becomes fd 3 without close-on-exec; the server's output is thrown
        // away so it does not mix with the test log.
        if (fds[1] == 3) {
            fcntl(3, F_SETFD, 0);
        } else {
            dup2(fds[1], 3);
        }
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execv(program.c_str(), const_cast<char**>(argv));
        _exit(127);
    }
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        error_ = std::string("cannot start Xvfb: ") + std::strerror(errno);
        return;
    }
    display_ = readDisplay(fds[0]);
    close(fds[0]);
    if (display_.empty()) {
        error_ = "Xvfb did not report a display";
    }
}

XvfbServer::~XvfbServer() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

}  // namespace vellomar::testing
