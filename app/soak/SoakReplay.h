#pragma once

#include <cstdio>

#include "app/play/InputRecording.h"

namespace vellomar::app {

// Plays the recording of a soak game (mode "soak" or "impatient") back without a window:
// the game set up as the soak set it up, its inputs and actions fed in at their frames to
// the end frame. Prints how the game stood there and, for a failed game, whether the same
// failure is there again; for a game whose worker crashed, that it reached the frame of the
// crash (the replay crashes there itself when the fault does not depend on what the worker
// did before). Answers the exit code: 0 the same end (and the same failure, or the point of
// the crash reached), 1 another end or a game that cannot start.
int replaySoakGame(const Recording& recording, std::FILE* out);

}  // namespace vellomar::app
