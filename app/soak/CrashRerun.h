#pragma once

#include <optional>
#include <string>

#include "app/play/InputRecording.h"
#include "app/workers/WorkerPool.h"

namespace vellomar::app {

// What a game whose worker died leaves when it is played once more in a fresh worker that
// streams its recording as it plays (SoakGame::streamRecordings).
struct CrashRerun {
    std::string stream;
    // The re-run died too (in the game, or before it: then the stream has no recording),
    // and how.
    bool died = false;
    std::string how;
    // Why the re-run could not be started ("" when it ran).
    std::string error;
};

// Runs `work` in a worker of its own and keeps all it writes until it ends.
CrashRerun rerunInWorker(const WorkerPool::Work& work);

// The recording a re-run streamed: its lines as they came, to the last whole one (the one a
// death cut short is dropped), ended at the last frame the stream reached, failed as
// `failure` ("crash" or "crash-unrepeated"). Nothing, with the reason in `error`, when the
// stream does not make a sound recording of a soak game: cut before its first frame, a frame
// going back, a line a recording does not stream, or one its reader refuses.
std::optional<Recording> streamedRecording(const std::string& stream, const std::string& failure,
                                           std::string* error);

}  // namespace vellomar::app
