#include "game/candies/TreasureCandySprite.h"

TreasureCandySprite* TreasureCandySprite::create() {
    auto* piece = new TreasureCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}

// The piece table leaves the treasure transparent; it shows the chest at the path's end.
void TreasureCandySprite::updateImage() {
    if (type == CandyAndTargetID::None) {
        return;
    }
    showImageOrLayout("image/plist/figures/way_finish.png");
}
