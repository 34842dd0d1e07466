// The shuffle of a board without a possible move: the free plain candies trade cells at
// random and glide to their new places. It neither avoids matches nor promises a move;
// the turn loop resolves what it makes and checks again once the board is at rest.
#include "engine/core/Actions.h"
#include "game/base/Math.h"
#include "game/base/SoundManager.h"
#include "game/board/Board.h"
#include "game/candies/CandySprite.h"

namespace {

constexpr int kShuffleSound = 54;
constexpr float kShuffleGlide = 0.8f;

// Draws two different indices below `n` (n > 1) and exchanges the cells of those pieces.
void tradeRandomCells(Board& board, const std::vector<CandySprite*>& free) {
    const auto n = static_cast<std::int32_t>(free.size());
    const std::int32_t a = Math::random(n);
    std::int32_t b = Math::random(n);
    while (b == a) {
        b = Math::random(n);
    }
    board.swapCandiesInternal(free[static_cast<std::size_t>(a)], free[static_cast<std::size_t>(b)]);
}

}  // namespace

void Board::shuffling() {
    SoundManager::playEffectSound(kShuffleSound);
    idleTime = 0;
    const std::vector<CandySprite*> free = collectShufflePieces();
    for (std::size_t i = 0; i + 1 < free.size(); ++i) {
        free[i]->state = CandyState::Busy;
        tradeRandomCells(*this, free);
    }
    // The model has moved; now the sprites follow, each releasing itself when it arrives.
    for (CandySprite* piece : free) {
        piece->runAction(engine::Sequence::create(
            engine::MoveTo::create(kShuffleGlide, getCellCenter(piece->row, piece->col)),
            engine::CallFunc::create([piece] { piece->state = CandyState::Idle; })));
    }
}
