#pragma once

#include <functional>

#include "game/board/BoardHost.h"

// The host one board of the play scene sees. Every board of a level plays under the same
// booster bar, but only the board the player is on may drive it: a board that is off (not
// started yet, or done) reports "not waiting" every frame and would cancel the current
// board's boosters. Everything else passes straight to the scene.
class PlayBoardHost final : public BoardHost {
public:
    // `scene` answers every report; `isCurrent` tells whether this board is the one played.
    PlayBoardHost(BoardHost& scene, std::function<bool()> isCurrent)
        : scene_(scene), isCurrent_(std::move(isCurrent)) {}

    void showWinDlg() override { scene_.showWinDlg(); }
    void showOutOfMoveDlg() override { scene_.showOutOfMoveDlg(); }
    void showLoseDlg() override { scene_.showLoseDlg(); }
    void switchBoard() override { scene_.switchBoard(); }
    void levelWon() override { scene_.levelWon(); }
    CandyAndTargetID firstTargetId() const override { return scene_.firstTargetId(); }
    // Every board counts on the scene's one target bar, whether it is played or not (a
    // flight from the last board may land after the switch).
    TargetSink* targetSink() const override { return scene_.targetSink(); }

    void setBoosterBarEnabled(bool enabled) override {
        if (isCurrent_()) {
            scene_.setBoosterBarEnabled(enabled);
        }
    }
    void stopBoosterBar() override {
        if (isCurrent_()) {
            scene_.stopBoosterBar();
        }
    }
    BoosterType armedBooster() const override {
        return isCurrent_() ? scene_.armedBooster() : BoosterType::None;
    }
    void boosterUsed() override {
        if (isCurrent_()) {
            scene_.boosterUsed();
        }
    }

private:
    BoardHost& scene_;
    std::function<bool()> isCurrent_;
};
