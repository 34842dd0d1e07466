#pragma once

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "game/base/GameState.h"
#include "game/board/Board.h"
#include "support/BoardFixture.h"

namespace boardtest {

using Cells = std::map<std::pair<int, int>, std::string>;

// A rows x cols grid of three colours along the diagonals, so no three of a colour touch in
// a row or column, with `overrides` put on their cells.
inline std::string patternGrid(int rows, int cols, const std::array<const char*, 3>& colours,
                               const Cells& overrides = {}) {
    std::string text;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const auto it = overrides.find({r, c});
            text += it != overrides.end() ? it->second : colours[(r + c) % 3];
            text += c + 1 < cols ? "  " : "\n";
        }
    }
    return text;
}

// Board tests that read what a rule did straight off the grid. `buildHeld` holds the turn
// loop (the game counts as paused), so what a blast or a rule took from the board stays
// missing: nothing falls or refills, while timed actions (deliveries, flights, beams, shots)
// still run. `build` gives a playing board for scenarios that go through the turn loop.
class HeldBoardTest : public ::testing::Test, public BoardFixture {
protected:
    void SetUp() override { resetFlags(); }
    void TearDown() override {
        // Effects and labels go back to the factory when they end; let them end first.
        if (board()) {
            advance(settleSeconds);
            // Nothing more of the turn loop (a praise, a refill) while the fixture goes.
            board()->ready = false;
        }
        resetFlags();
    }
    // Builds the grid with the turn loop held.
    void buildHeld(const std::string& grid, LevelSettings settings = {}) {
        settings.prepare = false;
        ASSERT_TRUE(build(grid, settings)) << lastError();
        GameState::_isPaused = true;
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

    // How long the effects of a test get to end before the fixture goes.
    float settleSeconds = 3.0f;
};

}  // namespace boardtest
