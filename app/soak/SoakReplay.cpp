#include "app/soak/SoakReplay.h"

#include <memory>
#include <string>

#include "app/play/BoardText.h"
#include "app/soak/FixtureLevels.h"
#include "app/soak/SoakGame.h"
#include "engine/backends/headless/HeadlessApp.h"
#include "engine/core/Director.h"
#include "game/board/Board.h"
#include "game/board/Level.h"
#include "game/board/LevelManager.h"

namespace vellomar::app {
namespace {

// The level the soak played, as it made it; an error text when there is none.
std::unique_ptr<Level> soakLevel(const Recording& recording, std::string* error) {
    if (!recording.fixture.empty()) {
        const FixtureLevel* fixture = findFixtureLevel(recording.fixture);
        if (!fixture) {
            *error = "there is no fixture level \"" + recording.fixture + "\"";
            return nullptr;
        }
        return fixtureLevel(fixture->json);
    }
    LevelManager* levels = LevelManager::getInstance();
    if (!levels->levelsParsed() && !levels->load()) {
        *error = "the level catalogue cannot be read: " + levels->loadError();
        return nullptr;
    }
    if (recording.level > levels->getLevelCount()) {
        *error = "there is no level " + std::to_string(recording.level) + " (the catalogue has " +
                 std::to_string(levels->getLevelCount()) + ")";
        return nullptr;
    }
    return levels->getLevel(recording.level - 1);
}

// Whether the recorded failure is there at the end of the replay, in words ("" when not).
// The soak calls a board stuck that was not calm for kCalmFrames frames in a row when its
// time ran out.
std::string sameFailure(const Recording& recording, SoakGame& game) {
    if (recording.failure == "stuck" && !game.calm()) {
        return "stuck (" + game.unrest() + ")";
    }
    if (recording.failure == "invalid" && game.atRest()) {
        return game.board().validateAtRest();
    }
    if (recording.failure == "missed-win" && game.winMissing()) {
        return "the targets are met but no win was reported";
    }
    return {};
}

std::string gameName(const Recording& recording) {
    return (recording.fixture.empty() ? "level " + std::to_string(recording.level)
                                      : recording.fixture) +
           ", board " + std::to_string(recording.boardIndex) + ", seed " +
           std::to_string(recording.seed);
}

// A crash is not a state of the board to look for: the replay got past the frame where the
// worker died (or it would not be here), so it says so; under a debugger or a sanitizer the
// same replay stops in the fault instead.
void reportCrashPoint(const Recording& recording, std::FILE* out) {
    if (recording.failure == "crash") {
        std::fprintf(out,
                     "replay: reached frame %llu, where the soak's worker crashed; this process "
                     "did not crash there\n",
                     static_cast<unsigned long long>(recording.endFrame));
    } else {
        std::fprintf(out,
                     "replay: reached the end of the game at frame %llu; its soak worker crashed "
                     "in this game once, but not when the game was played again\n",
                     static_cast<unsigned long long>(recording.endFrame));
    }
}

}  // namespace

int replaySoakGame(const Recording& recording, std::FILE* out) {
    std::string error;
    std::unique_ptr<Level> level = soakLevel(recording, &error);
    if (!level) {
        std::fprintf(stderr, "vellomar: %s\n",
                     error.empty() ? "the level does not load" : error.c_str());
        return 1;
    }
    SoakGame game;
    error = game.start(std::move(level), recording.boardIndex, recording.seed,
                       recording.endlessMoves, false);
    if (!error.empty()) {
        std::fprintf(stderr, "vellomar: %s: %s\n", gameName(recording).c_str(), error.c_str());
        return 1;
    }
    {
        // Calm frames count from the last input, as the soak counted them.
        InputReplayer replayer(
            recording, [&game](const Recording::Action& a) { game.act(a); },
            [&game] { game.unsettle(); });
        while (!replayer.done()) {
            game.step();
        }
    }
    const Board& board = game.board();
    const std::string text = boardText(board);
    std::fprintf(out, "replay: %s game of %s, %zu inputs, frame %llu: score %d, moves left %d\n%s",
                 recording.mode.c_str(), gameName(recording).c_str(), recording.inputs.size(),
                 static_cast<unsigned long long>(game.app().director().getTotalFrames()),
                 board.level->score, board.level->movesLeft, text.c_str());
    if (recording.failure == "crash" || recording.failure == "crash-unrepeated") {
        reportCrashPoint(recording, out);
        return 0;
    }
    int code = 0;
    const std::string differ =
        endDifferences(recording, board.level->score, board.level->movesLeft, text);
    if (!differ.empty()) {
        std::fprintf(out, "replay: the end differs from the recording:%s\n", differ.c_str());
        code = 1;
    } else if (recording.score) {
        std::fprintf(out, "replay: the same end as the recording\n");
    }
    if (!recording.failure.empty()) {
        const std::string again = sameFailure(recording, game);
        if (again.empty()) {
            std::fprintf(out,
                         "replay: the recorded failure (%s) is not there (the board was at rest "
                         "for the last %d frames)\n",
                         recording.failure.c_str(), game.calmFrames());
            code = 1;
        } else {
            std::fprintf(out, "replay: the same failure: %s\n", again.c_str());
        }
    }
    return code;
}

}  // namespace vellomar::app
