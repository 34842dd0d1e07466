#include "app/soak/SoakRunner.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <sstream>
#include <utility>

#include "app/play/SwapFinder.h"
#include "app/soak/FailedGameFile.h"
#include "app/soak/FixtureLevels.h"
#include "engine/backends/headless/HeadlessApp.h"
#include "engine/core/Director.h"
#include "game/base/GameState.h"
#include "game/board/Board.h"
#include "game/board/Level.h"
#include "game/board/LevelManager.h"

namespace {

using vellomar::app::CalmCounter;
using vellomar::app::possibleSwaps;
using vellomar::app::Swap;

constexpr float kStartSeconds = 10.0f;
// Simulated seconds a board without a swap is given to shuffle itself into one (it
// shuffles 1 s after coming to rest, and again while it still has none).
constexpr float kShuffleWait = 20.0f;
constexpr float kBonusSecondsPerCell = 1.0f;

}  // namespace

void SoakRunner::Report::add(const Report& other) {
    moves += other.moves;
    stuck += other.stuck;
    invalid += other.invalid;
    games += other.games;
    noMove += other.noMove;
    missedWins += other.missedWins;
    longestMove = std::max(longestMove, other.longestMove);
    doorsOpened += other.doorsOpened;
    replays += other.replays;
    crashed += other.crashed;
    simulatedSeconds += other.simulatedSeconds;
    wallSeconds += other.wallSeconds;
    for (const std::string& f : other.faults) {
        faults.push_back(f);
    }
}

SoakRunner::SoakRunner() : SoakRunner(Options{}) {}

SoakRunner::SoakRunner(Options options) : options_(std::move(options)) {}

SoakRunner::~SoakRunner() = default;

bool SoakRunner::loadCatalogue(std::string* error) {
    LevelManager* levels = LevelManager::getInstance();
    if (!levels->load()) {
        if (error) {
            *error = levels->loadError();
        }
        return false;
    }
    return true;
}

int SoakRunner::levelCount() const {
    return LevelManager::getInstance()->getLevelCount();
}

int SoakRunner::boardCount(int levelIndex) {
    std::unique_ptr<Level> level = LevelManager::getInstance()->getLevel(levelIndex);
    return level ? level->boardCount : 0;
}

bool SoakRunner::startGame(const std::function<std::unique_ptr<Level>()>& makeLevel, unsigned seed,
                           Report& report) {
    std::ostringstream where;
    where << where_.substr(0, where_.find(", board ")) << ", board " << head_.boardIndex
          << ", seed " << seed;
    where_ = where.str();
    if (options_.onGame) {
        options_.onGame(seed);
    }
    // The impatient player plays the level's own moves: its games end won or lost.
    const std::string failed =
        game_.start(makeLevel(), head_.boardIndex, seed, !options_.impatient, options_.draw);
    if (!failed.empty()) {
        fault(report, failed);
        return false;
    }
    head_.seed = seed;
    const bool streamed = options_.stream && options_.streamSeed == seed;
    game_.streamRecordings(streamed ? options_.stream : SoakGame::Stream());
    game_.startRecording(head_);
    doorsSeen_ = 0;
    ++report.games;
    if (!game_.stepUntil([this] { return game_.board().getTurnState() == Board::StatePlay; },
                         kStartSeconds) ||
        !runToRest()) {
        ++report.stuck;
        failGame(report, "stuck", "the board never came to rest after its start");
        return false;
    }
    return true;
}

// The board's own answer, in play.
bool SoakRunner::atRest() const {
    return game_.atRest();
}

bool SoakRunner::runToRest() {
    CalmCounter calm;
    const auto calmed = [&] { return calm.note(atRest()); };
    if (game_.stepUntil(calmed, options_.restLimit)) {
        return true;
    }
    // A won level's bonus time turns the moves left (with endless moves, every plain candy)
    // into bombs and sets them off 0.3 s apart, with their cascades: it gets that time on
    // top of the limit, about a second per cell.
    if (!GameState::_isBonusTime) {
        return false;
    }
    const float bonusLimit =
        kBonusSecondsPerCell * static_cast<float>(game_.board().rows * game_.board().cols);
    return game_.stepUntil(calmed, bonusLimit);
}

void SoakRunner::fault(Report& report, const std::string& what) const {
    if (report.faults.size() < options_.maxFaults) {
        report.faults.push_back(where_ + ", move " + std::to_string(report.moves) + ": " + what);
    }
}

void SoakRunner::failGame(Report& report, const char* failure, const std::string& what) {
    Recording recording = game_.stopRecording();
    recording.failure = failure;
    bool written = false;
    const std::string replay =
        vellomar::app::saveFailedGame(recording, options_.replayDirectory, &written);
    report.replays += written ? 1 : 0;
    fault(report, what + replay);
}

// A board without a swap shuffles itself when the player has been idle for a second, and
// again while it still has none; true once it has come to rest with a swap.
bool SoakRunner::awaitShuffle() {
    CalmCounter calm;
    return game_.stepUntil(
        [&] { return calm.note(atRest()) && !possibleSwaps(game_.board()).empty(); }, kShuffleWait);
}

// One random allowed swap played by touches; false when the game is over (no swap left,
// or the board got stuck and must be rebuilt).
bool SoakRunner::playOneMove(Report& report, std::uint32_t pick) {
    Board& board = game_.board();
    engine::HeadlessApp& app = game_.app();
    std::vector<Swap> swaps = possibleSwaps(board);
    if (swaps.empty() && !GameState::_isEnded && awaitShuffle()) {
        swaps = possibleSwaps(board);
    }
    if (GameState::_isEnded) {
        return false;
    }
    if (swaps.empty()) {
        ++report.noMove;
        return false;
    }
    const auto [from, target] = vellomar::app::swapDrag(board, swaps[pick % swaps.size()]);
    const double before = app.director().getElapsedTime();
    game_.touch(engine::TouchPhase::Began, from);
    game_.step();
    game_.touch(engine::TouchPhase::Moved, target);
    game_.step();
    game_.touch(engine::TouchPhase::Ended, target);
    ++report.moves;
    const bool rested = runToRest();
    const double took = app.director().getElapsedTime() - before;
    report.simulatedSeconds += took;
    report.longestMove = std::max(report.longestMove, took);
    report.doorsOpened += board.openedSmallDoors - doorsSeen_;
    doorsSeen_ = board.openedSmallDoors;
    return judgeRest(report, rested, "the swap");
}

bool SoakRunner::judgeRest(Report& report, bool rested, const std::string& after) {
    if (!rested) {
        ++report.stuck;
        failGame(report, "stuck",
                 "not at rest " + std::to_string(options_.restLimit) + " s after " + after + " (" +
                     game_.unrest() + ")");
        return false;
    }
    if (GameState::_isEnded) {
        // The level is over (won after its bonus time, with the bar counting the targets):
        // the board stops where the end found it and the play scene takes over, so there
        // is no resting position left to check.
        return false;
    }
    const std::string broken = game_.board().validateAtRest();
    if (!broken.empty()) {
        ++report.invalid;
        failGame(report, "invalid", broken);
        return false;
    }
    return true;
}

SoakRunner::Recording SoakRunner::recordingHead(int boardIndex) const {
    Recording head;
    head.mode = options_.impatient ? "impatient" : "soak";
    head.boardIndex = boardIndex;
    head.endlessMoves = !options_.impatient;
    return head;
}

SoakRunner::Report SoakRunner::play(int levelIndex, int boardIndex, unsigned seed,
                                    std::int64_t moves) {
    Recording head = recordingHead(boardIndex);
    head.level = levelIndex + 1;
    return playGames([levelIndex] { return LevelManager::getInstance()->getLevel(levelIndex); },
                     "level index " + std::to_string(levelIndex), head, seed, moves);
}

SoakRunner::Report SoakRunner::playLevel(const std::string& json, const std::string& name,
                                         int boardIndex, unsigned seed, std::int64_t moves) {
    Recording head = recordingHead(boardIndex);
    head.fixture = name;
    return playGames([&json] { return fixtureLevel(json); }, name, head, seed, moves);
}

SoakRunner::Report SoakRunner::playGames(const std::function<std::unique_ptr<Level>()>& makeLevel,
                                         const std::string& name, const Recording& head,
                                         unsigned seed, std::int64_t moves) {
    Report report;
    where_ = name;
    head_ = head;
    const auto started = std::chrono::steady_clock::now();
    std::mt19937 picks(seed);
    rng_.seed(seed);
    unsigned nextSeed = seed;
    bool running = false;
    // Games in a row that failed to start or ended before their first move: a level that
    // does this three times running would never make progress.
    int barren = 0;
    std::int64_t movesAtStart = 0;
    // A re-run stops once the game it streams is over.
    const auto streamedOver = [&] {
        return options_.streamSeed && !running && nextSeed > *options_.streamSeed;
    };
    while (report.moves < moves && barren < 3 && !streamedOver()) {
        if (!running) {
            running = startGame(makeLevel, nextSeed++, report);
            movesAtStart = report.moves;
            if (!running) {
                ++barren;
                continue;
            }
        }
        running = options_.impatient ? playImpatientMove(report) : playOneMove(report, picks());
        if (!running) {
            barren = report.moves == movesAtStart ? barren + 1 : 0;
        }
    }
    game_.end();
    report.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return report;
}
