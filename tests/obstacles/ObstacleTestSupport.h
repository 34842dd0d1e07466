#pragma once

#include <string>
#include <string_view>

#include "engine/backends/headless/HeadlessApp.h"
#include "game/board/Board.h"
#include "game/board/Cell.h"
#include "game/candies/CandySprite.h"
#include "turn/TurnTestSupport.h"

namespace obstacletest {

// A board test for the obstacle rules: the turn suite's still boards, plus what the
// obstacle scenarios look at (the overlay on top of a cell, the sounds played).
class ObstacleTest : public turntest::TurnTest {
protected:
    // The kind of the overlay on top of the cell's stack, 0 when the stack is empty.
    std::int32_t topOverlay(std::int32_t row, std::int32_t col) const {
        const Cell* square = cell(row, col);
        if (!square || square->fixedPieces.empty()) {
            return 0;
        }
        return idValue(square->fixedPieces[square->fixedPieces.count() - 1]->getType());
    }

    // How many effect sounds played so far end in `file`.
    int played(std::string_view file) {
        int n = 0;
        for (const std::string& name : app().audio().files(engine::AudioCall::Op::PlayEffect)) {
            n += name.size() >= file.size() && name.substr(name.size() - file.size()) == file;
        }
        return n;
    }

    void hit(std::int32_t row, std::int32_t col, ExplosionReason reason) {
        cell(row, col)->explode(reason, false, CandyAndTargetID::None);
    }

    // Cells of the used area with frost on them.
    int frozenCells() const {
        int n = 0;
        for (std::int32_t r = 0; r < board()->rows; ++r) {
            for (std::int32_t c = 0; c < board()->cols; ++c) {
                n += cell(r, c)->isFrozen;
            }
        }
        return n;
    }
};

}  // namespace obstacletest
