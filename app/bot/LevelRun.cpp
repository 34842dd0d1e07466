#include "app/bot/LevelRun.h"

#include <algorithm>

#include "app/play/CalmFrames.h"
#include "app/play/SwapFinder.h"
#include "engine/backends/headless/HeadlessApp.h"
#include "engine/content/CheckBox.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "game/base/GameState.h"
#include "game/base/Math.h"
#include "game/board/Board.h"
#include "game/board/Level.h"
#include "game/board/LevelManager.h"
#include "game/candies/SpawnManager.h"
#include "game/flow/BoosterBar.h"
#include "game/flow/TargetBar.h"
#include "game/progress/GameData.h"
#include "game/ui/BoosterNode.h"

namespace bot {
namespace {

constexpr float kStartSeconds = 20.0f;
constexpr float kMoveSeconds = 60.0f;
// The bonus time sets off every move left, with the cascades that follow.
constexpr float kEndSeconds = 240.0f;
// A board without a swap shuffles itself once the player has been idle for a second.
constexpr float kShuffleSeconds = 20.0f;
// Ties between equally good swaps are broken by the seed, never by the board's order.
constexpr double kTieNoise = 0.5;

using vellomar::app::boardAtRest;
using vellomar::app::CalmCounter;

}  // namespace

const char* playerName(Player player) {
    return player == Player::Bot ? "bot" : "random";
}

LevelRun::LevelRun(int levelIndex, unsigned seed, Player player, int boosterStock)
    : levelIndex_(levelIndex),
      seed_(seed),
      player_(player),
      boosterStock_(player == Player::Bot ? std::max(boosterStock, 0) : 0),
      picks_(seed) {}

LevelRun::~LevelRun() {
    finishGame();
}

void LevelRun::showWinDlg() {
    ended_ = true;
}

void LevelRun::showOutOfMoveDlg() {
    ended_ = true;
}

void LevelRun::showLoseDlg() {
    ended_ = true;
}

void LevelRun::switchBoard() {
    // Called from inside the board's own update: the next board is shown between frames.
    switchPending_ = true;
}

void LevelRun::setBoosterBarEnabled(bool enabled) {
    if (boosters_) {
        boosters_->setEnabled(enabled);
    }
}

void LevelRun::stopBoosterBar() {
    if (boosters_) {
        boosters_->stopBoosters();
    }
}

BoosterType LevelRun::armedBooster() const {
    return boosters_ ? boosters_->getSelected() : BoosterType::None;
}

void LevelRun::boosterUsed() {
    if (boosters_) {
        ++result_.boostersUsed;
        boosters_->boosterUsed();
    }
}

// Every game starts from the same stock, whatever the last one spent.
void LevelRun::stockBoosters() {
    GameData* store = GameData::getInstance();
    for (const BoosterType type : {BoosterType::Fly, BoosterType::HV, BoosterType::Rubic}) {
        store->addBooster(type, 0);  // a fresh store keeps the count it reports from now on
        store->addBooster(type, boosterStock_ - store->getBoosterCount(type));
    }
}

CandyAndTargetID LevelRun::firstTargetId() const {
    return level_ && level_->targetCount > 0 ? toCandyId(level_->targets[0].id)
                                             : CandyAndTargetID::None;
}

bool LevelRun::showBoard(int index) {
    if (board_) {
        board_->stopPlay();
        board_->removeFromParent();
    }
    boardIndex_ = index;
    board_ = Board::create();
    if (!board_->initWithLevel(level_.get(), index)) {
        board_ = nullptr;
        result_.trouble = "board " + std::to_string(index + 1) + " does not initialise";
        return false;
    }
    board_->host = this;
    result_.boardsPlayed = index + 1;
    scene_->addChild(board_);
    bar_->setBoard(board_);
    boosters_->setBoard(board_);
    app_->step();
    board_->prepareBoard();
    return waitForRest(kStartSeconds);
}

bool LevelRun::start() {
    GameState::clearPlayFlags();
    level_ = LevelManager::getInstance()->getLevel(levelIndex_);
    if (!level_) {
        result_.trouble = "the level does not load";
        return false;
    }
    app_ = std::make_unique<engine::HeadlessApp>();
    // Nothing looks at the frames: skip the visit that would draw them.
    app_->director().setBackend(nullptr);
    Math::seed(seed_);
    scene_ = engine::Scene::create();
    bar_ = TargetBar::create();
    scene_->addChild(bar_);
    bar_->initWithLevel(level_.get());
    stockBoosters();
    boosters_ = BoosterBar::create();
    // The bot taps only boosters it has, and never pauses.
    boosters_->setShopOpener([](BoosterType) {});
    boosters_->setPauseHandler([] {});
    scene_->addChild(boosters_);
    boosters_->initWithLevel(level_.get());
    app_->runScene(scene_);
    return showBoard(0);
}

bool LevelRun::waitForRest(float limit) {
    CalmCounter calm;
    return app_->stepUntil(
        [&] {
            noteSuccess();
            if (ended_ || switchPending_) {
                return true;
            }
            return calm.note(boardAtRest(*board_));
        },
        limit);
}

void LevelRun::noteSuccess() {
    if (!successSeen_ && level_->isSuccess()) {
        successSeen_ = true;
        result_.movesLeft = std::max(level_->movesLeft, 0);
    }
}

bool LevelRun::waitForShuffle() {
    CalmCounter calm;
    return app_->stepUntil(
        [&] {
            const bool calmed = calm.note(boardAtRest(*board_));
            return ended_ || (calmed && !allowedSwaps(*board_).empty());
        },
        kShuffleSeconds);
}

Swap LevelRun::choose(const std::vector<Swap>& swaps, double* value) {
    if (player_ == Player::Random) {
        return swaps[picks_() % swaps.size()];
    }
    std::uniform_real_distribution<double> noise(0.0, kTieNoise);
    Swap best = swaps.front();
    double bestValue = -1;
    for (const Swap& swap : swaps) {
        const double value = judgeSwap(*board_, swap) + noise(picks_);
        if (value > bestValue) {
            best = swap;
            bestValue = value;
        }
    }
    *value = bestValue;
    return best;
}

std::optional<BoosterUse> LevelRun::chooseBooster(double bestSwap) {
    if (boosterStock_ == 0 || !boosters_ || boosters_->isStopped()) {
        return std::nullopt;
    }
    std::uniform_real_distribution<double> noise(0.0, kTieNoise);
    std::optional<BoosterUse> best;
    double bestValue = bestSwap;
    for (const BoosterType type : {BoosterType::Fly, BoosterType::HV, BoosterType::Rubic}) {
        const BoosterNode* node = boosters_->getBoosterNode(type);
        if (!node || node->count <= 0 || !node->getCheckBox() ||
            !node->getCheckBox()->isEnabled()) {
            continue;
        }
        for (const BoosterUse& use : boosterUses(*board_, type)) {
            const double value = judgeBooster(*board_, use) + noise(picks_);
            if (value > bestValue) {
                best = use;
                bestValue = value;
            }
        }
    }
    const bool late = level_->movesLeft <= kLateMoves;
    if (best && (late || bestValue >= kBoosterLead * bestSwap)) {
        return best;
    }
    return std::nullopt;
}

bool LevelRun::useBooster(const BoosterUse& use) {
    const BoosterNode* node = boosters_->getBoosterNode(use.type);
    app_->tap(*node->getCheckBox());
    // The board may have begun work of its own (a cannon's turn) as the finger came up:
    // the armed booster waits for it, and so does the bot.
    app_->stepUntil(
        [this] {
            return ended_ || armedBooster() == BoosterType::None ||
                   (board_->getTurnState() == Board::StateBoosterTarget && board_->isAtRest());
        },
        kMoveSeconds);
    if (ended_ || board_->getTurnState() != Board::StateBoosterTarget) {
        return false;
    }
    const std::int32_t before = result_.boostersUsed;
    const engine::Vec2 at =
        board_->content->convertToWorldSpace(board_->getCellCenter(use.cell.row, use.cell.col));
    app_->tap(at);
    app_->step();
    if (result_.boostersUsed == before) {
        // The board refused the cell: disarm as a player would, by the booster again.
        app_->tap(*node->getCheckBox());
        app_->step();
        return false;
    }
    if (!waitForRest(kMoveSeconds)) {
        result_.trouble = "not at rest after booster " + std::to_string(result_.boostersUsed);
    }
    return true;
}

bool LevelRun::playMove() {
    std::vector<Swap> swaps = allowedSwaps(*board_);
    if (swaps.empty() && waitForShuffle()) {
        swaps = allowedSwaps(*board_);
    }
    if (ended_) {
        return false;
    }
    if (swaps.empty()) {
        result_.trouble = "no allowed swap, even after the shuffle";
        return false;
    }
    double bestSwap = 0;
    const Swap swap = choose(swaps, &bestSwap);

    if (const std::optional<BoosterUse> use = chooseBooster(bestSwap)) {
        if (useBooster(*use)) {
            return result_.trouble.empty();  // a booster is no move: choose again
        }
    }
    const auto [from, target] = vellomar::app::swapDrag(*board_, swap);
    app_->touchBegan(from);
    app_->step();
    app_->touchMoved(target);
    app_->step();
    app_->touchEnded(target);
    ++result_.movesPlayed;
    if (!waitForRest(kMoveSeconds)) {
        result_.trouble = "not at rest after move " + std::to_string(result_.movesPlayed);
        return false;
    }
    return true;
}

GameResult LevelRun::play() {
    result_ = GameResult{};
    successSeen_ = false;
    if (!start()) {
        finishGame();
        return result_;
    }
    while (!ended_) {
        if (switchPending_) {
            switchPending_ = false;
            if (boardIndex_ + 1 >= level_->boardCount || !showBoard(boardIndex_ + 1)) {
                break;
            }
            continue;
        }
        if (level_->isSuccess() || level_->isEnded()) {
            noteSuccess();
            app_->stepUntil([this] { return ended_ || switchPending_; }, kEndSeconds);
            if (switchPending_) {
                continue;  // a gold board done with moves to spare: the next one
            }
            break;
        }
        if (!playMove()) {
            break;
        }
    }
    result_.won = level_->isSuccess();
    result_.score = level_->score;
    result_.stars = level_->stars;
    finishGame();
    return result_;
}

void LevelRun::finishGame() {
    if (app_ && board_) {
        // Labels and effects on show return to the factory when they end; let them end
        // before the scene goes.
        board_->stopPlay();
        app_->advance(3.0f);
    }
    board_ = nullptr;
    bar_ = nullptr;
    boosters_ = nullptr;
    scene_ = nullptr;
    app_.reset();
    SpawnManager::destroyInstance();
    level_.reset();
    GameState::clearPlayFlags();
}

}  // namespace bot
