// Touch input: selecting a piece, dragging it half a cell, and finishing the swap.

#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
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

bool Board::isAnotherFingerSelecting(const engine::Touch& touch) const {
    if (!selectedPiece_ || selectingTouch_ < 0 || selectingTouch_ == touch.getId()) {
        return false;
    }
    // A finger whose end the board never heard (it was paused then) holds nothing.
    return engine::Director::getInstance()->getEventDispatcher()->activeTouch(selectingTouch_) !=
           nullptr;
}

bool Board::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // A touch begins only on a board at rest: nothing in flight, every piece idle.
    if (isGameHalted() || !isAtRest() ||
        (turnState_ != StatePlay && turnState_ != StateBoosterTarget)) {
        return false;
    }
    // One finger plays at a time: a second one taking over the selection would let the
    // first finger's drag swap the second one's piece.
    if (isAnotherFingerSelecting(*touch)) {
        return false;
    }
    clearHints(true);
    idleTime = 0;
    moveCheckDone = false;
    lastGroupSize = 0;
    if (turnState_ == StateBoosterTarget) {
        touchBooster(touch->getLocation());
        return false;
    }
    if (!selectPiece(touch->getLocation())) {
        return false;
    }
    selectingTouch_ = touch->getId();
    return true;
}

void Board::dropSelection() {
    selectedPiece_ = nullptr;
    otherPiece_ = nullptr;
    touchCell_ = {-1, -1};
}

bool Board::isSelectionCurrent() const {
    return selectedPiece_ && getCandy(touchCell_.row, touchCell_.col) == selectedPiece_;
}

void Board::dropStaleSelection() {
    // A finger held while the board changes (a shuffle, a per-move step) keeps a piece
    // that may have moved away or died: the selection goes, and the drag with it. While a
    // piece is busy (its own swap, the shuffle moving it) the answer waits for its end.
    if (selectedPiece_ && selectedPiece_->state == CandyState::Idle && !isSelectionCurrent()) {
        dropSelection();
    }
}

void Board::forgetPiece(const CandySprite* piece) {
    if (selectedPiece_ == piece || otherPiece_ == piece) {
        dropSelection();
    }
    // A queued group keeps raw pointers; a member that left the board must not explode
    // later as a dead object (or after it has been freed).
    for (CandyList* group : explosionGroups) {
        for (CandySprite*& member : group->candies) {
            if (member == piece) {
                member = nullptr;
            }
        }
    }
}

bool Board::selectPiece(engine::Vec2 location) {
    selectedPiece_ = nullptr;
    if (!getInBoardPos(content->convertToNodeSpace(location), &touchCell_)) {
        return false;
    }
    touchStart_ = getCellCenter(touchCell_.row, touchCell_.col);
    const Cell* cell = getCell(touchCell_.row, touchCell_.col);
    if (!cell || cell->isHole || (tutorialActive && cell->tutorialIndex <= 0)) {
        return false;
    }
    CandySprite* piece = getCandy(touchCell_.row, touchCell_.col);
    if (!piece) {
        return false;
    }
    if (!piece->isMovable() || cell->isBlocked()) {
        playNoMoveAnimation(piece);
        return false;
    }
    selectedPiece_ = piece;
    return true;
}

void Board::onTouchMoved(engine::Touch* touch, engine::Event*) {
    // A finger that selected before the current selection's finger came down drags nothing.
    if (isGameHalted() || !selectedPiece_ || touch->getId() != selectingTouch_) {
        return;
    }
    if (!isSelectionCurrent()) {
        dropSelection();
        return;
    }
    // A swap of this touch already runs, or the board moves under the finger: wait.
    if (!isAtRest()) {
        return;
    }
    praiseScore = 0;
    const engine::Vec2 delta = content->convertToNodeSpace(touch->getLocation()) - touchStart_;
    const Direction dir = getDirection(delta);
    if (dir == Direction::None || std::hypot(delta.x, delta.y) < cellSize.width * kDragShare) {
        return;
    }
    resetCheckPath();
    const std::int32_t code = canSwapCandies(touchCell_, dir, &otherPiece_, true, true);
    if (code >= 1) {
        clearHints(true);
        endTutorial();
        CandySprite* a = selectedPiece_;
        CandySprite* b = otherPiece_;
        playSwapAnimation(a, b, [this, a, b, code] { finishSwap(a, b, code); });
        countPlayerMove();
    } else if (code == 0) {
        clearHints(false);
        endTutorial();
        ready = false;
        CandySprite* a = selectedPiece_;
        CandySprite* b = otherPiece_;
        playNoSwapAnimation(a, b, [this, a, b] { finishNoSwap(a, b); });
    } else {
        playNoMoveAnimation(selectedPiece_);
        selectedPiece_ = nullptr;
        otherPiece_ = nullptr;
    }
}

void Board::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // A touch that never dragged far enough leaves no trace.
    if (touch->getId() == selectingTouch_) {
        selectingTouch_ = -1;
    }
}

void Board::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    onTouchEnded(touch, event);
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
    boosterTarget_ = nullptr;
    selectedPiece_ = nullptr;
    otherPiece_ = nullptr;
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
    boosterTarget_ = nullptr;
    ready = true;
    selectedPiece_ = nullptr;
    otherPiece_ = nullptr;
}

void Board::afterPlaySwap(CandySprite* a, CandySprite* b) {
    a->state = CandyState::Idle;
    b->state = CandyState::Idle;
}
