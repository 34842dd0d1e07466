#pragma once

// Play-flow flags shared by the play scene, the board and the dialogs. They are plain
// statics because every one of those reads them every frame and none of them owns the
// others; the play scene sets and clears them at the moments its flow defines.
class GameState {
public:
    // The board ignores touches and its frame update does nothing.
    static bool _isPaused;
    // The level has ended; the board refuses input.
    static bool _isEnded;
    // The bonus time after a win is running.
    static bool _isBonusTime;
    // True until the first play scene of the run is created; the rate dialog pays its
    // reward only while it holds.
    static bool _isLevelScene;

    // A new attempt, or more moves for this one: no pause, end or bonus time from before
    // holds.
    static void clearPlayFlags();

    GameState() = delete;
};
