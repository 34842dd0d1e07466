#pragma once

// Layout checks as the game sees its layouts after the splash: the generated sprite sheets
// loaded, every sprite and button of a layout tree finds its frame (a misspelt frame would
// silently show nothing).

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "engine/backends/headless/HeadlessApp.h"
#include "engine/content/Button.h"
#include "engine/content/LayoutLoader.h"
#include "engine/content/Sprite.h"
#include "engine/content/SpriteFrameCache.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Node.h"

namespace testsupport {

// The sheets the splash loads, by name under "image/plist/".
inline const std::vector<const char*> kSplashSheets = {
    "bonus",        "bonus_fog",      "chains",    "count_stone", "effect",  "effect_flower",
    "effect_milk",  "effect_mystery", "fig_atlas", "figures",     "game_ui", "gem_box_effect",
    "genies_atlas", "goodbomb",       "swirl",     "textures",    "mapnav",
};

// Loads `sheets` into the frame cache; false when this build tree has not drawn them (the
// art tool did not run), judged by `probe`.
inline bool loadSheets(const std::vector<const char*>& sheets, std::string_view probe) {
    engine::LayoutLoader::instance().clearCache();
    if (!engine::FileSystem::instance().exists(std::string("image/plist/") + std::string(probe) +
                                               ".plist")) {
        return false;
    }
    for (const char* sheet : sheets) {
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile(std::string("image/plist/") +
                                                                     sheet + ".plist");
    }
    return true;
}

// Drops what loadSheets and the layouts left in the process-wide caches.
inline void unloadSheets() {
    engine::LayoutLoader::instance().clearCache();
    engine::SpriteFrameCache::instance().removeSpriteFrames();
}

inline bool hasFrame(std::string_view name) {
    return engine::SpriteFrameCache::instance().getSpriteFrameByName(name) != nullptr;
}

// Every sprite and button below `node` finds its frame; `file` names the layout in the
// failure message.
inline void expectFramesFound(engine::Node* node, const std::string& file) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
        EXPECT_NE(sprite->getSpriteFrame(), nullptr)
            << file << ": " << node->getName() << " shows " << sprite->getSpriteFrameName();
    }
    if (auto* button = dynamic_cast<engine::Button*>(node)) {
        EXPECT_NE(button->currentFrame(), nullptr) << file << ": " << node->getName();
    }
    for (engine::Node* child : node->getChildren()) {
        expectFramesFound(child, file);
    }
}

// A headless engine with the sheets a suite's layouts draw from; skipped where the sheets
// have not been drawn.
class LayoutFramesTest : public ::testing::Test {
protected:
    explicit LayoutFramesTest(std::vector<const char*> sheets = {"game_ui"})
        : sheets_(std::move(sheets)) {}

    void SetUp() override {
        if (!loadSheets(sheets_, "game_ui")) {
            GTEST_SKIP() << "the sprite sheets of this build tree have not been drawn";
        }
    }
    void TearDown() override { unloadSheets(); }

    static void expectFramesFound(engine::Node* node, const std::string& file) {
        testsupport::expectFramesFound(node, file);
    }
    static bool hasFrame(std::string_view name) { return testsupport::hasFrame(name); }

    engine::HeadlessApp app_;

private:
    std::vector<const char*> sheets_;
};

}  // namespace testsupport
