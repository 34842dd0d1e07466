#pragma once

#include <array>
#include <functional>

#include "engine/core/Node.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class ScalingButton;

// The controls of one level slot of a map segment: the squash button made from the slot's
// "btn", the number "lbl_level", the stars "star1".."star3" and the kind picture "img_btn".
//
// It is a node only to carry the level number as its tag and to be reference counted; it is
// never added to the scene. The slot node of the layout stays where it is and holds the
// controls; a segment relabels its slots with setLevel as it moves along the map.
class LevelButton : public engine::Node {
public:
    using Listener = std::function<void(LevelButton* sender)>;
    static constexpr int kKindCount = 5;
    static constexpr int kButtonZOrder = 1;
    static constexpr int kLabelZOrder = 5;

    // The kind pictures of an open and of a locked level, indexed by the level's kind.
    static const std::array<const char*, kKindCount> LevelBtnActiveNames;
    static const std::array<const char*, kKindCount> LevelBtnDisableNames;

    // Null when the slot is absent.
    static LevelButton* create(engine::Node* slot);

    // Shows level `n` in the slot: hidden beyond the catalogue, locked above the top level
    // (no touch, no stars), otherwise open with the stars the player holds for it.
    void setLevel(int n);
    // Replaces what a tap does; the button passes itself.
    void setListener(Listener listener);

    engine::Node* getSlot() const { return slot_; }
    ScalingButton* getButton() const { return button_; }
    engine::Label* getLabel() const { return label_; }
    engine::Sprite* getImage() const { return image_; }
    engine::Node* getStar(int i) const;  // 0..2
    // The height of the kind picture, which places markers on top of the button.
    float imageHeight() const;

protected:
    explicit LevelButton(engine::Node* slot);
    ~LevelButton() override;

private:
    void showLocked(int kind);
    void showOpen(int kind, int n);
    void setButtonTouch(bool on);

    engine::Node* slot_ = nullptr;     // owned by the segment's node
    ScalingButton* button_ = nullptr;  // a child of the slot
    engine::Label* label_ = nullptr;   // a child of the slot
    engine::Sprite* image_ = nullptr;  // inside the button
    std::array<engine::Node*, 3> stars_{};
    Listener listener_;
};
