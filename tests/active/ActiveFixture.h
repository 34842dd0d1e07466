#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/backends/headless/HeadlessApp.h"
#include "game/base/GameState.h"
#include "game/board/Board.h"
#include "game/board/Cell.h"
#include "game/candies/CandySprite.h"
#include "game/flow/TargetBar.h"
#include "support/HeldBoardTest.h"

namespace activetest {

using Cells = boardtest::Cells;

// Yellow, blue and green along the diagonals; red is left to the tests.
inline std::string patternGrid(int rows, int cols, const Cells& overrides = {}) {
    return boardtest::patternGrid(rows, cols, {"y", "b", "g"}, overrides);
}

// Board tests of the active elements (the held board of the support fixture).
class ActiveTest : public boardtest::HeldBoardTest {
protected:
    ActiveTest() { settleSeconds = 4.0f; }

    template <typename T>
    T* pieceAs(int row, int col) const {
        return dynamic_cast<T*>(piece(row, col));
    }

    void hit(int row, int col, ExplosionReason reason,
             CandyAndTargetID by = CandyAndTargetID::None) {
        cell(row, col)->explode(reason, false, by);
    }

    std::int32_t score() const { return targetBar() ? targetBar()->getScore() : 0; }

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
