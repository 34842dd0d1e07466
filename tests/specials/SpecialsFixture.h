#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/board/Board.h"
#include "game/board/Cell.h"
#include "game/candies/CandySprite.h"
#include "game/flow/GameState.h"
#include "support/BoardFixture.h"

namespace specialstest {

using Cells = std::map<std::pair<int, int>, std::string>;

// A rows x cols grid coloured red, yellow, blue along the diagonals, so no three of a
// colour touch in a row or column, with `overrides` put on their cells.
inline std::string patternGrid(int rows, int cols, const Cells& overrides = {}) {
    static const char* kColours[] = {"r", "y", "b"};
    std::string text;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const auto it = overrides.find({r, c});
            text += it != overrides.end() ? it->second : kColours[(r + c) % 3];
            text += c + 1 < cols ? "  " : "\n";
        }
    }
    return text;
}

// Board tests of the specials. The turn loop is held (the game counts as paused), so a
// blast's cells stay empty where it struck: nothing falls or refills, and a test reads the
// blast area straight from the board. Timed actions (deliveries, flights, beams) still run.
class SpecialsTest : public ::testing::Test, public boardtest::BoardFixture {
protected:
    void SetUp() override { resetFlags(); }
    void TearDown() override {
        // Effects and labels go back to the factory when they end; let them end first.
        if (board()) {
            advance(3.0f);
            // Nothing more of the turn loop (a praise, a refill) while the fixture goes.
            board()->ready = false;
        }
        resetFlags();
    }
    static void resetFlags() {
        GameState::_isPaused = false;
        GameState::_isEnded = false;
        GameState::_isBonusTime = false;
    }

    // Builds the grid with the turn loop held.
    void buildHeld(const std::string& grid, boardtest::LevelSettings settings = {}) {
        settings.prepare = false;
        ASSERT_TRUE(build(grid, settings)) << lastError();
        GameState::_isPaused = true;
    }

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

    // One row per board row: 'x' for a cell without a piece, '.' for one with a piece.
    std::string hitMask() const {
        std::string mask;
        for (int r = 0; r < board()->rows; ++r) {
            for (int c = 0; c < board()->cols; ++c) {
                mask += piece(r, c) ? '.' : 'x';
            }
            mask += '\n';
        }
        return mask;
    }

    // Joins mask rows written one per argument.
    static std::string rows(std::initializer_list<const char*> lines) {
        std::string mask;
        for (const char* line : lines) {
            mask += line;
            mask += '\n';
        }
        return mask;
    }

    void explodeCell(int row, int col, ExplosionReason reason = ExplosionReason::ByDefault) {
        cell(row, col)->explode(reason, false, CandyAndTargetID::None);
    }
};

}  // namespace specialstest
