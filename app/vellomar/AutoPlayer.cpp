/*
 * Plays random allowed swaps on a sandbox board by sending touches through the engine's event
 * dispatcher. Updates are scheduled when the node enters. One update presses once the board is
 * calm, and the next two drag and release, with the step counter carrying the gesture between
 * frames.
 */
#include "app/vellomar/AutoPlayer.h"

#include "app/play/SwapFinder.h"
#include "app/vellomar/SandboxLayer.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "game/board/Board.h"
#include "game/board/Level.h"

namespace vellomar::app {

namespace {

void touch(engine::TouchPhase phase, engine::Vec2 at) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchTouch(phase, 0, at);
}

}  // namespace

AutoPlayer* AutoPlayer::create(SandboxLayer* sandbox, std::uint32_t seed, std::int64_t maxMoves) {
    auto* player = new AutoPlayer(sandbox, seed, maxMoves);
    if (!player->init()) {
        delete player;
        return nullptr;
    }
    player->autorelease();
    return player;
}

AutoPlayer::AutoPlayer(SandboxLayer* sandbox, std::uint32_t seed, std::int64_t maxMoves)
    : sandbox_(sandbox), picks_(seed), maxMoves_(maxMoves) {}

void AutoPlayer::onEnter() {
    engine::Node::onEnter();
    scheduleUpdate();
}

void AutoPlayer::update(float) {
    if (step_ == 1) {
        touch(engine::TouchPhase::Moved, to_);
        step_ = 2;
        return;
    }
    if (step_ == 2) {
        touch(engine::TouchPhase::Ended, to_);
        step_ = 0;
        // Counting starts over at the release, so calm frames from before the swap do not bring on
        // the next one.
        calm_.reset();
        return;
    }
    const Board& board = *sandbox_->board();
    // Checked only between gestures: the press already counts as a move, so the last allowed swap
    // is still dragged and released.
    if (moves_ >= maxMoves_ || !sandbox_->endText().empty() || board.level->isEnded() ||
        board.level->isSuccess()) {
        return;
    }
    if (calm_.note(boardAtRest(board))) {
        startSwap();
    }
}

void AutoPlayer::startSwap() {
    const std::vector<Swap> swaps = allowedSwaps(*sandbox_->board());
    if (swaps.empty()) {
        return;
    }
    // The remainder turns a draw into an index: 17 with 5 swaps takes swap 2.
    const Swap& swap = swaps[picks_() % swaps.size()];
    std::tie(from_, to_) = swapDrag(*sandbox_->board(), swap);
    touch(engine::TouchPhase::Began, from_);
    step_ = 1;
    ++moves_;
}

}  // namespace vellomar::app
