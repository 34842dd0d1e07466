#pragma once

#include <cstdint>

class Board;
class Level;

// Where the rules report what the player sees counted: points scored, a target unit
// arrived, a move spent, and the small doors of a key level. The target bar of the play
// scene implements it; the board reaches it through its host (targetSinkOf), so the rule
// engine never names the screen above it.
//
// While a target bar lives it is the current sink, which serves boards played without a
// host (tools, benchmarks, tests that build a bar beside a bare board).
class TargetSink {
public:
    // The small doors of a key level, as far as the bar needs them: whether the keys are
    // the way through them, whether all are open, and opening the next pair.
    class DoorGate {
    public:
        virtual ~DoorGate() = default;
        virtual bool isTargetSmallDoor() const = 0;
        virtual bool isSmallDoorAllOpened() const = 0;
        virtual void openNextSmallSrcDoor() = 0;
    };

    virtual ~TargetSink();

    // The sink registered last that is still alive, or null.
    static TargetSink* current() { return _current; }

    // The level whose targets and moves the sink counts, or null (a sink that keeps only
    // the score).
    virtual Level* getLevel() const = 0;
    // Points scored: the sink adds them and shows the new score and stars.
    virtual void addScore(std::int32_t points) = 0;
    // One unit of target `index` arrived.
    virtual void notifyUseTarget(int index) = 0;
    // One move spent (a swap, or a move used up by bonus time).
    virtual void notifyDecreaseMove() = 0;
    // The moves the sink shows, which run behind the level's counter during animations.
    virtual std::int32_t getShownMoves() const = 0;
    // The squash of the move label that goes with a bonus-time shot.
    virtual void Shock() = 0;
    // A key target finished while closed small doors remain asks for more keys.
    virtual void addAdditionalKeys() = 0;
    // The doors the keys open, or null when the board that held them goes.
    virtual void setDoorGate(DoorGate* gate) = 0;

protected:
    // A new sink becomes the current one; it stops being it when it goes.
    TargetSink();

private:
    static TargetSink* _current;
};

// The sink the board reports to: its host's, or the current one for a board without a
// host. Null when nobody counts (a board on its own).
TargetSink* targetSinkOf(const Board* board);
