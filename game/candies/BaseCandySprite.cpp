#include "game/candies/BaseCandySprite.h"

BaseCandySprite* BaseCandySprite::create() {
    auto* piece = new BaseCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}

void BaseCandySprite::updateImage() {
    if (type == CandyAndTargetID::None) {
        return;
    }
    // The timeline is loaded but waits: it plays when the base sends its fly.
    showTransparentBase();
    addLookLayout("Effect/candy_init_offering_base.csb");
    lookTimeline()->pauseAtFrame(0);
    showSlots();
}

void BaseCandySprite::showSlots() {
    engine::Node* root = lookLayout();
    if (!root) {
        return;
    }
    const std::pair<const char*, bool> slots[] = {
        {"red", hasRed}, {"yellow", hasYellow}, {"orange", hasOrange}};
    for (const auto& [name, filled] : slots) {
        if (engine::Node* slot = root->findChildByName(name)) {
            slot->setVisible(filled);
        }
    }
}
