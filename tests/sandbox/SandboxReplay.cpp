/*
 * Launches the sandbox app in a headless harness, lends out its board and takes everything down in
 * a fixed order.
 */
#ifdef VELLOMAR_SANDBOX_PROGRAM

#include "SandboxReplay.h"

#include "app/vellomar/SandboxLayer.h"
#include "game/base/GameState.h"
#include "game/board/Board.h"
#include "game/board/LevelManager.h"
#include "game/candies/SpawnManager.h"

namespace vellomar::testing {

SandboxReplay::SandboxReplay(app::ProgramOptions options) {
    harness_ = std::make_unique<engine::HeadlessApp>();
    game_ = std::make_unique<app::SandboxApp>(std::move(options));
    // sandbox() is asked for only after a successful launch, and the destructor relies on this
    // flag before it touches the board.
    launched_ = harness_->launch(*game_) && game_->sandbox() != nullptr;
}

SandboxReplay::~SandboxReplay() {
    if (launched_) {
        // Effects and labels on show go back to the factory when they end.
        board().stopPlay();
        harness_->advance(3.0f);
    }
    // The harness was given a reference to the game, so it goes first.
    harness_.reset();
    game_.reset();
    SpawnManager::destroyInstance();
    LevelManager::destroyInstance();
    GameState::clearPlayFlags();
}

Board& SandboxReplay::board() {
    return *sandbox().board();
}

}  // namespace vellomar::testing

#endif
