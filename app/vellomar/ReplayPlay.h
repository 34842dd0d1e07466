#pragma once

#include <cstdio>

#include "app/play/InputRecording.h"

namespace vellomar::app {

// Plays a recording back without a window, frame by frame from the same start, and prints
// how the game ended. When the recording knows its end (score, moves left, board), the
// replay must reach the same one. Answers the exit code: 0 the same end, 1 a different
// one or a game that cannot start.
int replayHeadless(const Recording& recording, std::FILE* out);

}  // namespace vellomar::app
