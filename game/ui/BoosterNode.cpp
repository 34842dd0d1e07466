/*
 * Looks up the parts of the booster layout by name once, in init(), and later redraws them from
 * the public `type` and `count`. Parts that were not found stay null and are skipped by the
 * redraw. Nothing watches the two fields, so the widget keeps its old look until updateState()
 * runs again.
 */
#include "game/ui/BoosterNode.h"

#include <array>
#include <string>

#include "engine/content/CheckBox.h"
#include "engine/content/Label.h"
#include "engine/content/LayoutLoader.h"
#include "engine/content/Sprite.h"

namespace {

constexpr std::array<std::string_view, 4> gBoostSpriteNames = {
    "image/plist/game_ui/lock.png",
    "image/plist/game_ui/no_tittle_5.png",
    "image/plist/game_ui/no_tittle_6.png",
    "image/plist/game_ui/no_tittle_4.png",
};

void setShown(engine::Node* node, bool shown) {
    if (node) {
        node->setVisible(shown);
    }
}

}  // namespace

// Values of 4 and above give an empty view, which makes updateState() leave the icon as it is.
std::string_view BoosterNode::boosterSprite(BoosterType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < gBoostSpriteNames.size() ? gBoostSpriteNames[index] : std::string_view{};
}

BoosterNode* BoosterNode::create() {
    auto* node = new BoosterNode();
    node->init();
    node->autorelease();
    return node;
}

BoosterNode* BoosterNode::create(BoosterType type, std::int32_t count) {
    BoosterNode* node = create();
    node->type = type;
    node->count = count;
    // init() draws nothing from the fields, so the first redraw has to come after both are set.
    node->updateState();
    return node;
}

bool BoosterNode::init() {
    if (!engine::Node::init()) {
        return false;
    }
    // A missing layout leaves an empty widget whose redraws change nothing.
    engine::Node* root = engine::loadLayout(kLayoutFile);
    addChild(root);
    checkBox_ = root->findChildByName<engine::CheckBox>("chkBox");
    // Without the check box the other parts are searched for under the root instead.
    engine::Node* box = checkBox_ ? static_cast<engine::Node*>(checkBox_) : root;
    centerCandy_ = box->findChildByName<engine::Sprite>("centerCandy");
    countBack_ = box->findChildByName("icon_countBack");
    plus_ = box->findChildByName("icon_plus");
    countLabel_ = box->findChildByName<engine::Label>("lbl_count");
    return true;
}

void BoosterNode::updateState() {
    const std::string_view sprite = boosterSprite(type);
    if (centerCandy_ && !sprite.empty()) {
        centerCandy_->setSpriteFrame(sprite);
    }
    // A locked slot returns before the clamp below, so with None a count of -3 stays -3.
    if (type == BoosterType::None) {
        setShown(countBack_, false);
        setShown(plus_, false);
        setShown(countLabel_, false);
        return;
    }
    if (count < 1) {
        count = 0;
        setShown(countBack_, false);
        setShown(countLabel_, false);
        setShown(plus_, true);
        return;
    }
    setShown(countBack_, true);
    setShown(countLabel_, true);
    if (countLabel_) {
        countLabel_->setString(std::to_string(count));
    }
    setShown(plus_, false);
}
