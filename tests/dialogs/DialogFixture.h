#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessApp.h"
#include "engine/content/LayoutLoader.h"
#include "engine/content/Sprite.h"
#include "engine/core/FileSystem.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Layer.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/base/GameState.h"
#include "game/base/SoundManager.h"
#include "game/board/LevelManager.h"
#include "game/candies/SpawnManager.h"
#include "game/flow/GamePlayScene.h"
#include "game/meta/LevelDialogHost.h"
#include "game/meta/LevelSelectScene.h"
#include "game/progress/GameData.h"
#include "game/ui/Popup.h"
#include "game/ui/ScaledLayer.h"
#include "support/FixedWallClock.h"
#include "support/GameSingletons.h"
#include "support/TestStore.h"

namespace dialogs_test {

// The screen under a dialog: counts the touches and keys that get through.
class ScreenLayer : public engine::Layer {
public:
    static ScreenLayer* create() {
        auto* layer = new ScreenLayer();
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

// Stands for the level map and the play scene: records what the dialogs ask of them.
class RecordingHost : public LevelDialogHost {
public:
    bool isMapActive() override { return mapActive; }
    void setMapActive(bool active) override {
        mapActive = active;
        mapActiveCalls.push_back(active);
    }
    engine::Scene* createPlayScene() override {
        engine::Scene* scene = engine::Scene::create();
        playScenes.emplace_back(scene);
        return scene;
    }
    void openBuyLivesDialog(Popup* over, Level* level) override {
        buyLivesOver = over;
        buyLivesLevel = level;
        ++buyLivesCalls;
    }
    void prepareCurrentBoard() override { ++boardStarts; }
    void resumeGame() override { ++resumes; }

    bool mapActive = false;
    std::vector<bool> mapActiveCalls;
    std::vector<engine::RefPtr<engine::Scene>> playScenes;
    Popup* buyLivesOver = nullptr;
    Level* buyLivesLevel = nullptr;
    int buyLivesCalls = 0;
    int boardStarts = 0;
    int resumes = 0;
};

// A headless engine with the game's own dialog layouts, a running scene with a recording
// screen at its bottom, a progress store in a fresh folder, the test level catalogue
// (level 1: one red target, kind 0; level 2: drop items and yellows, kind 4; level 3: gold
// and keys, kind 3) and a recording host.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The map opens a level through the factory the application registers.
        LevelSelectScene::setPlaySceneFactory(&GamePlayScene::createScene);
        storeDir_ = testsupport::useFreshStoreDirectory("dialogs");

        app_ = std::make_unique<engine::HeadlessApp>();
        engine::FileSystem::instance().resetToDefaults();
        pro::ScaledLayer::resetValues();
        SoundManager::_effectsOn = true;
        SoundManager::_bgMusicOn = true;
        GameState::_isPaused = GameState::_isEnded = GameState::_isBonusTime = true;
        loadCatalogue("[0, 4, 3]");
        LevelDialogHost::set(&host_);

        scene_ = engine::Scene::create();
        screen_ = ScreenLayer::create();
        scene_->addChild(screen_.get(), -1);
        app_->runScene(scene_.get());
        app_->step();
    }

    void TearDown() override {
        LevelDialogHost::set(nullptr);
        screen_ = nullptr;
        scene_ = nullptr;
        app_.reset();
        testsupport::resetGameSingletons(storeDir_);
    }

    // The test levels with the given level-type file.
    static void loadCatalogue(const std::string& types) {
        std::ifstream in(std::string(VELLOMAR_TEST_DATA) + "/levels/valid/levels.json");
        std::stringstream text;
        text << in.rdbuf();
        ASSERT_TRUE(LevelManager::getInstance()->loadFromText(text.str(), types));
    }

    static Level* selectLevel(int number) {
        EXPECT_TRUE(LevelManager::getInstance()->setCurrentLevel(number));
        return LevelManager::getInstance()->getCurrentLevel();
    }

    // Shows the dialog the usual way and lets its slide finish.
    template <class T>
    engine::RefPtr<T> open(T* dialog) {
        engine::RefPtr<T> kept(dialog);
        dialog->_onCloseCallback = [this] { ++closeCallbacks_; };
        dialog->show(scene_.get(), Popup::kDialogZOrder, nullptr, false);
        app_->advance(1.0f);
        return kept;
    }

    // Lets a close animation run out.
    void finishClosing() { app_->advance(0.4f); }

    std::vector<std::string> playedEffects() const {
        return app_->audio().files(engine::AudioCall::Op::PlayEffect);
    }
    int timesPlayed(const std::string& file) const {
        const std::vector<std::string> played = playedEffects();
        return static_cast<int>(std::count(played.begin(), played.end(), file));
    }

    static void setLives(int count, std::int64_t infiniteSeconds) {
        GameData* data = GameData::getInstance();
        data->heartCount = count;
        data->infiniteHeartTime = infiniteSeconds;
    }

    engine::HeadlessApp& app() { return *app_; }
    engine::Scene* scene() { return scene_.get(); }
    ScreenLayer* screen() { return screen_.get(); }
    RecordingHost& host() { return host_; }
    int closeCallbacks() const { return closeCallbacks_; }

private:
    // The lives and the rate prompt count on it, never on how fast the machine runs.
    testsupport::FixedWallClock wallClock_;
    std::filesystem::path storeDir_;
    std::unique_ptr<engine::HeadlessApp> app_;
    engine::RefPtr<engine::Scene> scene_;
    engine::RefPtr<ScreenLayer> screen_;
    RecordingHost host_;
    int closeCallbacks_ = 0;
};

}  // namespace dialogs_test
