#pragma once

#include "engine/core/Layer.h"
#include "engine/core/Scene.h"

namespace vellomar::demo {

// The demo's one scene: a colour layer, a turning texture made in memory, a title label,
// a small board whose pieces are clipped to its tiles, a fountain of sparks, a row of candies from
// the generated sheets when they exist, and a marker that follows the mouse (with a click sound).
// Escape or backspace ends the demo; the digit keys recolour the marker.
class DemoLayer : public engine::Layer {
public:
    static engine::Scene* createScene();
    static DemoLayer* create();
    bool init() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

private:
    void addChecker();
    void addTitle();
    void addBoard();
    void addParticles();
    void addCandies();
    void addMarker();

    engine::Node* marker_ = nullptr;
};

}  // namespace vellomar::demo
