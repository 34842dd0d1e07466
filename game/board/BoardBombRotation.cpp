// Rotating bombs on the board: the step that sets off one full bomb, and its blast over
// the whole board.
#include <algorithm>
#include <cmath>

#include "engine/core/Actions.h"
#include "game/board/Board.h"
#include "game/candies/BombRotationCandySprite.h"
#include "game/candies/ExactPiece.h"

namespace {

constexpr float kBlastStart = 2.5f;
constexpr float kBlastStep = 0.1f;  // seconds per cell of distance
constexpr float kAnimatingTime = 3.0f;

bool isRotatingBomb(const CandySprite* piece) {
    return piece && piece->getType() == CandyAndTargetID::BombRotation;
}

}  // namespace

// One bomb per call: the blast of the first changes the board the next one stands on.
bool Board::processWithBombRotation() {
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            auto* bomb = exactPiece<BombRotationCandySprite>(getCandy(r, c));
            if (bomb && bomb->realExplode()) {
                return true;
            }
        }
    }
    return false;
}

// The explosions spread from the middle of the square outwards after the bomb's own
// effect has played; they set no drop block and are not counted per column. The turn
// state holds the board for 3 s, but the far corners of a large board explode later than
// that: the hold time keeps the loop waiting for the last of them, so nothing falls into a
// cell that is about to explode and the board is not at rest while explosions are due.
void Board::explodeCandies_ByBombRotation(float row, float col) {
    BoardActivity::Ticket blast = beginWork(Work::Rotation);
    runAction(
        engine::Sequence::create(engine::DelayTime::create(kAnimatingTime),
                                 engine::CallFunc::create([blast]() mutable { blast.done(); })));
    float last = 0;
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            Cell* cell = getCell(r, c);
            if (!cell || isRotatingBomb(getCandy(r, c))) {
                continue;
            }
            const float dr = float(r) - row;
            const float dc = float(c) - col;
            const float delay = kBlastStart + kBlastStep * std::sqrt(dr * dr + dc * dc);
            last = std::max(last, delay);
            engine::Node* timer = engine::Node::create();
            effectLayer->addChild(timer);
            timer->runAction(engine::Sequence::create(
                engine::DelayTime::create(delay), engine::CallFunc::create([cell] {
                    cell->explode(ExplosionReason::BySpecial, false, CandyAndTargetID::None);
                }),
                engine::RemoveSelf::create()));
        }
    }
    holdFor(last);
}
