#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Node.h"
#include "game/board/CandyAndTargetID.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The widget of one level target: its icon, the count still to collect and a tick once
// nothing is left. It is the layout "dialog/TargetNode.csb" with the children
// "targetCandy" (sprite), "lbl_count" (text) and "item_tick".
//
// The target bar and the level dialogs both show targets with it; they set `targetId` and
// `count` and call updateState() after each change.
class TargetNode : public engine::Node {
public:
    static constexpr const char* kLayoutFile = "dialog/TargetNode.csb";

    static TargetNode* create();
    // A widget already showing `id` with `count` left.
    static TargetNode* create(CandyAndTargetID id, std::int32_t count);
    bool init() override;

    // Redraws the icon, the count and the tick from `targetId` and `count`.
    void updateState();

    // The icon frame and its image scale for a target id (scale 0 keeps the current one).
    struct Look {
        std::string_view frame;
        float scale = 0.0f;
    };
    static Look lookFor(std::int32_t id, std::int32_t count);

    engine::Sprite* getTargetCandy() const { return targetCandy_; }
    engine::Label* getCountLabel() const { return countLabel_; }
    engine::Node* getTick() const { return tick_; }

    CandyAndTargetID targetId = CandyAndTargetID::None;
    std::int32_t count = 0;
    bool done = false;

private:
    TargetNode() = default;

    engine::Sprite* targetCandy_ = nullptr;
    engine::Label* countLabel_ = nullptr;
    engine::Node* tick_ = nullptr;
};
