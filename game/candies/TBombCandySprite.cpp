/*
 * Builds the diagonal bomb, picks its look from its type and leaves its explosion to the shared
 * blast reaction, with XBomb as the ordinary area.
 */
#include "game/candies/TBombCandySprite.h"

#include "game/candies/PieceImages.h"
#include "game/candies/SpecialBlastReaction.h"

TBombCandySprite* TBombCandySprite::create() {
    auto* piece = new TBombCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}

void TBombCandySprite::updateImage() {
    if (type == CandyAndTargetID::None) {
        return;
    }
    // The last digit picks the colour: 33 gives 3.
    showLayoutLook("Effect/candy_init_x_bomb_back.csb", tBombColorImage(idValue(type) % 10));
}

bool TBombCandySprite::explodeSelf(ExplosionReason reason, CandyAndTargetID) {
    return explodeWithOwnBlast(*this, reason, ExplosionReason::XBomb);
}
