#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Label.h"
#include "game/base/GameState.h"
#include "game/board/Board.h"
#include "game/board/BoardHost.h"
#include "game/candies/CandySprite.h"
#include "game/flow/TargetBar.h"
#include "support/BoardFixture.h"

namespace turntest {

// Stands in for the play scene: counts what the board reports.
struct RecordingHost : BoardHost {
    int wins = 0;
    int outOfMoves = 0;
    int loses = 0;
    int switches = 0;
    int barStops = 0;
    bool barEnabled = false;
    CandyAndTargetID firstTarget = CandyAndTargetID::None;

    void showWinDlg() override { ++wins; }
    void showOutOfMoveDlg() override { ++outOfMoves; }
    void showLoseDlg() override { ++loses; }
    void switchBoard() override { ++switches; }
    void setBoosterBarEnabled(bool enabled) override { barEnabled = enabled; }
    void stopBoosterBar() override { ++barStops; }
    CandyAndTargetID firstTargetId() const override { return firstTarget; }
};

// A board test with the play-flow flags cleared around it (they are process-wide).
class TurnTest : public boardtest::BoardTest {
protected:
    void SetUp() override { resetFlags(); }
    void TearDown() override {
        // Effects and labels handed out by the factory go back to it when they end; let
        // them end before the board goes.
        if (board()) {
            board()->host = nullptr;
            advance(3.0f);
        }
        resetFlags();
    }
    // A group of the pieces on `cells`, queued on the board.
    CandyList* queueGroup(const std::vector<IntVec2>& cells, ExplosionReason reason,
                          ConvertTo convertTo = ConvertTo::ToNone, bool anchorFirst = false) {
        auto* group = new CandyList();
        group->reason = reason;
        group->convertTo = convertTo;
        group->anchorIsFirst = anchorFirst;
        for (const IntVec2& at : cells) {
            group->add(piece(at.row, at.col));
        }
        board()->explosionGroups.add(group);
        return group;
    }

    // The texts of the score labels on show.
    std::vector<std::string> labels() const {
        std::vector<std::string> texts;
        for (engine::Node* child : board()->effectLayer2->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) {
                texts.push_back(label->getString());
            }
        }
        return texts;
    }

    std::int32_t score() const { return targetBar() ? targetBar()->getScore() : 0; }

    RecordingHost host;
};

}  // namespace turntest
