/*
 * Plays one sandbox level on the headless engine and reports it as text. The run launches the app,
 * waits for the board to rest, then makes moves until the limit, the end of the level, a board
 * without swaps or a board that stays restless. The summary collects the outcome along the way;
 * the finishing step completes it, and only then is the recording filled from it and saved. Game
 * objects are used only while the app lives.
 */
#include "app/vellomar/HeadlessPlay.h"

#include <filesystem>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "app/play/BoardText.h"
#include "app/play/CalmFrames.h"
#include "app/play/InputRecording.h"
#include "app/play/SwapFinder.h"
#include "app/vellomar/GameLaunch.h"
#include "app/vellomar/SandboxApp.h"
#include "app/vellomar/SandboxLayer.h"
#include "engine/backends/headless/HeadlessApp.h"
#include "engine/core/Director.h"
#include "game/board/Board.h"
#include "game/board/Level.h"
#include "game/candies/SpawnManager.h"

namespace vellomar::app {

namespace {

// Simulated seconds the start or the end of the level may take (a move: the options' limit).
constexpr float kRestLimit = 60.0f;
// Simulated seconds a board without a move is given to shuffle.
constexpr float kShuffleWait = 20.0f;

}  // namespace

HeadlessPlay::HeadlessPlay(ProgramOptions options) : options_(std::move(options)) {}

// Steps frames until the board is calm or the end text shows, and answers false when the limit
// runs out first. The counter is new on each call, so calm frames from an earlier wait do not
// count.
bool HeadlessPlay::waitForRest(engine::HeadlessApp& app, SandboxLayer& sandbox, float limit) const {
    CalmCounter calm;
    return app.stepUntil(
        [&] {
            if (!sandbox.endText().empty()) {
                return true;
            }
            return calm.note(boardAtRest(*sandbox.board()));
        },
        limit);
}

// Makes one swap and waits for its effects to settle. False ends the caller's loop, either because
// no swap is left, which is a normal stop, or because the board stayed restless, which marks the
// game as stuck.
bool HeadlessPlay::playMove(engine::HeadlessApp& app, SandboxLayer& sandbox, std::uint32_t pick,
                            std::FILE* out) {
    Board& board = *sandbox.board();
    std::vector<Swap> swaps = allowedSwaps(board);
    if (swaps.empty()) {
        // A board without a move shuffles itself once it has been idle for a while.
        std::fprintf(out, "no allowed swap: waiting for the shuffle\n");
        // The predicate refills the captured list, so the swaps found on the last frame are still
        // there after the wait. The list is searched again only on frames that the counter accepts
        // as calm.
        CalmCounter calm;
        app.stepUntil(
            [&] { return calm.note(boardAtRest(board)) && !(swaps = allowedSwaps(board)).empty(); },
            kShuffleWait);
    }
    if (swaps.empty()) {
        summary_.result = "no allowed swap left";
        return false;
    }
    // The reference points into the list, which must stay unchanged until the move has been
    // printed.
    const Swap& swap = swaps[pick % swaps.size()];
    const auto [from, to] = swapDrag(board, swap);
    // A frame passes after the press and another after the drag, so the game sees the phases one
    // by one. The release needs no step of its own, since the wait that follows steps the frames.
    app.touchBegan(from);
    app.step();
    app.touchMoved(to);
    app.step();
    app.touchEnded(to);
    // Counted before the wait, so a move that never settles is still in the total.
    ++summary_.moves;
    const bool rested = waitForRest(app, sandbox, options_.restLimit);
    std::fprintf(out, "move %lld: row %d col %d %s; score %d, moves left %d\n%s",
                 static_cast<long long>(summary_.moves), swap.from.row, swap.from.col,
                 directionName(swap.dir), board.level->score, board.level->movesLeft,
                 boardText(board).c_str());
    if (!rested) {
        summary_.stuck = true;
        summary_.result = "the board did not come to rest after the move";
    }
    return rested;
}

// Completes the summary and prints it. An end text replaces any reason set earlier; the text about
// the move limit is used only when nothing else has explained the stop.
void HeadlessPlay::finish(engine::HeadlessApp& app, SandboxLayer& sandbox, std::FILE* out) {
    const Level& level = *sandbox.board()->level;
    if (level.isEnded() || level.isSuccess()) {
        // The bonus time and the end report follow the last move.
        app.stepUntil([&] { return !sandbox.endText().empty(); }, kRestLimit);
    }
    if (!sandbox.endText().empty()) {
        summary_.result = sandbox.endText();
    } else if (summary_.result.empty()) {
        summary_.result = "stopped after " + std::to_string(options_.moves) + " moves";
    }
    summary_.score = level.score;
    summary_.movesLeft = level.movesLeft;
    summary_.simulatedSeconds = app.director().getElapsedTime();
    std::string targets;
    for (int t = 0; t < level.targetCount; ++t) {
        // A target of kind 4 with 3 left out of 20 reads "3 of 20 of kind 4"; the comma comes
        // before every entry but the first.
        targets += (t ? ", " : "") + std::to_string(level.targetsLeft[t].count) + " of " +
                   std::to_string(level.targets[t].count) + " of kind " +
                   std::to_string(level.targetsLeft[t].id);
    }
    std::fprintf(out,
                 "summary: level %d, seed %u: %s; %lld moves played, score %d, moves left %d, "
                 "targets left %s; %.1f s of play\n",
                 options_.level, chosenSeed(options_), summary_.result.c_str(),
                 static_cast<long long>(summary_.moves), summary_.score, summary_.movesLeft,
                 targets.empty() ? "none" : targets.c_str(), summary_.simulatedSeconds);
}

bool HeadlessPlay::save(const Recording& recording, const std::string& path) const {
    std::string error;
    if (!writeRecording(recording, path, &error)) {
        std::fprintf(stderr, "vellomar: %s\n", error.c_str());
        return false;
    }
    return true;
}

// Only a recording that was really written gets its path into the summary. Problems go to stderr
// and leave the exit code alone, as the caller already reports a stuck game as 1.
void HeadlessPlay::saveFailure(const Recording& recording, std::FILE* out) {
    const std::filesystem::path folder = options_.failureReplayDirectory;
    std::error_code failed;
    // A folder that exists already is not an error here.
    std::filesystem::create_directories(folder, failed);
    if (failed) {
        std::fprintf(stderr, "vellomar: %s: cannot be created: %s\n", folder.c_str(),
                     failed.message().c_str());
        return;
    }
    // Level 3 with seed 17 gives level-3-seed-17.replay, so the same game played again uses the
    // same name.
    const std::string path = (folder / ("level-" + std::to_string(recording.level) + "-seed-" +
                                        std::to_string(recording.seed) + ".replay"))
                                 .string();
    if (save(recording, path)) {
        summary_.failureReplay = path;
        std::fprintf(out, "fault replay: %s\n", path.c_str());
    }
}

int HeadlessPlay::run(std::FILE* out) {
    // Fixed once for the whole run: without this, later calls to chosenSeed could each take
    // another value from the clock, and the game, recording and summary would disagree.
    if (!options_.seed) {
        // The summary names the seed, so the same game can be played again.
        options_.seed = chosenSeed(options_);
    }
    int code = 0;
    {
        // Locals are destroyed in reverse order, so the game and the recorder go before the
        // recording and the app they depend on.
        engine::HeadlessApp app;
        Recording recording;
        recording.level = options_.level;
        recording.seed = *options_.seed;
        // Every game is recorded: a failure is only known at its end.
        std::optional<InputRecorder> recorder(std::in_place, recording);
        SandboxApp game(options_);
        // Launching can succeed without a sandbox, so both are checked before the layer is used.
        if (!app.launch(game) || game.sandbox() == nullptr) {
            std::fprintf(stderr, "vellomar: %s\n", game.failure().c_str());
            code = 1;
        } else {
            SandboxLayer& sandbox = *game.sandbox();
            app.step();
            std::fprintf(out, "level %d, board 1 of %d, seed %u\n%s", options_.level,
                         sandbox.board()->level->boardCount, *options_.seed, boardTextLegend());
            if (!waitForRest(app, sandbox, kRestLimit)) {
                summary_.stuck = true;
                summary_.result = "the board did not come to rest after its start";
            } else {
                std::fprintf(out, "start:\n%s", boardText(*sandbox.board()).c_str());
                // The picks have their own generator, started from the same seed, so drawing a
                // move takes nothing from the game's random numbers.
                std::mt19937 picks(*options_.seed);
                // The move is the last condition, so a number is drawn only when a move is really
                // tried. The body is empty because playMove does the work.
                while (summary_.moves < options_.moves && sandbox.endText().empty() &&
                       !sandbox.board()->level->isEnded() && !sandbox.board()->level->isSuccess() &&
                       playMove(app, sandbox, picks(), out)) {
                }
            }
            // Must come before the recorder is dropped, because it may step more frames, and
            // before the score is copied, because it fills the summary.
            finish(app, sandbox, out);
            code = summary_.stuck ? 1 : 0;
            recorder.reset();  // the end frame is this one
            recording.score = summary_.score;
            recording.movesLeft = summary_.movesLeft;
            recording.board = boardText(*sandbox.board());
            if (!options_.recordPath.empty() && !save(recording, options_.recordPath)) {
                code = 1;
            }
            if (summary_.stuck) {
                saveFailure(recording, out);
            }
            // Effects and labels on show go back to the factory when they end.
            sandbox.board()->stopPlay();
            app.advance(3.0f);
        }
    }
    // Left until the scope has closed, when the game and the app are gone.
    SpawnManager::destroyInstance();
    return code;
}

}  // namespace vellomar::app
