#include "game/candies/DropCandySprite.h"

#include "game/candies/PieceImages.h"

DropCandySprite* DropCandySprite::create() {
    auto* piece = new DropCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}

void DropCandySprite::updateImage() {
    if (type == CandyAndTargetID::None) {
        return;
    }
    engine::Node* root = showLayoutLook("Effect/candy_init_dropItem.csb");
    if (auto* candy = root->findChildByName<engine::Sprite>("candy")) {
        candy->setSpriteFrame(dropItemImage(idValue(type)));
    }
}
