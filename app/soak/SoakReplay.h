#pragma once

#include <cstdio>

#include "app/play/InputRecording.h"

namespace vellomar::app {

// Plays the recording of a soak game (mode "soak" or "impatient") back without a window:
// the game set up as the soak set it up, its inputs and actions fed in at their frames to
// the end frame. Prints how the game stood there and, for a failed game, whether the same
// failure is there again. Answers the exit code: 0 the same end (and the same failure),
// 1 another end or a game that cannot start.
int replaySoakGame(const Recording& recording, std::FILE* out);

}  // namespace vellomar::app
