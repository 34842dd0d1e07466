// The idle hint: the two pieces of the hinted swap wiggle towards each other once, and a
// touch puts them straight back.
#include "engine/core/Actions.h"
#include "game/base/SoundManager.h"
#include "game/board/Board.h"
#include "game/candies/CandySprite.h"

namespace {

constexpr int kHintSound = 22;
constexpr float kHintStep = 0.2f;
constexpr float kHintAngle = 30.0f;
constexpr float kHintGrowth = 1.2f;

// Tilt one way while growing, swing through to the other side and back, and settle
// untilted at the normal scale. `sign` mirrors the wiggle for the second piece, so the two
// lean towards each other.
engine::FiniteTimeAction* hintWiggle(float sign, float pieceScale) {
    using namespace engine;
    const float angle = sign * kHintAngle;
    return Sequence::create(
        Spawn::create(RotateBy::create(kHintStep, angle),
                      ScaleTo::create(kHintStep, pieceScale * kHintGrowth)),
        RotateBy::create(kHintStep, -angle), RotateBy::create(kHintStep, -angle),
        Spawn::create(RotateBy::create(kHintStep, angle), ScaleTo::create(kHintStep, pieceScale)));
}

}  // namespace

bool Board::isOnBoard(const CandySprite* piece) const {
    return piece && pieces.contains(const_cast<CandySprite*>(piece));
}

void Board::showHints() {
    if (!isOnBoard(hintPiece) || !isOnBoard(hintTarget)) {
        return;
    }
    SoundManager::playEffectSound(kHintSound);
    hintPiece->runAction(hintWiggle(1.0f, pieceScale));
    hintTarget->runAction(hintWiggle(-1.0f, pieceScale));
}

void Board::clearHints(bool forget) {
    for (CandySprite* piece : {hintPiece.get(), hintTarget.get()}) {
        // A piece that has left the board is no longer ours to reset: its remaining actions
        // include the delayed release of a dead piece.
        if (!isOnBoard(piece)) {
            continue;
        }
        piece->stopAllActions();
        if (piece->getCell()) {
            piece->setPosition(piece->isLarge ? getLargeCellCenter(piece->row, piece->col)
                                              : getCellCenter(piece->row, piece->col));
        }
        piece->setRotation(0);
        piece->setScale(pieceScale);
    }
    if (forget) {
        hintPiece = nullptr;
        hintTarget = nullptr;
    }
}
