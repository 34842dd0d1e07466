#pragma once

namespace vellomar::app {

// Frames in a row the board must stay at rest before a program that plays it calls it
// calm and acts: a frame right after an explosion can look at rest before the fall it
// causes starts. Every player of a board (the game's autoplay and headless play, the soak,
// the bot, a replay) waits the same, so that a game recorded by one plays back alike.
inline constexpr int kCalmFrames = 6;

// The frames in a row at the end of which the board was at rest.
class CalmCounter {
public:
    // Notes the end of a frame; answers whether the board is calm now.
    bool note(bool atRest) {
        frames_ = atRest ? frames_ + 1 : 0;
        return calm();
    }
    // An input or action came in: the board has to settle anew.
    void reset() { frames_ = 0; }
    int frames() const { return frames_; }
    bool calm() const { return frames_ >= kCalmFrames; }

private:
    int frames_ = 0;
};

}  // namespace vellomar::app
