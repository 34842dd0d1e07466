#include "app/soak/SoakRunner.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <random>
#include <sstream>

#include "app/soak/SoakHost.h"
#include "engine/backends/headless/HeadlessApp.h"
#include "engine/content/ParticleSystem.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "game/base/GameState.h"
#include "game/base/Math.h"
#include "game/board/Board.h"
#include "game/board/Direction.h"
#include "game/board/Level.h"
#include "game/board/LevelManager.h"
#include "game/board/LevelProblems.h"
#include "game/candies/CandySprite.h"
#include "game/candies/SpawnManager.h"
#include "game/flow/TargetBar.h"

namespace {

// Frames in a row the board must stay calm: a frame right after an explosion can look calm
// before the fall it causes starts.
constexpr int kCalmFrames = 6;
constexpr float kStartSeconds = 10.0f;
// Simulated seconds a board without a swap is given to shuffle itself into one (it
// shuffles 1 s after coming to rest, and again while it still has none).
constexpr float kShuffleWait = 20.0f;
constexpr float kBonusSecondsPerCell = 1.0f;
// Moves are never the limit of a soak game: it ends when the board has no swap left.
constexpr std::int32_t kEndlessMoves = std::numeric_limits<std::int32_t>::max() / 2;

struct Swap {
    IntVec2 from;
    Direction dir;
};

void clearPlayFlags() {
    GameState::_isPaused = false;
    GameState::_isEnded = false;
    GameState::_isBonusTime = false;
}

std::vector<Swap> allowedSwaps(Board& board) {
    std::vector<Swap> swaps;
    for (std::int32_t r = 0; r < board.rows; ++r) {
        for (std::int32_t c = 0; c < board.cols; ++c) {
            for (const Direction dir : {Direction::Right, Direction::Down}) {
                CandySprite* other = nullptr;
                if (board.canSwapCandies({r, c}, dir, &other, false, false) > 0) {
                    swaps.push_back({{r, c}, dir});
                }
            }
        }
    }
    return swaps;
}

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
    simulatedSeconds += other.simulatedSeconds;
    wallSeconds += other.wallSeconds;
    for (const std::string& f : other.faults) {
        faults.push_back(f);
    }
}

SoakRunner::SoakRunner() : SoakRunner(Options{}) {}

SoakRunner::SoakRunner(Options options) : options_(options), host_(std::make_unique<Host>()) {}

SoakRunner::~SoakRunner() {
    endGame();
}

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

bool SoakRunner::startGame(const std::function<std::unique_ptr<Level>()>& makeLevel, int boardIndex,
                           unsigned seed, Report& report) {
    endGame();
    std::ostringstream where;
    where << where_.substr(0, where_.find(", board ")) << ", board " << boardIndex << ", seed "
          << seed;
    where_ = where.str();
    level_ = makeLevel();
    if (!level_ || boardIndex >= level_->boardCount) {
        fault(report, "the level does not load");
        return false;
    }
    // The impatient player plays the level's own moves: its games end won or lost.
    if (!options_.impatient) {
        level_->movesLeft = kEndlessMoves;
    }
    doorsSeen_ = 0;
    app_ = std::make_unique<engine::HeadlessApp>();
    if (!options_.draw) {
        // Nothing looks at the frames: skip the visit that would draw them, and the particles
        // nobody would see (they never touch the rules).
        app_->director().setBackend(nullptr);
        engine::ParticleSystem::setSimulationEnabled(false);
    }
    Math::seed(seed);
    engine::Scene* scene = engine::Scene::create();
    TargetBar* bar = TargetBar::create();
    scene->addChild(bar);
    board_ = Board::create();
    if (!board_->initWithLevel(level_.get(), boardIndex)) {
        board_ = nullptr;
        fault(report, "the board does not initialise");
        return false;
    }
    *host_ = Host();
    board_->host = host_.get();
    scene->addChild(board_);
    // The bar counts the targets as the play scene's does: collected keys open the small
    // doors of a key level, so the stages behind them are played too.
    bar->initWithLevel(level_.get());
    bar->setBoard(board_);
    app_->runScene(scene);
    app_->step();
    ++report.games;
    if (boardIndex == 0) {
        board_->prepareBoard();
    } else {
        // A later board starts behind its large door, which the fox opens; the soak puts
        // it straight into play.
        board_->startPlay();
    }
    if (!app_->stepUntil([this] { return board_->getTurnState() == Board::StatePlay; },
                         kStartSeconds) ||
        !runToRest()) {
        ++report.stuck;
        fault(report, "the board never came to rest after its start");
        return false;
    }
    return true;
}

void SoakRunner::endGame() {
    if (app_ && board_) {
        // Labels and effects on show return to the factory when they end; let them end
        // before the scene goes.
        board_->host = nullptr;
        board_->stopPlay();
        app_->advance(3.0f);
    }
    board_ = nullptr;
    app_.reset();
    SpawnManager::destroyInstance();
    level_.reset();
    clearPlayFlags();
    engine::ParticleSystem::setSimulationEnabled(true);
}

// The board's own answer, in play.
bool SoakRunner::atRest() const {
    return board_->getTurnState() == Board::StatePlay && board_->isAtRest();
}

bool SoakRunner::runToRest() {
    int calm = 0;
    const auto calmed = [&] {
        calm = atRest() ? calm + 1 : 0;
        return calm >= kCalmFrames;
    };
    if (app_->stepUntil(calmed, options_.restLimit)) {
        return true;
    }
    // A won level's bonus time turns the moves left (with endless moves, every plain candy)
    // into bombs and sets them off 0.3 s apart, with their cascades: it gets that time on
    // top of the limit, about a second per cell.
    if (!GameState::_isBonusTime) {
        return false;
    }
    const float bonusLimit = kBonusSecondsPerCell * static_cast<float>(board_->rows * board_->cols);
    return app_->stepUntil(calmed, bonusLimit);
}

void SoakRunner::fault(Report& report, const std::string& what) const {
    if (report.faults.size() < options_.maxFaults) {
        report.faults.push_back(where_ + ", move " + std::to_string(report.moves) + ": " + what);
    }
}

// A board without a swap shuffles itself when the player has been idle for a second, and
// again while it still has none; true once it has come to rest with a swap.
bool SoakRunner::awaitShuffle() {
    int calm = 0;
    return app_->stepUntil(
        [&] {
            calm = atRest() ? calm + 1 : 0;
            return calm >= kCalmFrames && !allowedSwaps(*board_).empty();
        },
        kShuffleWait);
}

// One random allowed swap played by touches; false when the game is over (no swap left,
// or the board got stuck and must be rebuilt).
bool SoakRunner::playOneMove(Report& report, std::uint32_t pick) {
    std::vector<Swap> swaps = allowedSwaps(*board_);
    if (swaps.empty() && !GameState::_isEnded && awaitShuffle()) {
        swaps = allowedSwaps(*board_);
    }
    if (GameState::_isEnded) {
        return false;
    }
    if (swaps.empty()) {
        ++report.noMove;
        return false;
    }
    const Swap& swap = swaps[pick % swaps.size()];
    const engine::Vec2 from =
        board_->content->convertToWorldSpace(board_->getCellCenter(swap.from.row, swap.from.col));
    const IntVec2 to = stepInDirection(swap.from, swap.dir);
    const engine::Vec2 target =
        board_->content->convertToWorldSpace(board_->getCellCenter(to.row, to.col));
    const double before = app_->director().getElapsedTime();
    app_->touchBegan(from);
    app_->step();
    app_->touchMoved(target);
    app_->step();
    app_->touchEnded(target);
    ++report.moves;
    const bool rested = runToRest();
    const double took = app_->director().getElapsedTime() - before;
    report.simulatedSeconds += took;
    report.longestMove = std::max(report.longestMove, took);
    report.doorsOpened += board_->openedSmallDoors - doorsSeen_;
    doorsSeen_ = board_->openedSmallDoors;
    return judgeRest(report, rested, "the swap");
}

bool SoakRunner::judgeRest(Report& report, bool rested, const std::string& after) {
    if (!rested) {
        ++report.stuck;
        fault(report, "not at rest " + std::to_string(options_.restLimit) + " s after " + after +
                          " (in flight: " + board_->activity().describe() + ")");
        return false;
    }
    if (GameState::_isEnded) {
        // The level is over (won after its bonus time, with the bar counting the targets):
        // the board stops where the end found it and the play scene takes over, so there
        // is no resting position left to check.
        return false;
    }
    const std::string broken = board_->validateAtRest();
    if (!broken.empty()) {
        ++report.invalid;
        fault(report, broken);
        return false;
    }
    return true;
}

SoakRunner::Report SoakRunner::play(int levelIndex, int boardIndex, unsigned seed,
                                    std::int64_t moves) {
    return playGames([levelIndex] { return LevelManager::getInstance()->getLevel(levelIndex); },
                     "level index " + std::to_string(levelIndex), boardIndex, seed, moves);
}

SoakRunner::Report SoakRunner::playLevel(const std::string& json, const std::string& name,
                                         int boardIndex, unsigned seed, std::int64_t moves) {
    return playGames(
        [&json]() -> std::unique_ptr<Level> {
            rapidjson::Document document;
            document.Parse(json.c_str());
            LevelProblems problems;
            return document.HasParseError() ? nullptr : Level::create(1, document, &problems);
        },
        name, boardIndex, seed, moves);
}

SoakRunner::Report SoakRunner::playGames(const std::function<std::unique_ptr<Level>()>& makeLevel,
                                         const std::string& name, int boardIndex, unsigned seed,
                                         std::int64_t moves) {
    Report report;
    where_ = name;
    const auto started = std::chrono::steady_clock::now();
    std::mt19937 picks(seed);
    rng_.seed(seed);
    unsigned nextSeed = seed;
    bool running = false;
    // Games in a row that failed to start or ended before their first move: a level that
    // does this three times running would never make progress.
    int barren = 0;
    std::int64_t movesAtStart = 0;
    while (report.moves < moves && barren < 3) {
        if (!running) {
            running = startGame(makeLevel, boardIndex, nextSeed++, report);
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
    endGame();
    report.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return report;
}
