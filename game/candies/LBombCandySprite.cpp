/*
 * Shows a bomb special in the colour given by the last digit of its kind, so 43 uses colour 3, and
 * passes hits to the shared blast routine with SmallLBomb as its own blast.
 */
#include "game/candies/LBombCandySprite.h"

#include "game/candies/PieceImages.h"
#include "game/candies/SpecialBlastReaction.h"

LBombCandySprite* LBombCandySprite::create() {
    auto* piece = new LBombCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}

void LBombCandySprite::updateImage() {
    if (type == CandyAndTargetID::None) {
        return;
    }
    showLayoutLook("Effect/candy_init_t_bomb_back.csb", lBombColorImage(idValue(type) % 10));
}

bool LBombCandySprite::explodeSelf(ExplosionReason reason, CandyAndTargetID) {
    return explodeWithOwnBlast(*this, reason, ExplosionReason::SmallLBomb);
}
