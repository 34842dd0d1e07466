#pragma once

#include "app/soak/SoakRunner.h"
#include "game/base/BoosterType.h"
#include "game/board/BoardHost.h"

// Stands in for the play scene of a soak game: it keeps what the board reports and arms
// the booster the impatient player picked.
class SoakRunner::Host : public BoardHost {
public:
    void showWinDlg() override { ++wins; }
    void showOutOfMoveDlg() override { ++outOfMoves; }
    void showLoseDlg() override { ++loses; }
    void setBoosterBarEnabled(bool enabled) override { barEnabled = enabled; }
    void stopBoosterBar() override { barEnabled = false; }
    BoosterType armedBooster() const override { return armed; }
    void boosterUsed() override {
        ++boostersUsed;
        armed = BoosterType::None;
    }

    int wins = 0;
    int outOfMoves = 0;
    int loses = 0;
    int boostersUsed = 0;
    bool barEnabled = false;
    BoosterType armed = BoosterType::None;
};
