// The frame update: the board polls itself and, once everything is at rest, advances the
// game by at most one kind of work per frame in a fixed priority. Animations hold it back
// through piece states, the hold time or the account of the work in flight; nothing calls
// it back.
#include <algorithm>

#include "game/base/GameState.h"
#include "game/board/Board.h"
#include "game/board/Level.h"
#include "game/candies/CandySprite.h"

namespace {

constexpr std::int32_t kPraiseThreshold = 1000;
constexpr float kMoveCheckIdle = 1.0f;
constexpr float kHintIdle = 3.0f;

}  // namespace

void Board::update(float dt) {
    if (!ready) {
        return;
    }
    updateDropBlock(dt);
    holdTime_ = std::max(0.0f, holdTime_ - dt);
    if (GameState::_isPaused) {
        return;
    }
    updateBoosterBar();
    dropStaleSelection();
    if (turnState_ != StatePlay) {
        return;
    }
    processWithMark();
    if (activity_.holdsTurn() || holdTime_ > 0) {
        return;
    }
    // Pieces reserved as the target of a flight do not hold the loop; busy ones do.
    if (!arePiecesSettled()) {
        return;
    }
    idleTime += dt;
    if (processWithDropItem()) {
        return;
    }
    if (resolveOneKind()) {
        idleTime = 0;
        return;
    }
    if (praiseScore > kPraiseThreshold) {
        showPraise(TextType::Praise);
        praiseScore = 0;
    }
    runRestSteps();
}

// Falls first, then queued groups, then new matches: a frame that starts a fall explodes
// nothing, and matches are looked for only on a board where nothing falls or waits.
bool Board::resolveOneKind() {
    return dropCandies() || explodeCandies() || onAfterDrop();
}

void Board::updateBoosterBar() {
    if (!host) {
        if (tutorialActive) {
            idleTime = 0;
        }
        return;
    }
    // An armed booster keeps its bar, so the player can always disarm it.
    const bool waiting =
        turnState_ == StateBoosterTarget || (turnState_ == StatePlay && isAtRest());
    if (tutorialActive) {
        idleTime = 0;
    }
    host->setBoosterBarEnabled(waiting && !tutorialActive);
}

// Everything the board does only once it has settled: the fox, the doors, the per-move
// steps; then, once the last move's steps are all done, the board switch, the end check and
// the idle steps. A level is judged by the board its last move really leaves: a cannon
// filled by the last move fires, a belt moves, before the level may end.
void Board::runRestSteps() {
    if (!isSettled()) {
        return;
    }
    if (CandySprite* fox = getFox()) {
        fox->startMove();
    }
    if (checkSmallDoors() || checkLargeSrcDoor() || !isSettled()) {
        return;
    }
    prepareTurn();
    if (!isAtRest()) {
        return;
    }
    checkBoardSwitch();
    if (!checkGameEnd()) {
        runIdleSteps();
        return;
    }
    if (level && level->isSuccess() && !bonusStarted && isAtRest()) {
        beginBonusTime();
        return;
    }
    reportEnd();
}

// Hints and the no-move check while the player thinks.
void Board::runIdleSteps() {
    if (idleTime > kMoveCheckIdle && !moveCheckDone) {
        moveCheckDone = true;
        if (!canBeShowHint()) {
            idleTime = 0;
            shuffling();
            showPraise(TextType::Shuffle);
            moveCheckDone = false;
        }
    }
    if (idleTime > kHintIdle) {
        moveCheckDone = false;
        idleTime = 0;
        clearHints(true);
        if (canBeShowHint()) {
            showHints();
        } else {
            shuffling();
            showPraise(TextType::Shuffle);
        }
    }
}

bool Board::prepareTurn() {
    if (!isSettled()) {
        return false;
    }
    if (!playerMoved) {
        if (!processWithSnake() && !processWithBombRotation()) {
            processWithMaker();
        }
        return false;
    }
    const bool busy = processWithConveyor() || processWithFrozen() || processWithSeed() ||
                      processWithPackage() || processWithFlux() || processWithSnake() ||
                      processWithBombRotation() || processWithMaker() || processWithCannon();
    if (busy) {
        return false;
    }
    playerMoved = false;
    return true;
}

void Board::resetCicleFlags() {
    conveyorStepDone = false;
    frozenStepDone = false;
    seedStepDone = false;
    packageStepDone = false;
    fluxStepDone = false;
}
