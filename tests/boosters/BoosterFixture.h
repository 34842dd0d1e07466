#pragma once

// A board from a grid inside a scene with its booster bar, linked the way the play scene
// links them: the board reaches the bar through its host, the bar holds the board. The
// player store lives in a fresh folder of its own, so stock counts start from the store's
// defaults (two of each) unless a test lays out others.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessApp.h"
#include "engine/content/CheckBox.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Scene.h"
#include "game/base/GameState.h"
#include "game/board/Board.h"
#include "game/board/BoardHost.h"
#include "game/board/Cell.h"
#include "game/board/Level.h"
#include "game/candies/CandySprite.h"
#include "game/flow/BoosterBar.h"
#include "game/flow/TargetBar.h"
#include "game/progress/GameData.h"
#include "game/progress/WallClock.h"
#include "game/ui/BoosterNode.h"
#include "support/BoardFixture.h"
#include "support/TestStore.h"

namespace boostertest {

// Stands in for the play scene: forwards the board's booster calls to the bar (when there
// is one) and counts what the board reports.
struct BarHost : BoardHost {
    BoosterBar* bar = nullptr;
    // The armed booster when the test runs without a bar.
    BoosterType armed = BoosterType::None;
    int uses = 0;
    int wins = 0;
    int outOfMoves = 0;
    int stops = 0;

    void showWinDlg() override { ++wins; }
    void showOutOfMoveDlg() override { ++outOfMoves; }
    void setBoosterBarEnabled(bool enabled) override {
        if (bar) {
            bar->setEnabled(enabled);
        }
    }
    void stopBoosterBar() override {
        ++stops;
        if (bar) {
            bar->stopBoosters();
        }
    }
    BoosterType armedBooster() const override { return bar ? bar->getSelected() : armed; }
    void boosterUsed() override {
        ++uses;
        if (bar) {
            bar->boosterUsed();
        } else {
            armed = BoosterType::None;
        }
    }
};

class BoosterTest : public ::testing::Test, public boardtest::BoardFixture {
protected:
    void SetUp() override {
        resetFlags();
        storeDir_ = testsupport::useFreshStoreDirectory("boosters");
        WallClock::setSource([] { return std::int64_t{1'800'000'000}; });
    }

    void TearDown() override {
        if (board()) {
            board()->host = nullptr;
            // Effects and labels go back to the factory when they end; let them end first.
            advance(3.0f);
            board()->ready = false;
        }
        resetFlags();
        GameData::destroyInstance();
        WallClock::setSource({});
        store().setDirectory({});
        std::filesystem::remove_all(storeDir_);
    }

    static engine::KeyValueStore& store() { return *engine::KeyValueStore::getInstance(); }

    // Builds a playing board; with `withBar` also the booster bar in the scene, linked.
    void buildPlaying(const std::string& grid, boardtest::LevelSettings settings = {},
                      bool withBar = true) {
        host = BarHost{};  // a new game: nothing reported yet
        ASSERT_TRUE(build(grid, settings)) << lastError();
        board()->host = &host;
        targetBar()->initWithLevel(level());
        targetBar()->setBoard(board());
        if (withBar) {
            bar = BoosterBar::create();
            ASSERT_TRUE(bar->initWithLevel(level()));
            bar->setBoard(board());
            scene()->addChild(bar, 3);
            host.bar = bar;
        }
        step();
    }

    BoosterNode* node(BoosterType type) const { return bar->getBoosterNode(type); }
    // A tap in the middle of the booster's check box.
    void tapBooster(BoosterType type) {
        app().tap(*node(type)->getCheckBox());
        step();
    }

    // Arms `type` without the bar: the board waits for its target.
    void armWithoutBar(BoosterType type) {
        host.armed = type;
        board()->turnState = Board::StateBoosterTarget;
    }

    BarHost host;
    BoosterBar* bar = nullptr;
    std::filesystem::path storeDir_;
};

}  // namespace boostertest
