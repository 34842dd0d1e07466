#include "game/candies/PackageCandySprite.h"

PackageCandySprite* PackageCandySprite::create() {
    auto* piece = new PackageCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}

void PackageCandySprite::updateImage() {
    if (type == CandyAndTargetID::None) {
        return;
    }
    showTransparentBase();
    addLookLayout("Effect/candy_init_package_candy.csb");
    timeline = lookTimeline();
    timeline->playAnimation("normal", true);
}
