/*
 * Gives the scene tree two node kinds: a window-sized node that can listen for input, and one that
 * also fills its rectangle with a colour. Switching input on registers a listener tied to the
 * node, whose lambdas call the node's virtual handlers. Fill colour lives in the node's own colour
 * and opacity, so drawing uses the cascaded values.
 */
#include "engine/core/Layer.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/RenderQueue.h"

namespace engine {

namespace {
EventDispatcher& dispatcher() {
    return *Director::getInstance()->getEventDispatcher();
}
}  // namespace

Layer* Layer::create() {
    auto* layer = new Layer();
    layer->init();
    layer->autorelease();
    return layer;
}

Layer::Layer() {
    // Without this flag a layer left at position (0, 0) would be centred on its parent's corner,
    // with three quarters of it outside.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
}

Layer::~Layer() = default;

bool Layer::init() {
    // The window size is read once here; a later change to it does not resize the layer.
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

// The early return compares with the dispatcher's registration, not just the pointer, so a
// listener that is no longer registered counts as off and enabling builds a new one.
void Layer::setTouchEnabled(bool on) {
    if (on == isTouchEnabled()) {
        return;
    }
    if (!on) {
        dispatcher().removeEventListener(touchListener_);
        touchListener_ = nullptr;
        return;
    }
    touchListener_ = EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(swallows_);
    touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touchListener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    touchListener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    touchListener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    dispatcher().addEventListenerWithSceneGraphPriority(touchListener_, this);
}

void Layer::setSwallowsTouches(bool on) {
    // Kept even without a listener, because setTouchEnabled applies it to the one it creates
    // later.
    swallows_ = on;
    if (touchListener_) {
        touchListener_->setSwallowTouches(on);
    }
}

void Layer::setKeyboardEnabled(bool on) {
    if (on == isKeyboardEnabled()) {
        return;
    }
    if (!on) {
        dispatcher().removeEventListener(keyListener_);
        keyListener_ = nullptr;
        return;
    }
    keyListener_ = EventListenerKeyboard::create();
    keyListener_->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    keyListener_->onKeyReleased = [this](KeyCode k, Event* e) { onKeyReleased(k, e); };
    dispatcher().addEventListenerWithSceneGraphPriority(keyListener_, this);
}

bool Layer::onTouchBegan(Touch*, Event*) {
    return false;
}
void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}
void Layer::onKeyPressed(KeyCode, Event*) {}
void Layer::onKeyReleased(KeyCode, Event*) {}

LayerColor* LayerColor::create() {
    return create(Color4B(0, 0, 0, 0));
}

LayerColor* LayerColor::create(Color4B color) {
    const Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    auto* layer = new LayerColor();
    layer->initWithColor(color, width, height);
    layer->autorelease();
    return layer;
}

bool LayerColor::initWithColor(Color4B color, float width, float height) {
    // Layer::init is not called on this path, so the size comes only from the arguments.
    setContentSize({width, height});
    setColor(color.rgb());
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(RenderQueue& queue, const Transform& world, const DrawState& state) {
    const Size s = getContentSize();
    queue.addSolidQuad(world, {0, 0, s.width, s.height}, state.color4());
}

}  // namespace engine
