#pragma once

#include <string>

#include "app/play/InputRecording.h"

namespace vellomar::app {

// Where the recording of a failed soak game goes in `directory`: named by its mode, its
// level (or fixture), board and seed (docs/replay-format.md).
std::string failedGamePath(const Recording& recording, const std::string& directory);

// Writes the recording of a failed soak game into `directory` (made when missing) and
// answers how a fault line names it: " (replay: PATH)", or " (no replay: WHY)" when it
// cannot be written; "" with no directory. `written` tells whether a file was written.
std::string saveFailedGame(const Recording& recording, const std::string& directory, bool* written);

}  // namespace vellomar::app
