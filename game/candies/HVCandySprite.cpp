/*
 * Derives both the look and the blast direction of a line special from its two-digit kind.
 */
#include "game/candies/HVCandySprite.h"

#include "game/candies/PieceImages.h"
#include "game/candies/SpecialBlastReaction.h"

HVCandySprite* HVCandySprite::create() {
    auto* piece = new HVCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}

void HVCandySprite::updateImage() {
    if (type == CandyAndTargetID::None) {
        return;
    }
    const std::int32_t kind = idValue(type);
    const std::int32_t color = kind % 10;
    // The last digit is the colour and the tens digit the direction: kind 23 shows the vertical
    // look in colour 3, kind 13 the horizontal one.
    if (kind >= 21) {
        showLayoutLook("Effect/candy_init_vline_back.csb", vLineColorImage(color));
    } else {
        showLayoutLook("Effect/candy_init_hline_back.csb", hLineColorImage(color));
    }
}

bool HVCandySprite::explodeSelf(ExplosionReason reason, CandyAndTargetID) {
    const bool vertical = idValue(type) / 10 == 2;
    return explodeWithOwnBlast(*this, reason,
                               vertical ? ExplosionReason::VLine : ExplosionReason::HLine);
}
