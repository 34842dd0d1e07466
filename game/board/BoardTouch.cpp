// Touch input: selecting a piece, dragging it half a cell, and finishing the swap.

#include <cmath>

#include "game/base/GameState.h"
#include "game/base/SoundManager.h"
#include "game/board/Board.h"
#include "game/board/Level.h"
#include "game/board/TargetSink.h"
#include "game/candies/CandySprite.h"

namespace {

constexpr float kDragShare = 0.5f;
constexpr std::int32_t kFewMoves = 5;

bool isGameHalted() {
    return GameState::_isPaused || GameState::_isEnded;
}

}  // namespace

bool Board::isInputHeld() const {
    // Pieces that are only reserved as a flight's target do not hold anything back.
    const std::int32_t state = getWholeCandyState();
    return state != 0 && state != static_cast<std::int32_t>(CandyState::Reserved);
}

bool Board::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (isGameHalted() || isInputHeld() ||
        (turnState != StatePlay && turnState != StateBoosterTarget)) {
        return false;
    }
    clearHints(true);
    idleTime = 0;
    moveCheckDone = false;
    lastGroupSize = 0;
    if (turnState == StateBoosterTarget) {
        touchBooster(touch->getLocation());
        return false;
    }
    return selectPiece(touch->getLocation());
}

bool Board::selectPiece(engine::Vec2 location) {
    selectedPiece = nullptr;
    if (!getInBoardPos(content->convertToNodeSpace(location), &touchCell)) {
        return false;
    }
    touchStart = getCellCenter(touchCell.row, touchCell.col);
    const Cell* cell = getCell(touchCell.row, touchCell.col);
    if (!cell || cell->isHole || (tutorialActive && cell->tutorialIndex <= 0)) {
        return false;
    }
    CandySprite* piece = getCandy(touchCell.row, touchCell.col);
    if (!piece) {
        return false;
    }
    if (!piece->isMovable() || cell->isBlocked()) {
        playNoMoveAnimation(piece);
        return false;
    }
    selectedPiece = piece;
    return true;
}

void Board::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (isGameHalted() || isInputHeld() || !selectedPiece) {
        return;
    }
    praiseScore = 0;
    const engine::Vec2 delta = content->convertToNodeSpace(touch->getLocation()) - touchStart;
    const Direction dir = getDirection(delta);
    if (dir == Direction::None || std::hypot(delta.x, delta.y) < cellSize.width * kDragShare) {
        return;
    }
    resetCheckPath();
    const std::int32_t code = canSwapCandies(touchCell, dir, &otherPiece, true, true);
    if (code >= 1) {
        clearHints(true);
        endTutorial();
        CandySprite* a = selectedPiece;
        CandySprite* b = otherPiece;
        playSwapAnimation(a, b, [this, a, b, code] { finishSwap(a, b, code); });
        countPlayerMove();
    } else if (code == 0) {
        clearHints(false);
        endTutorial();
        ready = false;
        CandySprite* a = selectedPiece;
        CandySprite* b = otherPiece;
        playNoSwapAnimation(a, b, [this, a, b] { finishNoSwap(a, b); });
    } else {
        playNoMoveAnimation(selectedPiece);
        selectedPiece = nullptr;
        otherPiece = nullptr;
    }
}

void Board::onTouchEnded(engine::Touch*, engine::Event*) {
    // A touch that never dragged far enough leaves no trace.
}

void Board::endTutorial() {
    if (!tutorialActive) {
        return;
    }
    tutorialActive = false;
    setTutMask(false);
    clearHints(true);
}

void Board::countPlayerMove() {
    // The level's own counter decides the end of the level. The target bar of this level
    // counts the move on it and on the moves it shows; without one the board counts alone.
    if (!level) {
        return;
    }
    TargetSink* bar = targetSinkOf(this);
    std::int32_t shown = 0;
    if (bar && bar->getLevel() == level) {
        bar->notifyDecreaseMove();
        shown = bar->getShownMoves();
    } else {
        level->movesLeft -= 1;
        shown = level->movesLeft;
    }
    if (shown <= kFewMoves) {
        SoundManager::playBgMusic(SoundManager::kMusicFewMoves);
    }
}

void Board::finishSwap(CandySprite* a, CandySprite* b, std::int32_t code) {
    swapCandiesInternal(a, b);
    resetCicleFlags();
    afterPlaySwap(a, b);
    boosterTarget = nullptr;
    selectedPiece = nullptr;
    otherPiece = nullptr;
    playerMoved = true;
    // Frost or seeds broken before this move (a booster) do not hold back its spreading.
    frozenBrokenThisTurn = false;
    seedBrokenThisTurn = false;
    if (code >= 2) {
        // Two specials: their combination explodes as one anchored pair.
        auto* pair = new CandyList(8);
        pair->anchorIsFirst = true;
        pair->add(a);
        pair->add(b);
        explosionGroups.add(pair);
    }
}

void Board::finishNoSwap(CandySprite* a, CandySprite* b) {
    afterPlaySwap(a, b);
    boosterTarget = nullptr;
    ready = true;
    selectedPiece = nullptr;
    otherPiece = nullptr;
}

void Board::afterPlaySwap(CandySprite* a, CandySprite* b) {
    a->state = CandyState::Idle;
    b->state = CandyState::Idle;
}
