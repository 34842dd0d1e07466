#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessApp.h"
#include "engine/content/LayoutLoader.h"
#include "engine/core/FileSystem.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/base/SoundManager.h"
#include "game/board/LevelManager.h"
#include "game/candies/SpawnManager.h"
#include "game/flow/GamePlayScene.h"
#include "game/meta/BgSegment.h"
#include "game/meta/LevelButton.h"
#include "game/meta/LevelDialogHost.h"
#include "game/meta/LevelSelectScene.h"
#include "game/meta/MapDialog.h"
#include "game/meta/OpenLevelDialog.h"
#include "game/progress/GameData.h"
#include "game/ui/ScaledLayer.h"
#include "support/FixedWallClock.h"
#include "support/GameSingletons.h"
#include "support/TestStore.h"

namespace map_test {

// The geometry of a test map: the bottom piece and the four ring pieces, each with its
// height and number of level slots. Slots are spread evenly up a piece, the first at
// `firstSlotY`; the slot's kind picture is `imageHeight` high.
struct MapShape {
    float baseHeight = 300;
    std::vector<float> heights = {1000, 1000, 1000, 1000};
    std::vector<int> levels = {20, 20, 20, 20};
    float firstSlotY = 30;
    float imageHeight = 40;
    // Slot x alternates between these, so x is checked as well as y.
    float leftX = 200, rightX = 520;
    float lockHeight = 100;
};

// The map's layout file for `shape`, in the game's layout format.
inline std::string mapLayoutText(const MapShape& shape) {
    std::ostringstream out;
    out << R"({"root": {"name": "root", "size": [720, 1280], "children": [)";
    out << R"({"name": "seg0", "size": [720, )" << shape.baseHeight
        << R"(], "anchor": [0.5, 0.5]})";
    for (std::size_t s = 0; s < shape.heights.size(); ++s) {
        const float height = shape.heights[s];
        const int count = shape.levels[s];
        const float step = (height - shape.firstSlotY) / static_cast<float>(count);
        out << R"(, {"name": "seg)" << s + 1 << R"(", "size": [720, )" << height
            << R"(], "anchor": [0.5, 0.5], "children": [{"name": "level", "children": [)";
        for (int k = 0; k < count; ++k) {
            const float y = shape.firstSlotY + step * static_cast<float>(k);
            const float x = k % 2 == 0 ? shape.leftX : shape.rightX;
            out << (k ? ", " : "") << R"({"name": "slot)" << k << R"(", "position": [)" << x << ", "
                << y << R"(], "children": [)"
                << R"({"type": "sprite", "name": "btn", "size": [60, 60], "children": [)"
                << R"({"type": "sprite", "name": "img_btn", "size": [50, )" << shape.imageHeight
                << R"(]}]},)"
                << R"({"type": "text", "name": "lbl_level", "text": "?"},)"
                << R"({"type": "sprite", "name": "star1", "size": [10, 10]},)"
                << R"({"type": "sprite", "name": "star2", "size": [10, 10]},)"
                << R"({"type": "sprite", "name": "star3", "size": [10, 10]}]})";
        }
        out << "]}]}";
    }
    out << R"(, {"type": "sprite", "name": "maplock", "size": [300, )" << shape.lockHeight
        << "]}]}}";
    return out.str();
}

// A headless engine, a progress store in a fresh folder, a catalogue of `levelCount`
// copies of the first test level with the given kinds, and a map of the given shape
// (registered under the map's layout path; the header, chest and overview use the game's
// own files).
class MapTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The map opens a level through the factory the application registers.
        LevelSelectScene::setPlaySceneFactory(&GamePlayScene::createScene);
        storeDir_ = testsupport::useFreshStoreDirectory("map");
        app_ = std::make_unique<engine::HeadlessApp>(frameSize_);
        engine::FileSystem::instance().resetToDefaults();
        pro::ScaledLayer::resetValues();
        SoundManager::_effectsOn = true;
        SoundManager::_bgMusicOn = true;
        LevelSelectScene::_topLevelSuccesed = false;
        LevelSelectScene::_autoOpenLevelIndex = 0;
    }

    void TearDown() override {
        scene_ = nullptr;
        app_.reset();
        LevelDialogHost::set(nullptr);
        LevelSelectScene::_topLevelSuccesed = false;
        LevelSelectScene::_autoOpenLevelIndex = 0;
        testsupport::resetGameSingletons(storeDir_);
    }

    // `count` levels, all copies of the first test level, kinds from `kinds` in turn.
    static void loadCatalogue(int count, const std::vector<int>& kinds = {0}) {
        std::ifstream in(std::string(VELLOMAR_TEST_DATA) + "/levels/valid/levels.json");
        std::stringstream text;
        text << in.rdbuf();
        rapidjson::Document doc;
        doc.Parse(text.str().c_str());
        ASSERT_TRUE(doc.IsObject());
        rapidjson::Value first(doc["levels"][0], doc.GetAllocator());
        rapidjson::Value levels(rapidjson::kArrayType);
        std::string types = "[";
        for (int i = 0; i < count; ++i) {
            levels.PushBack(rapidjson::Value(first, doc.GetAllocator()), doc.GetAllocator());
            types +=
                (i ? ", " : "") + std::to_string(kinds[static_cast<std::size_t>(i) % kinds.size()]);
        }
        types += "]";
        doc["levels"] = levels;
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        doc.Accept(writer);
        ASSERT_TRUE(LevelManager::getInstance()->loadFromText(buffer.GetString(), types));
    }

    static void useShape(const MapShape& shape) {
        std::string error;
        ASSERT_TRUE(engine::LayoutLoader::instance().addLayoutText(LevelSelectScene::kMapLayout,
                                                                   mapLayoutText(shape), &error))
            << error;
    }

    static void setTopLevel(int top) {
        GameData* data = GameData::getInstance();
        data->topLevel = top;
        data->store->setInt(GameData::kTopLevelKey, top);
    }

    // The player was asked to rate the game today at this top level, so entering the map
    // opens no rate dialog over what a test touches.
    static void rateAskedToday() {
        GameData* data = GameData::getInstance();
        data->setRateAbsDays();
        data->setRateLevelId(data->topLevel);
    }

    static void setStars(int level, int stars) {
        GameData::getInstance()->store->setInt(GameData::kStarKeyPrefix + std::to_string(level),
                                               stars);
    }

    // Builds the map in a new scene and lets it enter.
    LevelSelectScene* openMap() {
        scene_ = LevelSelectScene::createScene();
        app_->runScene(scene_.get());
        app_->step();
        return LevelSelectScene::_instance;
    }

    // Where a slot's button top lies in the map's content, from the nodes on screen.
    static engine::Vec2 contentPositionOf(const LevelButton* button) {
        const engine::Node* slot = button->getSlot();
        const engine::Node* content =
            LevelSelectScene::_instance->getScrollView()->getInnerContainer();
        const engine::Vec2 world = slot->getParent()->convertToWorldSpace(slot->getPosition());
        const engine::Vec2 local = content->convertToNodeSpace(world);
        return {local.x, local.y + button->imageHeight() / 2};
    }

    // The dialogs of type T that are on the map now.
    template <class T>
    static std::vector<T*> dialogsOnMap() {
        std::vector<T*> found;
        for (engine::Node* child : LevelSelectScene::_instance->getChildren()) {
            if (auto* dialog = dynamic_cast<T*>(child)) {
                found.push_back(dialog);
            }
        }
        return found;
    }

    engine::HeadlessApp& app() { return *app_; }
    // The window the map is shown in; a subclass may set another before SetUp.
    engine::Size frameSize_{720, 1280};
    engine::Scene* scene() { return scene_.get(); }

private:
    // The lives and the rate prompt count on it, never on how fast the machine runs.
    testsupport::FixedWallClock wallClock_;
    std::filesystem::path storeDir_;
    std::unique_ptr<engine::HeadlessApp> app_;
    engine::RefPtr<engine::Scene> scene_;
};

}  // namespace map_test
