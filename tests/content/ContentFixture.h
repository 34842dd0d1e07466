#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backends/headless/HeadlessApp.h"
#include "engine/content/LayoutLoader.h"
#include "engine/content/SpriteFrameCache.h"
#include "engine/content/TextureCache.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/RenderQueue.h"
#include "engine/core/Scene.h"

namespace content_test {

// Empties every content cache, so that no test sees another's sheets or layouts.
inline void clearContentCaches() {
    engine::LayoutLoader::instance().clearCache();
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    engine::TextureCache::instance().removeAllTextures();
}

// A headless engine whose assets are the content fixtures (tests/data/content) and the
// system's TrueType fonts (for "dejavu/DejaVuSans.ttf"), with fresh caches per test.
class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = std::make_unique<engine::HeadlessApp>();
        engine::FileSystem::instance().setSearchPaths(
            {std::string(VELLOMAR_TEST_DATA) + "/content", "/usr/share/fonts/truetype"});
        clearContentCaches();
        scene_ = engine::Scene::create();
        app_->runScene(scene_);
        app_->step();
    }

    void TearDown() override {
        scene_ = nullptr;
        app_.reset();
        clearContentCaches();
        engine::FileSystem::instance().resetToDefaults();
    }

    void loadTestSheet() {
        ASSERT_EQ(
            engine::SpriteFrameCache::instance().addSpriteFramesWithFile("sheets/test_sheet.plist"),
            3u);
    }

    // What a node and its subtree draw, placed in the scene's space.
    static engine::RenderQueue render(engine::Node* node) {
        engine::RenderQueue queue;
        engine::Transform parent = node->getParent() ? node->getParent()->getNodeToWorldTransform()
                                                     : engine::Transform::identity();
        node->visit(queue, parent, engine::DrawState{});
        return queue;
    }

    engine::HeadlessApp& app() { return *app_; }
    engine::Scene* scene() { return scene_.get(); }

private:
    std::unique_ptr<engine::HeadlessApp> app_;
    engine::RefPtr<engine::Scene> scene_;
};

}  // namespace content_test
