/*
 * Aborts the process before a chosen frame of the game whose seed matches; arm() must run at each
 * game's start, as it also clears the previous game's setting.
 */
#include "app/soak/CrashSwitch.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

void CrashSwitch::arm([[maybe_unused]] std::uint32_t seed) {
    frame_.reset();
    onceFile_.clear();
#ifdef VELLOMAR_CRASH_SWITCH
    const char* value = std::getenv("VELLOMAR_SOAK_CRASH");
    if (!value) {
        return;
    }
    std::istringstream words(value);
    std::uint64_t crashSeed = 0;
    std::uint64_t frame = 0;
    words >> crashSeed >> frame;
    if (!words.fail() && crashSeed == seed) {
        frame_ = frame;
        words >> onceFile_;
    }
#endif
}

void CrashSwitch::beforeStep(std::uint64_t frame) const {
    if (!frame_ || frame != *frame_) {
        return;
    }
    if (!onceFile_.empty()) {
        if (std::filesystem::exists(onceFile_)) {
            return;
        }
        // The temporary stream closes at the end of this statement, so the marker is written
        // before abort(), which runs no destructors.
        std::ofstream(onceFile_) << "crashed\n";
    }
    std::fprintf(stderr, "crash switch: aborting before frame %llu\n",
                 static_cast<unsigned long long>(frame));
    std::abort();
}
