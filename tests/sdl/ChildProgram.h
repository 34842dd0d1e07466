#pragma once

#include <string>
#include <vector>

namespace vellomar::testing {

// Runs `program` with `args` on the X display `display` and waits for it; answers its exit
// code, or -1 when it could not start or did not exit normally. The child gets the test's
// environment with dummy audio and without the sanitizer's leak check: the X and OpenGL
// libraries it unloads at exit would be reported as leaks.
int runOnDisplay(const std::string& program, const std::string& display,
                 const std::vector<std::string>& args);

}  // namespace vellomar::testing
