/*
 * Draws one level target by turning an id and a remaining count into an icon frame, a scale, a
 * number and a tick. init() looks up the layout's children once, and updateState() later skips
 * whichever of them is null. lookFor() reads no widget state, so the choice of icon depends on its
 * two arguments alone.
 */
#include "game/ui/TargetNode.h"

#include <string>

#include "engine/content/Label.h"
#include "engine/content/LayoutLoader.h"
#include "engine/content/Sprite.h"
#include "game/candies/PieceImages.h"

namespace {

constexpr std::int32_t kTargetGold = 144;
constexpr std::int32_t kTargetTreasure = 145;
constexpr std::int32_t kTargetBuilding = 146;
constexpr std::int32_t kTargetKey = 147;
constexpr float kSmallIconScale = 2.0f;

bool isDropItem(std::int32_t id) {
    return id >= 106 && id <= 109;
}

// The length test comes first because size() - 4 would wrap around on a shorter name and make
// substr throw. A bare ".png" is refused too.
bool endsWithPng(std::string_view name) {
    return name.size() > 4 && name.substr(name.size() - 4) == ".png";
}

}  // namespace

TargetNode* TargetNode::create() {
    auto* node = new TargetNode();
    node->init();
    node->autorelease();
    return node;
}

TargetNode* TargetNode::create(CandyAndTargetID id, std::int32_t count) {
    TargetNode* node = create();
    node->targetId = id;
    node->count = count;
    node->done = false;
    node->updateState();
    return node;
}

bool TargetNode::init() {
    // A missing layout leaves an empty widget whose redraws change nothing.
    engine::Node* root = engine::loadLayout(kLayoutFile);
    addChild(root);
    targetCandy_ = root->findChildByName<engine::Sprite>("targetCandy");
    countLabel_ = root->findChildByName<engine::Label>("lbl_count");
    tick_ = root->findChildByName("item_tick");
    return true;
}

TargetNode::Look TargetNode::lookFor(std::int32_t id, std::int32_t count) {
    if (isDropItem(id)) {
        return {dropItemImage(id), kSmallIconScale};
    }
    switch (id) {
        case kTargetGold:
            return {"image/plist/figures/gold_group.png", 0.0f};
        case kTargetTreasure:
            return {"image/plist/figures/box_group.png", 0.0f};
        case kTargetBuilding:
            return {count < 1 ? "image/plist/figures/building_part1.png"
                              : "image/plist/figures/building_part.png",
                    0.0f};
        case kTargetKey:
            return {"image/plist/figures/bonus2_h.png", kSmallIconScale};
        default:
            break;
    }
    // Candies of a colour and obstacles are collected as pieces: they show their own image.
    const std::string_view image = pieceImageName(id);
    // A name without the ending gives an empty frame, so updateState() keeps the picture already
    // shown, yet still sets the scale to 1.
    return {endsWithPng(image) ? image : std::string_view{}, 1.0f};
}

void TargetNode::updateState() {
    const std::int32_t id = idValue(targetId);
    const Look look = lookFor(id, count);
    if (targetCandy_ && !look.frame.empty()) {
        targetCandy_->setSpriteFrame(look.frame);
    }
    if (targetCandy_ && look.scale > 0.0f) {
        targetCandy_->setScale(look.scale);
    }
    // Zero and negative counts both finish the target; `done` is neither read nor changed here.
    const bool finished = count < 1;
    if (tick_) {
        tick_->setVisible(finished);
    }
    if (countLabel_) {
        // A building never shows its number: at count 3 its label is set to "3" but stays hidden,
        // and at 0 the tick appears.
        countLabel_->setVisible(!finished && id != kTargetBuilding);
        if (!finished) {
            countLabel_->setString(std::to_string(count));
        }
    }
}
