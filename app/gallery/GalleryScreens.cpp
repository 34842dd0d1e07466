// The screens of the gallery, in the order a player meets them: the splash and the start
// screen, the map in several states, every dialog in each of its states, and every level's
// first frame and a frame in the middle of the first cascade.
#include <cstdio>
#include <string>

#include "app/dialogs/DialogViewer.h"
#include "app/gallery/Gallery.h"
#include "app/gallery/ScreenChecks.h"
#include "app/play/SwapFinder.h"
#include "engine/core/Director.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Scene.h"
#include "game/base/GameState.h"
#include "game/board/Board.h"
#include "game/board/Level.h"
#include "game/board/LevelManager.h"
#include "game/flow/GamePlayScene.h"
#include "game/flow/SplashScene.h"
#include "game/flow/StartScene.h"
#include "game/meta/GameWinDialog.h"
#include "game/meta/LevelSelectScene.h"
#include "game/progress/GameData.h"
#include "game/progress/Lives.h"

namespace vellomar::gallery {

namespace {

// Pads below ten, so that file names sort in level order up to 99: 7 gives "07", 12 gives "12",
// and 100 stays "100".
std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// The progress a map screen shows: `top` reached, every level below it with `stars`.
void setProgress(int top, int stars) {
    GameData* data = GameData::getInstance();
    data->topLevel = top;
    data->store->setInt(GameData::kTopLevelKey, top);
    const int count = LevelManager::getInstance()->getLevelCount();
    // Levels from `top` upwards are written as 0 rather than skipped, because the store keeps what
    // the state before put there: going from top 14 with 3 stars to top 6 must wipe levels 6 to
    // 13.
    for (int n = 1; n <= count; ++n) {
        data->store->setInt(GameData::kStarKeyPrefix + std::to_string(n), n < top ? stars : 0);
    }
    // Asked to rate today already: no rate dialog over the map's pictures.
    data->setRateAbsDays();
    data->setRateLevelId(top);
}

// Looks at the direct children only. Null means the scene shows some other dialog, which is how
// dialogScreens() limits the star check to the win pictures.
GameWinDialog* winDialogOn(engine::Node* scene) {
    for (engine::Node* child : scene->getChildren()) {
        if (auto* dialog = dynamic_cast<GameWinDialog*>(child)) {
            return dialog;
        }
    }
    return nullptr;
}

}  // namespace

void Gallery::startScreens() {
    stage(SplashScene::createScene);
    advance(0.3f);
    shoot("splash", "splash", [](std::vector<std::string>& problems) {
        checkSplashScreen(*engine::Director::getInstance()->getRunningScene(), problems);
    });
    const auto startCheck = [](std::vector<std::string>& problems) {
        checkStartScreen(*engine::Director::getInstance()->getRunningScene(), problems);
    };
    stage(StartScene::createScene);
    advance(1.5f);
    shoot("start", "start", startCheck);
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
        // The panel is already in the scene under its name, so it is made visible directly instead
        // of through a tap. Without it the second picture is left out.
        if (engine::Node* settings = scene->findChildByName(StartScene::kSettingsPanelName)) {
            settings->setVisible(true);
            advance(0.2f);
            shoot("start-settings", "start: settings", startCheck);
        }
    }
}

void Gallery::mapScreens() {
    // Finds the map through its static instance when the check runs, not when the lambda is made,
    // so one lambda serves every state of the loop.
    const auto lockCheck = [](std::vector<std::string>& problems) {
        if (LevelSelectScene* map = LevelSelectScene::_instance) {
            checkMapLock(*map, problems);
            checkMapShapes(*map, problems);
        }
    };
    struct MapState {
        const char* name;
        int top;
        int stars;
        bool won;
    };
    const MapState states[] = {{"map-first", 1, 0, false},
                               {"map-top-7", 7, 2, false},
                               {"map-top-14", 14, 3, false},
                               // The marker half way from level 5 to 6; the chest of level 8.
                               {"map-walk-chest", 6, 1, true}};
    for (const MapState& state : states) {
        setProgress(state.top, state.stars);
        // Progress and this flag are set before stage() builds the map, so that the new scene
        // finds them in place.
        LevelSelectScene::_topLevelSuccesed = state.won;
        stage(LevelSelectScene::createScene);
        // The walk is caught earlier than the still maps, while the marker is under way.
        advance(state.won ? 0.75f : 1.0f);
        // Skips the four characters of "map-", so every name in the table needs that prefix.
        // "map-walk-chest" gets its own caption; the others are captioned by their level, so
        // "map-first" reads "map: top 1".
        shoot(state.name,
              std::string(state.name + 4) == "walk-chest" ? "map: walk, chest"
                                                          : "map: top " + std::to_string(state.top),
              lockCheck);
    }
    setProgress(14, 2);
    // The last state of the loop left the flag true; without this the overview would open over a
    // map set up as just won.
    LevelSelectScene::_topLevelSuccesed = false;
    stage(LevelSelectScene::createScene);
    advance(0.5f);
    if (LevelSelectScene* map = LevelSelectScene::_instance) {
        map->showMapNavDialog();
        advance(1.0f);
        shoot("map-chapters", "chapter overview", [](std::vector<std::string>& problems) {
            checkDialogTexts(*engine::Director::getInstance()->getRunningScene(), problems);
            checkChapterOverview(*engine::Director::getInstance()->getRunningScene(), problems);
        });
    }
}

void Gallery::dialogScreens() {
    struct DialogState {
        const char* name;
        const char* caption;
        dialogs::ViewerOptions options;
        float seconds;
    };
    // Fills in the options a picture varies and keeps the defaults for the rest. The score grows
    // with the stars: 1 star gives 1200 * 2 = 2400, 3 stars give 4800.
    const auto with = [](const char* dialog, int stars = 3, int lives = 3) {
        dialogs::ViewerOptions o;
        o.dialog = dialog;
        o.stars = stars;
        o.score = 1200 * (stars + 1);
        o.lives = lives;
        return o;
    };
    // The last number is how long the dialog runs before its picture, in seconds; the win dialogs
    // get the longest, 2.5.
    const DialogState states[] = {
        {"dialog-open", "level start", with("open"), 1.0f},
        {"dialog-task", "target banner", with("task"), 2.0f},
        {"dialog-win-1", "win, 1 star", with("win", 1), 2.5f},
        {"dialog-win-2", "win, 2 stars", with("win", 2), 2.5f},
        {"dialog-win-3", "win, 3 stars", with("win", 3), 2.5f},
        {"dialog-lose", "lose", with("lose"), 1.0f},
        {"dialog-outofmoves", "out of moves", with("outofmoves"), 1.0f},
        {"dialog-pause", "pause", with("pause"), 1.0f},
        {"dialog-heart", "life lost", with("heart"), 2.0f},
        {"dialog-exit", "exit", with("exit"), 1.0f},
        {"dialog-coins", "coin shop", with("coins"), 1.0f},
        {"dialog-lives", "lives", with("lives"), 1.0f},
        {"dialog-lives-video", "lives, none left", with("lives", 3, 0), 1.0f},
        {"dialog-booster", "booster", with("booster"), 1.0f},
        {"dialog-gift", "gift", with("gift"), 1.5f},
        {"dialog-rate", "rate", with("rate"), 1.0f},
        {"dialog-settings", "settings", with("settings"), 1.0f},
    };
    for (const DialogState& state : states) {
        // A fresh level 1 for each; the out-of-moves dialog shows what is still missing.
        LevelManager::getInstance()->setCurrentLevel(1);
        Level* level = LevelManager::getInstance()->getCurrentLevel();
        if (level && state.options.dialog == "outofmoves" && level->targetCount > 0) {
            // Leaves a third of the first target open, in whole numbers: 30 wanted shows 10
            // missing, and a target below 3 shows 0.
            level->targetsLeft[0].count = level->targets[0].count / 3;
        }
        // Lives are shared game data that outlast a scene, so they are filled up before each
        // dialog and once more after the loop; one dialog's lives then do not leak into the next
        // picture or the level screens.
        GameData::getInstance()->heartCount = LivesState::kMaxLives;
        engine::Scene* scene = stage(dialogs::createPlayBackgroundScene);
        dialogs::openDialog(scene, state.options);
        advance(state.seconds);
        // Holding the scene pointer is fine here: shoot() runs the check before it returns, while
        // this scene is still the one on stage.
        shoot(state.name, state.caption, [scene](std::vector<std::string>& problems) {
            checkDialogTexts(*scene, problems);
            if (GameWinDialog* win = winDialogOn(scene)) {
                checkEarnedStars(*win, problems);
            }
        });
    }
    GameData::getInstance()->heartCount = LivesState::kMaxLives;
}

void Gallery::levelScreens(int number) {
    // The level is chosen before the scene is staged, since createScene takes no level number. A
    // level that fails marks the run as failed and returns, and run() goes on with the next.
    if (!LevelManager::getInstance()->setCurrentLevel(number)) {
        std::fprintf(stderr, "vellomar-gallery: level %d does not load\n", number);
        failed_ = true;
        return;
    }
    if (!stage(GamePlayScene::createScene)) {
        std::fprintf(stderr, "vellomar-gallery: level %d has no play scene\n", number);
        failed_ = true;
        return;
    }
    // Looks the board up afresh at each call; null while there is no play scene or the scene has
    // no board yet.
    const auto board = [] {
        GamePlayScene* play = GamePlayScene::getInstance();
        return play ? play->getCurrentBoard() : nullptr;
    };
    const auto onScreen = [](std::vector<std::string>& problems) {
        if (GamePlayScene* play = GamePlayScene::getInstance()) {
            checkBoardOnScreen(*play, problems);
            checkPlayBars(*play, problems);
        }
    };
    // Waits for the board to come to rest, so that the first picture shows it settled and the swap
    // search below reads a still board. After 20 seconds the picture is taken anyway.
    advanceUntil(
        [&] {
            Board* b = board();
            return b && app::boardAtRest(*b);
        },
        20.0f);
    const std::string stem = "level-" + twoDigits(number);
    shoot(stem, "level " + std::to_string(number), onScreen);
    Board* b = board();
    if (!b) {
        return;
    }
    // A board without an allowed swap gets just the first picture.
    const std::vector<app::Swap> swaps = app::allowedSwaps(*b);
    if (swaps.empty()) {
        return;
    }
    // The first swap found is played as a real drag between the two points swapDrag() gives, so it
    // passes through the game's own touch handling.
    const auto [from, to] = app::swapDrag(*b, swaps.front());
    drag(from.x, from.y, to.x, to.y);
    // Long enough for the swap to start its cascade and short enough to catch it moving: 27 frames
    // at 1/60 s.
    advance(0.45f);
    shoot(stem + "-cascade", "level " + std::to_string(number) + ": cascade", onScreen);
}

}  // namespace vellomar::gallery
