#pragma once

#include <cstdint>
#include <random>

#include "app/play/CalmFrames.h"
#include "engine/core/Node.h"

namespace vellomar::app {

class SandboxLayer;

// Plays the sandbox's board by itself (`--autoplay`): each time the board has rested for a
// few frames it drags a random allowed swap with touch 0, one frame to press, one to drag,
// one to release, exactly as the mouse would. The window then shows cascades without a
// person, for screenshots and frame-rate measurements; with a seed every run plays alike.
class AutoPlayer : public engine::Node {
public:
    // Plays at most `maxMoves` swaps.
    static AutoPlayer* create(SandboxLayer* sandbox, std::uint32_t seed, std::int64_t maxMoves);

    void update(float dt) override;
    void onEnter() override;

    std::int64_t movesPlayed() const { return moves_; }

private:
    AutoPlayer(SandboxLayer* sandbox, std::uint32_t seed, std::int64_t maxMoves);
    void startSwap();

    SandboxLayer* sandbox_;
    std::mt19937 picks_;
    CalmCounter calm_;
    // The touch in progress: 0 none, 1 pressed, 2 dragged.
    int step_ = 0;
    engine::Vec2 from_;
    engine::Vec2 to_;
    std::int64_t moves_ = 0;
    std::int64_t maxMoves_;
};

}  // namespace vellomar::app
