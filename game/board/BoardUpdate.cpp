// The frame update: the board polls itself and, once everything is at rest, advances the
// game by at most one kind of work per frame in a fixed priority. Animations hold it back
// through piece states, flight counters, the hold time or turn state 6; nothing calls it
// back.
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
    holdTime = std::max(0.0f, holdTime - dt);
    if (GameState::_isPaused) {
        return;
    }
    updateBoosterBar();
    if (turnState != StatePlay) {
        return;
    }
    processWithMark();
    if (pawFlights > 0 || flyingCount > 0 || holdTime > 0) {
        return;
    }
    const std::int32_t whole = getWholeCandyState();
    if (whole != 0 && whole != static_cast<std::int32_t>(CandyState::Reserved)) {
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
    const bool waiting = isAtRest() && (turnState == StatePlay || turnState == StateBoosterTarget);
    if (tutorialActive) {
        idleTime = 0;
    }
    host->setBoosterBarEnabled(waiting && !tutorialActive);
}

// The rest of the turn: everything the board does only when it is completely at rest.
void Board::runRestSteps() {
    if (!isAtRest()) {
        return;
    }
    if (CandySprite* fox = getFox()) {
        fox->startMove();
    }
    if (checkSmallDoors() || checkLargeSrcDoor() || !isAtRest() || !explosionGroups.empty() ||
        bDropBlockExist()) {
        return;
    }
    prepareTurn();
    if (!isAtRest() || !explosionGroups.empty()) {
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

std::int32_t Board::getWholeCandyState() const {
    // The pieces standing on the used area; a piece claims the cell of its row and column
    // (the top-left one for a 2 x 2 piece).
    std::int32_t whole = 0;
    for (const CandySprite* piece : pieces) {
        if (isInside(piece->row, piece->col)) {
            whole = std::max(whole, static_cast<std::int32_t>(piece->state));
        }
    }
    return whole;
}

bool Board::prepareTurn() {
    if (!isAtRest()) {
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
