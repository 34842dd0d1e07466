#pragma once

#include <functional>

#include "engine/core/Layer.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace engine {
class ScrollView;
class Sprite;
}  // namespace engine

// What a ScalingButton does with its sprite while it is pressed.
enum BUTTON_TYPE : int {
    // The sprite shrinks and stays small while the finger is down.
    BUTTON_TYPE_PRESS = 0,
    // The sprite wobbles once and returns to its size.
    BUTTON_TYPE_SQUASH = 1,
};

// Turns a sprite of a layout into a touch button: the button takes the sprite's place, the
// sprite becomes its child at (0, 0), and a press released on it runs one callback.
//
// The hit area is the sprite's size at wrapping time (content size × scale) centred on the
// button's origin, so the sprite should be anchored at its centre, as layouts make them.
// A claimed touch is swallowed: controls below the button never see it. A hidden button (or
// one under a hidden parent) and a button clipped out of its view claim nothing, so it cannot
// steal a tap meant for what the player sees.
//
// Inside a scroll view the button hands its touches to the view as well, so a drag that
// starts on it still scrolls; once the view drags, the press is let go and no callback runs.
class ScalingButton : public engine::Layer {
public:
    using Callback = std::function<void()>;

    // Wraps `sprite` (taken out of its parent); the caller adds the button where the sprite
    // was. Answers null for an absent sprite.
    static ScalingButton* buttonWithSprite(engine::Sprite* sprite, Callback callback,
                                           BUTTON_TYPE type);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    engine::Sprite* getSprite() const { return _sprite; }
    engine::Size getButtonSize() const { return _size; }
    float getBaseScale() const { return _baseScale; }
    BUTTON_TYPE getType() const { return _type; }
    bool isPressed() const { return _pressed; }
    // Lets go of the press of a finger still down: lifting that finger runs no callback.
    void cancelPress();
    // The area that takes touches, in the button's own space.
    engine::Rect hitArea() const;

    engine::Sprite* _sprite = nullptr;  // our child
    engine::Size _size;
    // Run when a press is released on the button; owners replace it directly.
    Callback _callback;
    float _baseScale = 1;
    BUTTON_TYPE _type = BUTTON_TYPE_PRESS;
    bool _pressed = false;

protected:
    ScalingButton();
    ~ScalingButton() override;
    bool init() override;
    // A button leaving the tree mid-touch hands the end of that touch to its scroll view, so
    // the view never stays locked on a touch it will not hear about again.
    void onExit() override;

private:
    void wrap(engine::Sprite* sprite, Callback callback, BUTTON_TYPE type);
    bool acceptsTouchAt(engine::Vec2 world) const;
    bool contains(engine::Vec2 world) const;
    void playPressAnimation();
    void restoreSprite();
    void releasePress();
    void runCallback();
    engine::ScrollView* enclosingScrollView() const;
    void forward(engine::TouchPhase phase, const engine::Touch& touch);

    engine::RefPtr<engine::ScrollView> forwardedTo_;  // kept until its touch has ended
    int forwardedTouch_ = -1;
};
