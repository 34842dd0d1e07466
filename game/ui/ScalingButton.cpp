/*
 * Wraps a sprite in a layer that turns a touch into a click and shares that touch with a scroll
 * view around it. A press begins in onTouchBegan() and becomes a click only if _pressed is still
 * set, and the button still shown, when the finger lifts. Leaving the hit area, a scroll drag,
 * cancelPress() or going off screen clears it. The sprite's scale follows the press, and
 * _baseScale is what it returns to.
 */
#include "game/ui/ScalingButton.h"

#include "engine/content/ClippingNode.h"
#include "engine/content/ScrollView.h"
#include "engine/content/Sprite.h"
#include "engine/core/Actions.h"

using engine::Event;
using engine::Touch;
using engine::TouchPhase;
using engine::Vec2;

namespace {

constexpr float kStepSeconds = 0.1f;

bool isShownInTree(const engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

// Type 0 dips to 80 %, eases up to 90 % and settles at 80 % while held.
engine::Action* pressAnimation(float s) {
    return engine::Sequence::create(engine::ScaleTo::create(kStepSeconds, 0.8f * s),
                                    engine::ScaleTo::create(kStepSeconds, 0.9f * s),
                                    engine::ScaleTo::create(kStepSeconds, 0.8f * s));
}

// Type 1 squashes wide, then tall, then returns to its size.
engine::Action* squashAnimation(float s) {
    return engine::Sequence::create(engine::ScaleTo::create(kStepSeconds, 0.8f * s, 1.2f * s),
                                    engine::ScaleTo::create(kStepSeconds, 1.2f * s, 0.9f * s),
                                    engine::ScaleTo::create(kStepSeconds, s, s));
}

bool animates(BUTTON_TYPE type) {
    return type == BUTTON_TYPE_PRESS || type == BUTTON_TYPE_SQUASH;
}

}  // namespace

ScalingButton::ScalingButton() = default;

ScalingButton::~ScalingButton() = default;

bool ScalingButton::init() {
    if (!Layer::init()) {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

ScalingButton* ScalingButton::buttonWithSprite(engine::Sprite* sprite, Callback callback,
                                               BUTTON_TYPE type) {
    if (!sprite) {
        return nullptr;
    }
    auto* button = new ScalingButton();
    if (!button->init()) {
        button->release();
        return nullptr;
    }
    button->wrap(sprite, std::move(callback), type);
    button->autorelease();
    return button;
}

void ScalingButton::wrap(engine::Sprite* sprite, Callback callback, BUTTON_TYPE type) {
    _sprite = sprite;
    _callback = std::move(callback);
    _type = type;
    const engine::Size content = sprite->getContentSize();
    // The touch size is taken once, with the scale applied: a 200 × 100 sprite at scale 0.5 gives
    // 100 × 50. The press animation does not change it.
    _size = {content.width * sprite->getScaleX(), content.height * sprite->getScaleY()};
    _baseScale = sprite->getScale();

    engine::RefPtr<engine::Sprite> keep(sprite);  // its parent may hold the last reference
    sprite->removeFromParentAndCleanup(false);
    addChild(sprite);
    // The button takes over the sprite's position before the sprite moves to the button's origin;
    // in the other order the place would be lost.
    setPosition(sprite->getPosition());
    setAnchorPoint({0, 0});
    sprite->setPosition(0, 0);
}

engine::Rect ScalingButton::hitArea() const {
    // Centred on the button's origin: a size of 100 × 50 runs from -50 to 50 and from -25 to 25.
    return {-_size.width / 2, -_size.height / 2, _size.width, _size.height};
}

bool ScalingButton::contains(Vec2 world) const {
    return hitArea().containsPoint(convertToNodeSpace(world));
}

bool ScalingButton::acceptsTouchAt(Vec2 world) const {
    return contains(world) && isShownInTree(this) &&
           engine::ClippingNode::isVisibleThroughClipping(this, world);
}

void ScalingButton::playPressAnimation() {
    // An earlier press or restore animation would otherwise go on changing the scale against the
    // new one.
    _sprite->stopAllActions();
    if (_type == BUTTON_TYPE_PRESS) {
        _sprite->runAction(pressAnimation(_baseScale));
    } else if (_type == BUTTON_TYPE_SQUASH) {
        _sprite->runAction(squashAnimation(_baseScale));
    }
}

void ScalingButton::restoreSprite() {
    _sprite->stopAllActions();
    if (animates(_type)) {
        _sprite->runAction(engine::ScaleTo::create(kStepSeconds, _baseScale));
    }
}

void ScalingButton::releasePress() {
    _pressed = false;
    restoreSprite();
}

void ScalingButton::cancelPress() {
    // Gives up only the click: a scroll view that follows the touch goes on receiving it.
    if (_pressed) {
        releasePress();
    }
}

void ScalingButton::runCallback() {
    if (!_callback) {
        return;
    }
    engine::RefPtr<ScalingButton> keep(this);  // the callback may close what holds us
    Callback callback = _callback;             // and may replace itself
    callback();
}

bool ScalingButton::onTouchBegan(Touch* touch, Event*) {
    if (!_sprite || !acceptsTouchAt(touch->getLocation())) {
        return false;
    }
    _pressed = true;
    playPressAnimation();
    if (engine::ScrollView* view = enclosingScrollView()) {
        forwardedTo_ = view;
        forwardedTouch_ = touch->getId();
        view->interceptTouch(TouchPhase::Began, *touch);
    }
    return true;
}

void ScalingButton::onTouchMoved(Touch* touch, Event*) {
    engine::RefPtr<ScalingButton> keep(this);
    forward(TouchPhase::Moved, *touch);
    // Once given up, a press does not return when the finger slides back, though the scroll view
    // has still been told of the movement.
    if (!_pressed) {
        return;
    }
    const bool scrolling = forwardedTo_ && forwardedTo_->isDragging();
    if (scrolling || !contains(touch->getLocation())) {
        releasePress();
    }
}

void ScalingButton::onTouchEnded(Touch* touch, Event*) {
    engine::RefPtr<ScalingButton> keep(this);
    forward(TouchPhase::Ended, *touch);
    restoreSprite();
    // Read after forwarding, so a press given up during that call does not click.
    const bool click = _pressed && isShownInTree(this);
    // Cleared before the callback, which may take the button off screen or cancel presses and then
    // finds none held.
    _pressed = false;
    if (click) {
        runCallback();
    }
}

void ScalingButton::onTouchCancelled(Touch* touch, Event*) {
    engine::RefPtr<ScalingButton> keep(this);
    forward(TouchPhase::Cancelled, *touch);
    releasePress();
}

engine::ScrollView* ScalingButton::enclosingScrollView() const {
    for (engine::Node* p = getParent(); p; p = p->getParent()) {
        if (auto* view = dynamic_cast<engine::ScrollView*>(p)) {
            // The nearest scroll view decides alone: when its touches are off, one further out is
            // not tried.
            return view->isTouchEnabled() ? view : nullptr;
        }
    }
    return nullptr;
}

void ScalingButton::forward(TouchPhase phase, const Touch& touch) {
    // Only the finger whose id was stored is passed on, so another one cannot move or end the
    // scroll.
    if (!forwardedTo_ || forwardedTouch_ != touch.getId()) {
        return;
    }
    engine::RefPtr<engine::ScrollView> view = forwardedTo_;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        // Forgotten before the view is told, so a call back into this button cannot forward the
        // end twice; the local reference keeps the view alive meanwhile.
        forwardedTo_ = nullptr;
        forwardedTouch_ = -1;
    }
    view->interceptTouch(phase, touch);
}

void ScalingButton::onExit() {
    if (forwardedTo_) {
        forward(TouchPhase::Cancelled, Touch(forwardedTouch_, {}));
    }
    // The end of a finger still down is not heard off screen; a button shown again (a panel
    // kept for the next time) must neither look pressed nor click when that finger lifts.
    if (_pressed) {
        _pressed = false;
        _sprite->stopAllActions();
        // Set directly, not through the timed action of restoreSprite(), so the scale is right
        // before the button leaves.
        _sprite->setScale(_baseScale);
    }
    Layer::onExit();
}
