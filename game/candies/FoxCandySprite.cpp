#include "game/candies/FoxCandySprite.h"

FoxCandySprite* FoxCandySprite::create() {
    auto* piece = new FoxCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}

void FoxCandySprite::updateImage() {
    if (type == CandyAndTargetID::None) {
        return;
    }
    showTransparentBase();
    skeleton = engine::SkeletonAnimation::createWithFiles(kSkeletonFile, kAtlasFile);
    const engine::Size size = getContentSize();
    skeleton->setPosition(size.width / 2, size.height / 2);
    skeleton->setAnimation(0, "normal", true);
    addChild(skeleton);
    if (!skeleton->isLoaded()) {
        auto* still = engine::Sprite::createWithSpriteFrameName(kStillImage);
        still->setPosition(size.width / 2, size.height / 2);
        addChild(still);
    }
}
