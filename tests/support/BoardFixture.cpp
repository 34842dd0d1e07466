#include "support/BoardFixture.h"

#include <rapidjson/document.h>

#include "engine/backends/headless/HeadlessApp.h"
#include "engine/core/Scene.h"
#include "game/base/GameState.h"
#include "game/base/Math.h"
#include "game/board/Board.h"
#include "game/board/LevelProblems.h"
#include "game/candies/CandySprite.h"
#include "game/candies/SpawnManager.h"
#include "game/flow/TargetBar.h"

namespace boardtest {
namespace {

// Frames in a row the board must stay at rest before it counts as settled: a frame after
// an explosion can look calm before the next one starts the fall.
constexpr int kRestFrames = 6;
constexpr float kStartSeconds = 10.0f;
constexpr float kTeardownSeconds = 3.0f;
constexpr float kBonusSeconds = 120.0f;

}  // namespace

void BoardFixture::resetFlags() {
    GameState::clearPlayFlags();
}

void BoardFixture::buildStill(std::string_view grid, LevelSettings settings) {
    settings.prepare = false;
    ASSERT_TRUE(build(grid, settings)) << lastError();
}

BoardFixture::BoardFixture() {
    resetWorld();
}

BoardFixture::~BoardFixture() {
    // Effects and score labels hand their pooled references back when their animation
    // ends, so they get the time to end; then the scene (and the board in it) goes, and
    // the pieces' factory references after it.
    if (board_ && GameState::_isBonusTime && !GameState::_isPaused) {
        // A won level's bonus time sets its bombs off one after another; it plays to its
        // end first, so nothing it starts outlives the scene.
        runUntilRest(kBonusSeconds);
    }
    resetFlags();
    if (board_) {
        // Paused meanwhile, the board starts nothing new (a hint, a shuffle and its
        // notice) that would outlive the scene.
        GameState::_isPaused = true;
        app_->advance(kTeardownSeconds);
    }
    app_.reset();
    SpawnManager::destroyInstance();
    level_.reset();
    resetFlags();
}

void BoardFixture::resetWorld() {
    board_ = nullptr;
    scene_ = nullptr;
    targetBar_ = nullptr;
    app_.reset();
    SpawnManager::destroyInstance();
    level_.reset();
    resetFlags();
    app_ = std::make_unique<engine::HeadlessApp>();
}

bool BoardFixture::build(std::string_view grid, const LevelSettings& settings) {
    return build(std::vector<std::string>{std::string(grid)}, settings, 0);
}

bool BoardFixture::build(const std::vector<std::string>& grids, const LevelSettings& settings,
                         std::int32_t boardIndex) {
    error_.clear();
    if (board_) {
        resetWorld();
    }
    return buildLevel(grids, settings) && showBoard(boardIndex, settings);
}

bool BoardFixture::buildLevel(const std::vector<std::string>& grids,
                              const LevelSettings& settings) {
    std::vector<ParsedGrid> boards;
    for (std::size_t i = 0; i < grids.size(); ++i) {
        boards.push_back(parseGrid(grids[i]));
        if (!boards.back().ok()) {
            error_ = "board " + std::to_string(i) + ": " + boards.back().error;
            return false;
        }
    }
    const std::string json = levelJson(boards, settings);
    rapidjson::Document document;
    document.Parse(json.c_str());
    LevelProblems problems;
    level_ = Level::create(1, document, &problems);
    if (!level_) {
        error_ = problems.joined() + "\n" + json;
        return false;
    }
    return true;
}

bool BoardFixture::showBoard(std::int32_t boardIndex, const LevelSettings& settings) {
    Math::seed(settings.seed);
    scene_ = engine::Scene::create();
    targetBar_ = TargetBar::create();
    scene_->addChild(targetBar_);
    board_ = Board::create();
    if (!board_->initWithLevel(level_.get(), boardIndex)) {
        error_ = "the board does not initialise";
        board_ = nullptr;
        return false;
    }
    scene_->addChild(board_);
    app_->runScene(scene_);
    step(1);
    if (!settings.prepare) {
        return true;
    }
    board_->prepareBoard();
    if (!app_->stepUntil([this] { return board_->getTurnState() == Board::StatePlay; },
                         kStartSeconds)) {
        error_ = "the board never reached the player's turn";
        return false;
    }
    return true;
}

Cell* BoardFixture::cell(std::int32_t row, std::int32_t col) const {
    return board_ ? board_->getCell(row, col) : nullptr;
}

CandySprite* BoardFixture::piece(std::int32_t row, std::int32_t col) const {
    return board_ ? board_->getCandy(row, col) : nullptr;
}

std::int32_t BoardFixture::kind(std::int32_t row, std::int32_t col) const {
    const CandySprite* p = piece(row, col);
    return p ? idValue(p->getType()) : 0;
}

engine::Vec2 BoardFixture::cellPoint(std::int32_t row, std::int32_t col) const {
    return board_->content->convertToWorldSpace(board_->getCellCenter(row, col));
}

float BoardFixture::cellWidth() const {
    return board_ ? board_->cellSize.width : 0.0f;
}

bool BoardFixture::touchBegan(std::int32_t row, std::int32_t col) {
    touchPoint_ = cellPoint(row, col);
    // The board's listener answers inside the dispatch; a claimed touch sets the selection.
    app_->touchBegan(touchPoint_);
    touching_ = true;
    const bool claimed =
        board_->selectedPiece() != nullptr && board_->touchCell() == IntVec2{row, col};
    step(1);
    return claimed;
}

void BoardFixture::touchMoved(std::int32_t row, std::int32_t col, Direction dir, float cells) {
    const IntVec2 unit = stepInDirection({0, 0}, dir);
    const float distance = cells * cellWidth();
    const engine::Vec2 centre = cellPoint(row, col);
    // Rows grow downwards, design y upwards.
    touchMovedTo({centre.x + float(unit.col) * distance, centre.y - float(unit.row) * distance});
}

void BoardFixture::touchMovedTo(engine::Vec2 point) {
    touchPoint_ = point;
    app_->touchMoved(point);
    step(1);
}

void BoardFixture::touchEnded() {
    app_->touchEnded(touchPoint_);
    touching_ = false;
    step(1);
}

void BoardFixture::tap(std::int32_t row, std::int32_t col) {
    touchBegan(row, col);
    touchEnded();
}

bool BoardFixture::drag(std::int32_t row, std::int32_t col, Direction dir, float cells) {
    const bool claimed = touchBegan(row, col);
    touchMoved(row, col, dir, cells);
    touchEnded();
    return claimed;
}

void BoardFixture::step(std::int32_t frames) {
    app_->step(frames);
}

void BoardFixture::advance(float seconds) {
    app_->advance(seconds);
}

bool BoardFixture::atRest() const {
    // The board's own account of the work in flight, the same one the soak asks.
    if (!board_ || !board_->isAtRest() || board_->getTurnState() == Board::StateAnimating) {
        return false;
    }
    for (const auto& condition : restConditions_) {
        if (!condition(*board_)) {
            return false;
        }
    }
    return true;
}

void BoardFixture::addRestCondition(std::function<bool(const Board&)> condition) {
    restConditions_.push_back(std::move(condition));
}

bool BoardFixture::runUntilRest(float maxSeconds) {
    int calmFrames = 0;
    return app_->stepUntil(
        [&] {
            calmFrames = atRest() ? calmFrames + 1 : 0;
            return calmFrames >= kRestFrames;
        },
        maxSeconds);
}

std::string BoardFixture::print() const {
    return board_ ? formatBoard(*board_) : std::string();
}

}  // namespace boardtest
