#pragma once

#include "engine/core/Event.h"
#include "engine/core/EventListener.h"
#include "engine/core/Node.h"

namespace engine {

// A node the size of the design area that can take touches and keys through virtual handlers.
// Its bottom left corner sits at its position; it scales and rotates around its centre.
//
// setTouchEnabled(true) registers a one-by-one touch listener with the layer's scene-graph
// priority whose handlers are the onTouch* functions below; setKeyboardEnabled(true) does the
// same for the onKey* functions. Subclasses that want different listeners register their own.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchListener_ && touchListener_->isRegistered(); }
    void setSwallowsTouches(bool on);
    bool isSwallowsTouches() const { return swallows_; }
    void setKeyboardEnabled(bool on);
    bool isKeyboardEnabled() const { return keyListener_ && keyListener_->isRegistered(); }

    // Default handlers: claim nothing, do nothing.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    virtual void onKeyPressed(KeyCode key, Event* event);
    virtual void onKeyReleased(KeyCode key, Event* event);

protected:
    Layer();
    ~Layer() override;

private:
    RefPtr<EventListenerTouchOneByOne> touchListener_;
    RefPtr<EventListenerKeyboard> keyListener_;
    bool swallows_ = true;
};

// A layer filled with one colour (the colour and opacity of the node).
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);
    bool initWithColor(Color4B color, float width, float height);

    void draw(RenderQueue& queue, const Transform& world, const DrawState& state) override;

protected:
    LayerColor() = default;
};

}  // namespace engine
