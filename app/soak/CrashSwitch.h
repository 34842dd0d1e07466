#pragma once

#include <cstdint>
#include <optional>
#include <string>

// A crash on purpose, for the tests of what the soak does when a worker dies: only a build
// with the suites (VELLOMAR_CRASH_SWITCH) honours it, a release build never reads it.
//
// VELLOMAR_SOAK_CRASH="SEED FRAME" makes the soak game of seed SEED abort its process in
// the step that reaches frame FRAME, wherever the game is played (the soak, its re-run,
// `vellomar --replay`). "SEED FRAME ONCE-FILE" aborts only while ONCE-FILE does not exist,
// and makes it first: a fault that depends on what the process met before, which the next
// play of the game does not meet.
class CrashSwitch {
public:
    // Reads the switch for the game of `seed` that is starting.
    void arm(std::uint32_t seed);
    // Called before the step that reaches frame `frame`.
    void beforeStep(std::uint64_t frame) const;

private:
    std::optional<std::uint64_t> frame_;
    std::string onceFile_;
};
