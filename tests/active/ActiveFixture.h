#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "engine/backends/headless/HeadlessApp.h"
#include "game/board/Board.h"
#include "game/board/Cell.h"
#include "game/candies/CandySprite.h"
#include "game/flow/GameState.h"
#include "game/flow/TargetBar.h"
#include "support/BoardFixture.h"

namespace activetest {

using Cells = std::map<std::pair<int, int>, std::string>;

// A rows x cols grid of yellow, blue and green along the diagonals (no three of a colour
// touch in a line; red is left to the tests), with `overrides` put on their cells.
inline std::string patternGrid(int rows, int cols, const Cells& overrides = {}) {
    static const char* kColours[] = {"y", "b", "g"};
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

// Board tests of the active elements. `buildHeld` holds the turn loop (the game counts as
// paused), so what a rule took from the board stays missing and a test reads it straight
// off the grid, while timed actions (flights, beams, shots, delayed blasts) still run.
// `build` gives a playing board for the scenarios that go through the turn loop.
class ActiveTest : public ::testing::Test, public boardtest::BoardFixture {
protected:
    void SetUp() override { resetFlags(); }
    void TearDown() override {
        // Effects and labels go back to the factory when they end; let them end first.
        if (board()) {
            advance(4.0f);
            board()->ready = false;
        }
        resetFlags();
    }
    static void resetFlags() {
        GameState::_isPaused = false;
        GameState::_isEnded = false;
        GameState::_isBonusTime = false;
    }

    void buildHeld(const std::string& grid, boardtest::LevelSettings settings = {}) {
        settings.prepare = false;
        ASSERT_TRUE(build(grid, settings)) << lastError();
        GameState::_isPaused = true;
    }

    template <typename T>
    T* pieceAs(int row, int col) const {
        return dynamic_cast<T*>(piece(row, col));
    }

    void hit(int row, int col, ExplosionReason reason,
             CandyAndTargetID by = CandyAndTargetID::None) {
        cell(row, col)->explode(reason, false, by);
    }

    std::int32_t score() const { return targetBar() ? targetBar()->score : 0; }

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

    static std::string rows(std::initializer_list<const char*> lines) {
        std::string mask;
        for (const char* line : lines) {
            mask += line;
            mask += '\n';
        }
        return mask;
    }

    // How many effect sounds played so far end in `file`.
    int played(std::string_view file) {
        int n = 0;
        for (const std::string& name : app().audio().files(engine::AudioCall::Op::PlayEffect)) {
            n += name.size() >= file.size() && name.substr(name.size() - file.size()) == file;
        }
        return n;
    }
};

}  // namespace activetest
