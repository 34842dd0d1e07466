// A line swapped with an LBomb: the bomb's square first, then three columns, then three
// rows, 0.4 s apart, so the combined blast reads as a widening cross.
#include "engine/core/Actions.h"
#include "game/base/SoundManager.h"
#include "game/board/Board.h"

namespace {

using Reason = ExplosionReason;

constexpr float kWaveGap = 0.4f;
constexpr int kMatchBombAndLineSound = 47;
constexpr std::int32_t kHLineKind = 11;
constexpr std::int32_t kVLineKind = 21;
constexpr std::int32_t kLBombKind = 41;

}  // namespace

void Board::explodeCandies_LBombHVMixed(std::int32_t row, std::int32_t col) {
    // Holds the turn state at animating through both waves; the row wave below sets it back to
    // play.
    turnState = StateAnimating;
    // The square spares the centre, since the column wave reaches it 0.4 s later through the
    // middle column.
    explodeCandies_SmallLBomb(row, col, false);
    showExplosionAnimation(row, col, Reason::ByDefault, toCandyId(kLBombKind));
    SoundManager::playEffectSound(kMatchBombAndLineSound);
    auto* columns = engine::CallFunc::create([this, row, col] {
        // Lines beyond the edge are skipped: at column 0 the loop tries -1, 0 and 1 and fires two
        // columns.
        for (std::int32_t c = col - 1; c <= col + 1; ++c) {
            if (isInside(row, c)) {
                // Each column is centred on the swap's row and includes that cell, otherwise the
                // row would keep a gap there.
                explodeCandies_VLine(row, c, true);
                showExplosionAnimation(row, c, Reason::ByDefault, toCandyId(kVLineKind));
            }
        }
    });
    auto* rowsWave = engine::CallFunc::create([this, row, col] {
        for (std::int32_t r = row - 1; r <= row + 1; ++r) {
            if (isInside(r, col)) {
                explodeCandies_HLine(r, col, true);
                showExplosionAnimation(r, col, Reason::ByDefault, toCandyId(kHLineKind));
            }
        }
        // Set as the row wave is launched, 0.8 s after the square.
        turnState = StatePlay;
    });
    // An empty node that only carries the sequence and removes itself after the last wave.
    engine::Node* timer = engine::Node::create();
    effectLayer->addChild(timer);
    timer->runAction(engine::Sequence::create(engine::DelayTime::create(kWaveGap), columns,
                                              engine::DelayTime::create(kWaveGap), rowsWave,
                                              engine::RemoveSelf::create()));
}
