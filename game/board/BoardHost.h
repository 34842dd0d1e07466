#pragma once

#include "game/base/BoosterType.h"
#include "game/board/CandyAndTargetID.h"
#include "game/board/TargetSink.h"

// What the board asks of the scene that plays it: the end reports, the next board, and
// the state of the booster bar, and the sink that counts score, targets and moves. The play scene
// implements it; a board without a host plays on its own and reports to nobody (tools, benchmarks).
class BoardHost {
public:
    virtual ~BoardHost() = default;

    // The level was won and the bonus time is over.
    virtual void showWinDlg() {}
    // The level's targets are met: it is won from this moment, whatever the bonus time
    // still adds to the score.
    virtual void levelWon() {}
    // Out of moves with targets left.
    virtual void showOutOfMoveDlg() {}
    // Ended by forceEnd.
    virtual void showLoseDlg() {}
    // This board has done its part of a gold level: the next board takes over.
    virtual void switchBoard() {}
    // The booster bar takes touches only while the board waits for the player.
    virtual void setBoosterBarEnabled(bool) {}
    // The bonus time has begun: the booster bar is switched off and ignores touches.
    virtual void stopBoosterBar() {}
    // The kind of the first target the target bar shows.
    virtual CandyAndTargetID firstTargetId() const { return CandyAndTargetID::None; }
    // Where the board reports score, targets, moves and doors: the host's target bar.
    virtual TargetSink* targetSink() const { return TargetSink::current(); }

    // ----- boosters
    // The booster armed on the booster bar, which the board applies to the next cell
    // touched while it waits in StateBoosterTarget.
    virtual BoosterType armedBooster() const { return BoosterType::None; }
    // The armed booster was applied: one of it is spent and the bar is disarmed.
    virtual void boosterUsed() {}
};
