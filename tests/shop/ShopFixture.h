#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessApp.h"
#include "engine/content/Label.h"
#include "engine/content/LayoutLoader.h"
#include "engine/content/Sprite.h"
#include "engine/core/FileSystem.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Layer.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/base/SoundManager.h"
#include "game/board/LevelManager.h"
#include "game/candies/SpawnManager.h"
#include "game/flow/GamePlayScene.h"
#include "game/host/DesktopHost.h"
#include "game/host/GGBridge.h"
#include "game/host/HostRuntime.h"
#include "game/meta/GiftGainDialog.h"
#include "game/meta/LevelDialogHost.h"
#include "game/meta/LevelSelectScene.h"
#include "game/progress/GameData.h"
#include "game/ui/Popup.h"
#include "game/ui/ScaledLayer.h"
#include "support/FixedWallClock.h"
#include "support/GameSingletons.h"
#include "support/TestStore.h"

namespace shop_test {

// Stands for the level map: whether it is the screen shown, and what was asked of it.
class MapHost : public LevelDialogHost {
public:
    bool isMapActive() override { return mapActive; }
    void setMapActive(bool active) override { mapActive = active; }
    bool mapActive = true;
};

// A headless engine with the game's own layouts and effects, a running scene, a progress
// store in a fresh folder, and a desktop host that holds purchases until the test confirms
// them. Lives start full; the test sets the gold it needs.
class ShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The map opens a level through the factory the application registers.
        LevelSelectScene::setPlaySceneFactory(&GamePlayScene::createScene);
        storeDir_ = testsupport::useFreshStoreDirectory("shop");

        app_ = std::make_unique<engine::HeadlessApp>();
        engine::FileSystem::instance().resetToDefaults();
        pro::ScaledLayer::resetValues();
        SoundManager::_effectsOn = true;
        DesktopHost::Settings settings;
        settings.purchases = DesktopHost::PurchaseAnswer::Hold;
        host_ = std::make_unique<DesktopHost>(settings, &log_);
        HostRuntime::set(host_.get());
        LevelDialogHost::set(&map_);

        scene_ = engine::Scene::create();
        app_->runScene(scene_.get());
        app_->step();
    }

    void TearDown() override {
        LevelDialogHost::set(nullptr);
        HostRuntime::set(nullptr);
        scene_ = nullptr;
        app_.reset();
        host_.reset();
        testsupport::resetGameSingletons(storeDir_);
    }

    // Shows the dialog over the scene the usual way and lets its slide finish.
    template <class T>
    engine::RefPtr<T> open(T* dialog) {
        engine::RefPtr<T> kept(dialog);
        dialog->show(scene_.get(), Popup::kDialogZOrder, nullptr, false);
        app_->advance(1.0f);
        return kept;
    }

    // The reward dialog shown somewhere in the scene, or null.
    GiftGainDialog* shownGift() const { return findIn<GiftGainDialog>(scene_.get()); }

    template <class T>
    static T* findIn(engine::Node* root) {
        if (!root) {
            return nullptr;
        }
        if (auto* found = dynamic_cast<T*>(root)) {
            return found;
        }
        for (engine::Node* child : root->getChildren()) {
            if (T* found = findIn<T>(child)) {
                return found;
            }
        }
        return nullptr;
    }

    // A tap on a button's picture (the button itself is as large as the screen).
    void press(ScalingButton* button) {
        ASSERT_NE(button, nullptr);
        app_->tap(*button->getSprite());
    }

    // Confirms the reward dialog with its button and lets it fade out.
    void confirmGift(GiftGainDialog* gift) {
        ASSERT_NE(gift, nullptr);
        press(gift->_okButton);
        app_->advance(0.7f);
    }

    // Every booster's stock written to the store as `count`, so grants add to a known number
    // (a grant reads an absent stock as 3, not as the 2 shown).
    static void setStock(BoosterType type, int count) {
        GameData* data = GameData::getInstance();
        data->addBooster(type, 0);
        data->addBooster(type, count - data->getBoosterCount(type));
    }
    static void setAllStocks(int count) {
        for (BoosterType type :
             {BoosterType::Fly, BoosterType::HV, BoosterType::Rubic, BoosterType::Bomb}) {
            setStock(type, count);
        }
    }

    static GameData* reloadProgress() { return testsupport::reloadProgress(); }

    static int gold() { return GameData::getInstance()->getTotalGold(); }
    static void setGold(int gold) { GameData::getInstance()->setTotalGold(gold); }
    static int boosters(BoosterType type) { return GameData::getInstance()->getBoosterCount(type); }

    int timesPlayed(const std::string& file) const {
        const std::vector<std::string> played =
            app_->audio().files(engine::AudioCall::Op::PlayEffect);
        return static_cast<int>(std::count(played.begin(), played.end(), file));
    }

    engine::HeadlessApp& app() { return *app_; }
    engine::Scene* scene() { return scene_.get(); }
    DesktopHost& host() { return *host_; }
    MapHost& map() { return map_; }
    std::string log() const { return log_.str(); }

private:
    // The lives and the rate prompt count on it, never on how fast the machine runs.
    testsupport::FixedWallClock wallClock_;
    std::filesystem::path storeDir_;
    std::unique_ptr<engine::HeadlessApp> app_;
    engine::RefPtr<engine::Scene> scene_;
    std::unique_ptr<DesktopHost> host_;
    std::ostringstream log_;
    MapHost map_;
};

}  // namespace shop_test
