#include "game/candies/MakerCandySprite.h"

#include "game/candies/PieceImages.h"

MakerCandySprite* MakerCandySprite::create() {
    auto* piece = new MakerCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}

void MakerCandySprite::updateImage() {
    if (type == CandyAndTargetID::None) {
        return;
    }
    showTransparentBase();
    addLookLayout(makerLayout(idValue(type)));
    timeline = lookTimeline();
    timeline->playAnimation("normal", true);
}
