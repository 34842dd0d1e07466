#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/base/GameState.h"
#include "game/board/Board.h"
#include "game/board/Cell.h"
#include "game/candies/CandySprite.h"
#include "support/HeldBoardTest.h"

namespace specialstest {

using Cells = boardtest::Cells;

// Red, yellow and blue along the diagonals.
inline std::string patternGrid(int rows, int cols, const Cells& overrides = {}) {
    return boardtest::patternGrid(rows, cols, {"r", "y", "b"}, overrides);
}

// Board tests of the specials on the held board of the support fixture: a blast's cells
// stay empty where it struck, so a test reads the blast area straight from the board.
class SpecialsTest : public boardtest::HeldBoardTest {
protected:
    // Builds a playing board, drags (row, col) towards `dir` and holds the turn loop once
    // the swap has ended and queued its group; answers whether it did.
    bool dragAndHold(const std::string& grid, int row, int col, Direction dir,
                     boardtest::LevelSettings settings = {}) {
        if (!build(grid, settings)) {
            ADD_FAILURE() << lastError();
            return false;
        }
        drag(row, col, dir);
        for (int frame = 0;
             frame < 120 && (board()->explosionGroups.empty() || !board()->isAtRest()); ++frame) {
            step();
        }
        GameState::_isPaused = true;
        return !board()->explosionGroups.empty();
    }

    void explodeCell(int row, int col, ExplosionReason reason = ExplosionReason::ByDefault) {
        cell(row, col)->explode(reason, false, CandyAndTargetID::None);
    }
};

}  // namespace specialstest
