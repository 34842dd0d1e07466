// The turn and the account of the work in flight: the verbs everything that holds the
// board goes through, and the one question "at rest" everything that waits asks.
#include <algorithm>

#include "game/board/Board.h"
#include "game/candies/CandySprite.h"

namespace {

bool isBusy(CandyState state) {
    return state != CandyState::Idle && state != CandyState::Reserved;
}

}  // namespace

std::int32_t Board::getTurnState() const {
    if (activity_.holdsTurn()) {
        return StateAnimating;
    }
    return turnState_;
}

void Board::startPlay() {
    turnState_ = StatePlay;
}

void Board::stopPlay() {
    turnState_ = StateOff;
    dropSelection();
}

void Board::awaitBoosterTarget() {
    turnState_ = StateBoosterTarget;
    dropSelection();
}

void Board::cancelBoosterTarget() {
    if (turnState_ == StateBoosterTarget) {
        turnState_ = StatePlay;
    }
}

void Board::holdTurn(Work work) {
    activity_.begin(work);
}

void Board::releaseTurn(Work work) {
    activity_.end(work);
}

void Board::setWork(Work work, bool running) {
    activity_.set(work, running);
}

BoardActivity::Ticket Board::beginWork(Work work) {
    return activity_.start(work);
}

void Board::holdFor(float seconds) {
    holdTime_ = std::max(holdTime_, seconds);
}

std::int32_t Board::getWholeCandyState() const {
    PieceStateAccount& account = stateAccount_;
    const bool fresh = account.coords == PieceCoord::generation() &&
                       account.states == PieceState::generation() && account.rows == rows &&
                       account.cols == cols;
    if (!fresh) {
        account = {PieceCoord::generation(), PieceState::generation(), rows, cols,
                   scanWholeCandyState()};
    }
    return account.whole;
}

std::int32_t Board::scanWholeCandyState() const {
    // The pieces standing on the used area; a piece claims the cell of its row and column
    // (the top-left one for a 2 x 2 piece).
    std::int32_t busy = 0;
    bool reserved = false;
    for (const CandySprite* piece : pieces) {
        if (!isInside(piece->row, piece->col)) {
            continue;
        }
        if (isBusy(piece->state)) {
            busy = std::max(busy, static_cast<std::int32_t>(piece->state.get()));
        } else if (piece->state == CandyState::Reserved) {
            reserved = true;
        }
    }
    if (busy == 0 && reserved) {
        return static_cast<std::int32_t>(CandyState::Reserved);
    }
    return busy;
}

bool Board::arePiecesSettled() const {
    const std::int32_t whole = getWholeCandyState();
    return whole == 0 || whole == static_cast<std::int32_t>(CandyState::Reserved);
}

bool Board::arePiecesIdle() const {
    return getWholeCandyState() == 0;
}

bool Board::isSettled() const {
    return activity_.idle() && holdTime_ <= 0 && explosionGroups.empty() && !bDropBlockExist() &&
           arePiecesIdle();
}

bool Board::isAtRest() const {
    return !playerMoved && isSettled();
}
