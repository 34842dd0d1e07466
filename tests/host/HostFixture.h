#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "engine/backends/headless/HeadlessApp.h"
#include "engine/core/KeyValueStore.h"
#include "game/host/DesktopHost.h"
#include "game/host/GGBridge.h"
#include "game/host/HostRuntime.h"
#include "game/progress/GameData.h"
#include "support/FixedWallClock.h"
#include "support/GameSingletons.h"
#include "support/TestStore.h"

namespace host_test {

// A headless engine, a progress store in a fresh folder and a desktop host installed as the
// host application, holding purchases until the test confirms them. The host's log lines
// (analytics, refusals) are kept for the test to read.
class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        storeDir_ = testsupport::useFreshStoreDirectory("host");
        app_ = std::make_unique<engine::HeadlessApp>();
        DesktopHost::Settings settings;
        settings.purchases = DesktopHost::PurchaseAnswer::Hold;
        host_ = std::make_unique<DesktopHost>(settings, &log_);
        HostRuntime::set(host_.get());
    }

    void TearDown() override {
        HostRuntime::set(nullptr);
        GGBridge::setMoveRewardReceiver({});
        app_.reset();
        host_.reset();
        GameData::destroyInstance();
        engine::KeyValueStore::getInstance()->setDirectory({});
        std::filesystem::remove_all(storeDir_);
    }

    static GameData* reloadProgress() { return testsupport::reloadProgress(); }

    static int gold() { return GameData::getInstance()->getTotalGold(); }

    engine::HeadlessApp& app() { return *app_; }
    DesktopHost& host() { return *host_; }
    std::string log() const { return log_.str(); }

private:
    // The lives and the rate prompt count on it, never on how fast the machine runs.
    testsupport::FixedWallClock wallClock_;
    std::filesystem::path storeDir_;
    std::unique_ptr<engine::HeadlessApp> app_;
    std::unique_ptr<DesktopHost> host_;
    std::ostringstream log_;
};

}  // namespace host_test
