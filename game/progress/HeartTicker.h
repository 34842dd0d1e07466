#pragma once

class GameData;

// The one-second life tick of a scene's frame update. The level map and the play scene each
// own one: frame times add up, and each whole second reached calls the tick once, so a slow
// frame never ticks twice (what it owes is ticked on the following frames). A paused scene
// simply does not call update.
class HeartTicker {
public:
    // Answers whether this frame ticked.
    bool update(float dt, GameData& data);
    double accumulated() const { return accumulated_; }

private:
    double accumulated_ = 0;
};
