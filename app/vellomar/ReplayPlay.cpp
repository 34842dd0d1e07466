/*
 * Replays a recording without a window and compares the end it reaches with the recorded one.
 * Recordings of soak games are handed to replaySoakGame; the others run through the same
 * SandboxApp as the window, stepped until the replayer has no more input.
 */
#include "app/vellomar/ReplayPlay.h"

#include <string>

#include "app/play/BoardText.h"
#include "app/soak/SoakReplay.h"
#include "app/vellomar/SandboxApp.h"
#include "app/vellomar/SandboxLayer.h"
#include "engine/backends/headless/HeadlessApp.h"
#include "engine/core/Director.h"
#include "game/board/Board.h"
#include "game/board/Level.h"
#include "game/candies/SpawnManager.h"

namespace vellomar::app {
namespace {

// Level and seed come from the recording; the other options keep their defaults, so no autoplay
// interferes with the recorded inputs.
ProgramOptions optionsFor(const Recording& recording) {
    ProgramOptions options;
    options.level = recording.level;
    options.seed = recording.seed;
    options.headless = true;
    return options;
}

}  // namespace

int replayHeadless(const Recording& recording, std::FILE* out) {
    if (recording.soakGame()) {
        return replaySoakGame(recording, out);
    }
    int code = 0;
    {
        // The inner scope destroys the replayer, the game and the app, in that order, before the
        // SpawnManager below goes.
        engine::HeadlessApp app;
        SandboxApp game(optionsFor(recording));
        // Made before the launch, so it is in place when the first frame is stepped.
        InputReplayer replayer(recording);
        if (!app.launch(game) || game.sandbox() == nullptr) {
            std::fprintf(stderr, "vellomar: %s\n", game.failure().c_str());
            code = 1;
        } else {
            while (!replayer.done()) {
                app.step();
            }
            const Board& board = *game.sandbox()->board();
            const std::int32_t score = board.level->score;
            const std::int32_t movesLeft = board.level->movesLeft;
            const std::string text = boardText(board);
            std::fprintf(out,
                         "replay: level %d, seed %u, %zu inputs, frame %llu: score %d, "
                         "moves left %d\n%s",
                         recording.level, recording.seed, recording.inputs.size(),
                         static_cast<unsigned long long>(app.director().getTotalFrames()), score,
                         movesLeft, text.c_str());
            // Compares the very values printed above, which were read before the clean-up further
            // down moves the app on.
            const std::string differ = endDifferences(recording, score, movesLeft, text);
            if (!differ.empty()) {
                std::fprintf(out, "replay: the end differs from the recording:%s\n",
                             differ.c_str());
                code = 1;
            } else if (recording.score) {
                std::fprintf(out, "replay: the same end as the recording\n");
            }
            // Comes after the verdict, so whatever happens during the extra advance cannot change
            // the result.
            game.sandbox()->board()->stopPlay();
            app.advance(3.0f);
        }
    }
    SpawnManager::destroyInstance();
    return code;
}

}  // namespace vellomar::app
