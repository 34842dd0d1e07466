#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backends/headless/HeadlessApp.h"
#include "engine/core/Director.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Scene.h"
#include "engine/core/Transition.h"
#include "game/base/Math.h"
#include "game/base/SoundManager.h"
#include "game/board/LevelManager.h"
#include "game/candies/SpawnManager.h"
#include "game/flow/SplashScene.h"
#include "game/progress/GameData.h"
#include "game/progress/WallClock.h"
#include "game/ui/ScaledLayer.h"
#include "support/TestStore.h"

namespace startup_test {

// The layer of type T directly under the running scene, or null (also while a
// transition runs).
template <class T>
T* running() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr || dynamic_cast<engine::TransitionScene*>(scene) != nullptr) {
        return nullptr;
    }
    for (engine::Node* child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<T*>(child)) {
            return layer;
        }
    }
    return nullptr;
}

inline bool inTransition() {
    return dynamic_cast<engine::TransitionScene*>(
               engine::Director::getInstance()->getRunningScene()) != nullptr;
}

// A headless engine with a recording audio backend, a store of its own in a fresh folder
// (test cases run as parallel processes) and a wall clock the test moves by hand. The game's
// singletons are dropped at the end so every case starts from a new process's state.
class StartupTest : public ::testing::Test {
protected:
    static constexpr std::int64_t kStart = 1'800'000'000;  // an ordinary time in 2027

    void SetUp() override {
        app_ = std::make_unique<engine::HeadlessApp>(frameSize_);
        pro::ScaledLayer::resetValues();
        storeDir_ = testsupport::useFreshStoreDirectory("startup");
        now_ = kStart;
        WallClock::setSource([this] { return now_; });
        SoundManager::readSettings();
        Math::seed(12345);
        // The splash seeds the game's generator when it has loaded; from the clock unless
        // told otherwise, which would make every board after it differ from run to run.
        SplashScene::_fixedSeed = 12345;
    }

    void TearDown() override {
        app_.reset();
        GameData::destroyInstance();
        SpawnManager::destroyInstance();
        LevelManager::destroyInstance();
        WallClock::setSource({});
        SplashScene::_fixedSeed.reset();
        store().setDirectory({});
        std::filesystem::remove_all(storeDir_);
    }

    static engine::KeyValueStore& store() { return *engine::KeyValueStore::getInstance(); }
    engine::HeadlessApp& app() { return *app_; }

    // The window the scenes are shown in; a subclass may set another before SetUp.
    engine::Size frameSize_{720, 1280};
    std::unique_ptr<engine::HeadlessApp> app_;
    std::filesystem::path storeDir_;
    std::int64_t now_ = kStart;
};

}  // namespace startup_test
