#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Node.h"
#include "game/base/BoosterType.h"

namespace engine {
class CheckBox;
class Label;
class Sprite;
}  // namespace engine
class BoosterBar;

// The widget of one in-game booster on the booster bar: its icon on a check box, the stock
// in a small badge, or a plus sign when the stock is empty (a tap then offers the shop).
// It is the layout "dialog/BoosterNode.csb" with the child "chkBox" and, under it,
// "centerCandy" (sprite), "icon_countBack", "icon_plus" and "lbl_count" (text).
//
// The bar sets `type` and `count` and calls updateState() after each change.
class BoosterNode : public engine::Node {
public:
    static constexpr const char* kLayoutFile = "dialog/BoosterNode.csb";

    // The booster icon by BoosterType (index 0: the lock of a booster not offered).
    static std::string_view boosterSprite(BoosterType type);

    static BoosterNode* create();
    // A widget already showing `type` with `count` in stock.
    static BoosterNode* create(BoosterType type, std::int32_t count);
    bool init() override;

    // Redraws the icon and the stock badge from `type` and `count`; a count below 1 is
    // shown (and kept) as 0.
    void updateState();

    engine::CheckBox* getCheckBox() const { return checkBox_; }
    engine::Sprite* getCenterCandy() const { return centerCandy_; }
    engine::Node* getCountBack() const { return countBack_; }
    engine::Node* getPlus() const { return plus_; }
    engine::Label* getCountLabel() const { return countLabel_; }

    // None (0) marks a locked slot.
    BoosterType type = BoosterType::None;
    std::int32_t count = 0;
    BoosterBar* bar = nullptr;

private:
    BoosterNode() = default;

    engine::CheckBox* checkBox_ = nullptr;
    engine::Sprite* centerCandy_ = nullptr;
    engine::Node* countBack_ = nullptr;
    engine::Node* plus_ = nullptr;
    engine::Label* countLabel_ = nullptr;
};
