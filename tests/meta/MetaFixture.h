#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessApp.h"
#include "engine/content/LayoutLoader.h"
#include "engine/content/Sprite.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Layer.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/base/SoundManager.h"
#include "game/ui/ScaledLayer.h"

namespace meta_test {

// A layer that records the touches and keys that reach it: it stands for the screen under
// a dialog or a button.
class RecordingLayer : public engine::Layer {
public:
    static RecordingLayer* create() {
        auto* layer = new RecordingLayer();
        layer->init();
        layer->setTouchEnabled(true);
        layer->setKeyboardEnabled(true);
        layer->autorelease();
        return layer;
    }
    bool onTouchBegan(engine::Touch*, engine::Event*) override {
        ++touches;
        return true;
    }
    void onKeyReleased(engine::KeyCode, engine::Event*) override { ++keys; }

    int touches = 0;
    int keys = 0;
};

// A headless engine on a window of the given size (720 × 1280 unless a test asks for
// another screen), a running scene with a recording layer at its bottom, the dialog
// fixtures as assets, and scaling values computed afresh for that window.
class MetaTest : public ::testing::Test {
protected:
    void SetUp() override { start({720, 1280}); }

    void TearDown() override {
        under_ = nullptr;
        scene_ = nullptr;
        app_.reset();
        pro::ScaledLayer::resetValues();
        engine::LayoutLoader::instance().clearCache();
        engine::FileSystem::instance().resetToDefaults();
    }

    // Starts over on a window of `frame` pixels.
    void start(engine::Size frame) {
        under_ = nullptr;
        scene_ = nullptr;
        app_.reset();
        app_ = std::make_unique<engine::HeadlessApp>(frame);
        pro::ScaledLayer::resetValues();
        engine::LayoutLoader::instance().clearCache();
        engine::FileSystem::instance().setSearchPaths({std::string(VELLOMAR_TEST_DATA) + "/meta"});
        SoundManager::_effectsOn = true;
        scene_ = engine::Scene::create();
        under_ = RecordingLayer::create();
        scene_->addChild(under_, -1);
        app_->runScene(scene_);
        app_->step();
    }

    // A sprite of `size` design units (no image: only its size matters here).
    static engine::Sprite* blankSprite(engine::Size size) {
        engine::Sprite* sprite = engine::Sprite::create();
        sprite->setContentSize(size);
        return sprite;
    }

    // The effect files played so far, in order.
    std::vector<std::string> playedEffects() const {
        return app_->audio().files(engine::AudioCall::Op::PlayEffect);
    }

    engine::HeadlessApp& app() { return *app_; }
    engine::Scene* scene() { return scene_.get(); }
    RecordingLayer* under() { return under_.get(); }

private:
    std::unique_ptr<engine::HeadlessApp> app_;
    engine::RefPtr<engine::Scene> scene_;
    engine::RefPtr<RecordingLayer> under_;
};

}  // namespace meta_test
