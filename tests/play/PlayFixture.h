#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessApp.h"
#include "engine/content/LayoutLoader.h"
#include "engine/content/Sprite.h"
#include "engine/core/Director.h"
#include "engine/core/FileSystem.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/base/GameState.h"
#include "game/base/SoundManager.h"
#include "game/board/Board.h"
#include "game/board/Level.h"
#include "game/board/LevelManager.h"
#include "game/candies/SpawnManager.h"
#include "game/flow/GamePlayScene.h"
#include "game/flow/TargetBar.h"
#include "game/host/DesktopHost.h"
#include "game/host/HostRuntime.h"
#include "game/meta/LevelDialogHost.h"
#include "game/meta/LevelSelectScene.h"
#include "game/progress/GameData.h"
#include "game/ui/Popup.h"
#include "game/ui/ScaledLayer.h"
#include "game/ui/ScalingButton.h"
#include "support/BoardFixture.h"
#include "support/FixedWallClock.h"
#include "support/GameSingletons.h"
#include "support/TestStore.h"

namespace playtest {

// Level numbers of the test catalogue.
enum TestLevel : int {
    // Swapping the yellow of row 0 with the red right of it makes three reds: the target
    // and the only move.
    kWinInOne = 1,
    // The same board and move, but fifty reds to collect.
    kShortOfMoves = 2,
    // A gold level of two boards without any ore: board 0 is done at its first rest.
    kTwoGoldBoards = 3,
    // kWinInOne with four moves to spare after the winning one: the bonus time spends them.
    kWinWithMovesLeft = 6,
    // Copies of kWinInOne (but level 6), so wins above level 5 can be played.
    kLastLevel = 8,
};

// The board of kWinInOne and kShortOfMoves.
inline constexpr const char* kOneMoveGrid = R"(
    r  r  y  r
    b  g  b  g
    g  b  g  b
    y  p  y  p
)";

inline std::string catalogueJson() {
    using boardtest::levelJson;
    using boardtest::LevelSettings;
    using boardtest::parseGrid;
    LevelSettings win;
    win.moves = 1;
    win.targets = {{1, 3}};
    win.scores = {10, 100000, 200000};
    LevelSettings shortOfMoves = win;
    shortOfMoves.targets = {{1, 50}};
    LevelSettings spare = win;
    spare.moves = 5;
    LevelSettings gold;
    gold.targets = {{144, 4}};
    const std::string winLevel = levelJson({parseGrid(kOneMoveGrid)}, win);
    std::string text = R"({"levels": [)" + winLevel + "," +
                       levelJson({parseGrid(kOneMoveGrid)}, shortOfMoves) + "," +
                       levelJson({parseGrid(kOneMoveGrid), parseGrid(kOneMoveGrid)}, gold);
    for (int n = 4; n <= kLastLevel; ++n) {
        text +=
            "," + (n == kWinWithMovesLeft ? levelJson({parseGrid(kOneMoveGrid)}, spare) : winLevel);
    }
    return text + "]}";
}

// A headless engine with the test catalogue, a progress store in a fresh folder, the
// desktop host (videos ready and watched) and the level map running, over which the tests
// push the play scene as the map's start dialog does.
class PlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The map opens a level through the factory the application registers.
        LevelSelectScene::setPlaySceneFactory(&GamePlayScene::createScene);
        storeDir_ = testsupport::useFreshStoreDirectory("play");

        app_ = std::make_unique<engine::HeadlessApp>(frameSize_);
        engine::FileSystem::instance().resetToDefaults();
        pro::ScaledLayer::resetValues();
        SoundManager::_effectsOn = true;
        SoundManager::_bgMusicOn = true;
        GameState::_isPaused = GameState::_isEnded = GameState::_isBonusTime = false;
        GameState::_isLevelScene = true;
        LevelSelectScene::_topLevelSuccesed = false;
        LevelSelectScene::_autoOpenLevelIndex = 0;
        host_ = std::make_unique<DesktopHost>(DesktopHost::Settings{}, &hostLog_);
        HostRuntime::set(host_.get());
        ASSERT_TRUE(
            LevelManager::getInstance()->loadFromText(catalogueJson(), "[0, 0, 1, 0, 0, 0, 0, 0]"))
            << LevelManager::getInstance()->loadError();
        map_ = LevelSelectScene::createScene();
        app_->runScene(map_.get());
        app_->step();
    }

    void TearDown() override {
        LevelDialogHost::set(nullptr);
        GameState::_isLevelScene = true;
        map_ = nullptr;
        app_.reset();
        HostRuntime::set(nullptr);
        host_.reset();
        testsupport::resetGameSingletons(storeDir_);
    }

    // Makes `number` current and pushes a new play scene over the map, as the start
    // dialog does; one frame later the scene is on screen.
    GamePlayScene* openLevel(int number) {
        EXPECT_TRUE(LevelManager::getInstance()->setCurrentLevel(number));
        engine::Scene* scene = GamePlayScene::createScene();
        EXPECT_NE(scene, nullptr);
        if (!scene) {
            return nullptr;
        }
        app_->director().pushScene(scene);
        app_->step();
        return GamePlayScene::getInstance();
    }

    // Opens the level and lets the target banner play out until board 0 waits for the
    // player.
    GamePlayScene* startLevel(int number) {
        GamePlayScene* play = openLevel(number);
        if (!play) {
            return nullptr;
        }
        EXPECT_TRUE(waitForPlayer(play->getCurrentBoard(), 10.0f));
        return play;
    }

    bool waitForPlayer(Board* board, float seconds) {
        return board && app_->stepUntil(
                            [board] {
                                return board->getTurnState() == Board::StatePlay &&
                                       board->isAtRest();
                            },
                            seconds);
    }

    // The design point of the centre of a cell of `board`.
    static engine::Vec2 cellPoint(const Board& board, int row, int col) {
        return board.content->convertToWorldSpace(board.getCellCenter(row, col));
    }

    // The only move of kOneMoveGrid: the yellow of (0, 2) to the right.
    void playTheMove(GamePlayScene* play) {
        const Board& board = *play->getCurrentBoard();
        app_->drag(cellPoint(board, 0, 2), cellPoint(board, 0, 3));
    }

    // The open dialog of type T on the play scene (not closing), or null.
    template <class T>
    static T* dialogOn(engine::Node* parent) {
        if (!parent) {
            return nullptr;
        }
        for (engine::Node* child : parent->getChildren()) {
            if (auto* dialog = dynamic_cast<T*>(child); dialog && !dialog->isClosing()) {
                return dialog;
            }
        }
        return nullptr;
    }
    template <class T>
    T* waitForDialog(float seconds) {
        T* found = nullptr;
        app_->stepUntil(
            [&] {
                found = dialogOn<T>(GamePlayScene::getInstance());
                return found != nullptr;
            },
            seconds);
        // Its slide in, so its buttons are where they rest.
        app_->advance(1.0f);
        return found;
    }

    void press(ScalingButton* button) {
        ASSERT_NE(button, nullptr);
        app_->tap(*button->getSprite());
        app_->step();
    }

    // Whether the play scene was popped and the map is the running scene again.
    bool backOnMap(float seconds = 2.0f) {
        return app_->stepUntil([this] { return app_->scene() == map_.get(); }, seconds);
    }

    // Lives as the store keeps them (the map recomputes them from there when it comes
    // back); below full the next life is ten minutes away.
    static void setLives(int count, std::int64_t infiniteSeconds) {
        GameData* data = GameData::getInstance();
        data->heartCount = count;
        data->heartTime = count < LivesState::kMaxLives ? 600 : 0;
        data->infiniteHeartTime = infiniteSeconds;
        data->saveHeartLogic();
    }

    engine::HeadlessApp& app() { return *app_; }
    // The window the scene is shown in; a subclass may set another before SetUp.
    engine::Size frameSize_{720, 1280};
    engine::Scene* map() const { return map_.get(); }
    DesktopHost& host() { return *host_; }

private:
    // The lives and the rate prompt count on it, never on how fast the machine runs.
    testsupport::FixedWallClock wallClock_;
    std::filesystem::path storeDir_;
    std::unique_ptr<engine::HeadlessApp> app_;
    engine::RefPtr<engine::Scene> map_;
    std::ostringstream hostLog_;
    std::unique_ptr<DesktopHost> host_;
};

}  // namespace playtest
