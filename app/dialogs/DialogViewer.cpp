/*
 * Shows one of the game's dialogs, chosen by name, over the play scene's background. The launch
 * starts the game, selects the level, runs the background scene and then passes it to openDialog.
 * That function builds the dialog from the current level or the viewer's options and shows it,
 * leaving the four shop names to openShopDialog, which installs a desktop host first. When the
 * start or the level selection fails, the reason stays in error_ and no scene is made.
 */
#include "app/dialogs/DialogViewer.h"

#include "app/vellomar/GameLaunch.h"
#include "engine/content/Sprite.h"
#include "engine/core/Actions.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "game/board/LevelManager.h"
#include "game/host/DesktopHost.h"
#include "game/host/GGBridge.h"
#include "game/meta/BoosterBuyDialog.h"
#include "game/meta/BreakHeartDialog.h"
#include "game/meta/BuyLivesDialog.h"
#include "game/meta/ExitGameDialog.h"
#include "game/meta/GameLoseDialog.h"
#include "game/meta/GamePauseDialog.h"
#include "game/meta/GameWinDialog.h"
#include "game/meta/GetCoinDialog.h"
#include "game/meta/GiftGainDialog.h"
#include "game/meta/LevelTaskDialog.h"
#include "game/meta/OpenLevelDialog.h"
#include "game/meta/OutOfMoveDialog.h"
#include "game/meta/RateDailog.h"
#include "game/meta/SettingDialog.h"
#include "game/progress/GameData.h"
#include "game/progress/GoldPackTable.h"

namespace vellomar::dialogs {

namespace {

// The same names appear in the text of dialogNames and in the branches of openDialog, so a new
// dialog needs all three. A name added here alone would pass isDialogName and then open nothing.
const char* const kNames[] = {"open",    "task",  "win",  "lose",    "outofmoves",
                              "pause",   "heart", "exit", "coins",   "lives",
                              "booster", "gift",  "rate", "settings"};

// The play scene's background, stretched to the design area as the play scene does.
void addBackground(engine::Node* scene) {
    engine::Sprite* bg = engine::Sprite::createWithFile("image/background/gamebg.jpg");
    const engine::Size size = bg->getContentSize();
    // An image without a size would lead to a division by zero. The axes are scaled apart, so the
    // picture fills the area even if its proportions change.
    if (size.width > 0 && size.height > 0) {
        bg->setScaleX(720 / size.width);
        bg->setScaleY(1280 / size.height);
    }
    bg->setPosition(360, 640);
    scene->addChild(bg, 0);
}

}  // namespace

const char* dialogNames() {
    return "open, task, win, lose, outofmoves, pause, heart, exit, coins, lives, booster, gift, "
           "rate, settings";
}

bool isDialogName(const std::string& name) {
    for (const char* known : kNames) {
        if (name == known) {
            return true;
        }
    }
    return false;
}

bool DialogViewer::applicationDidFinishLaunching() {
    error_ = launch_.start("Vellomar dialogs", options_.dataDirectory);
    // An empty string means success, so the level is selected only after a good start, and one
    // check below covers both steps.
    if (error_.empty()) {
        error_ = app::selectLevel(options_.level);
    }
    if (!error_.empty()) {
        return false;
    }
    engine::Scene* scene = createPlayBackgroundScene();
    engine::Director::getInstance()->runWithScene(scene);
    openDialog(scene, options_);
    return true;
}

engine::Scene* createPlayBackgroundScene() {
    engine::Scene* scene = engine::Scene::create();
    addBackground(scene);
    return scene;
}

namespace {

// The coin shop, lives, booster purchase and reward dialogs.
Popup* openShopDialog(engine::Node* scene, const ViewerOptions& options) {
    // The desktop host approves purchases and rewards videos, so the buttons can be tried.
    static DesktopHost host;
    // The runtime is handed the host's address, which is why the host is static: it must outlive
    // this call.
    HostRuntime::set(&host);
    // The life count is set before any of these dialogs is created, so they are built with the
    // viewer's number already in the game data.
    GameData::getInstance()->heartCount = options.lives;
    const std::string& name = options.dialog;
    if (name == "gift") {
        // The gift dialog takes its own path because it needs its contents set before it is shown
        // and passes a half-second fade, where the others pass no action.
        GiftGainDialog* gift = GiftGainDialog::create();
        gift->initWithGiftType(GIFT_TYPE_BOOSTERS_AND_HOURS, 6, 2);
        gift->show(scene, Popup::kDialogZOrder, engine::FadeTo::create(0.5f, 255), false);
        return gift;
    }
    Popup* dialog = nullptr;
    if (name == "coins") {
        dialog = GetCoinDialog::create();
        // A row without a pack gives null, and the coin dialog then opens with no purchase to
        // follow.
        if (const GoldPack* pack = GoldPackTable::pack(options.buyRow)) {
            // The id is copied into a string that the callback captures by value, since it is used
            // a second after this function has returned.
            const std::string productId = pack->productId;
            scene->runAction(engine::Sequence::create(
                engine::DelayTime::create(1.0f),
                engine::CallFunc::create([productId] { GGBridge::buySuccess(productId); })));
        }
    } else if (name == "lives") {
        dialog = BuyLivesDialog::create();
    } else {
        // This branch takes any name left over; openDialog sends only four names here, so that is
        // "booster".
        BoosterBuyDialog* booster = BoosterBuyDialog::create();
        booster->initWithType(BoosterType::Rubic);
        dialog = booster;
    }
    dialog->show(scene, Popup::kDialogZOrder, nullptr, false);
    return dialog;
}

}  // namespace

// The level must have been selected beforehand, as the task, open, win dialogs are built from the
// current one. An unknown name shows nothing and returns null.
Popup* openDialog(engine::Node* scene, const ViewerOptions& options) {
    Level* level = LevelManager::getInstance()->getCurrentLevel();
    const std::string& name = options.dialog;
    Popup* dialog = nullptr;
    if (name == "open") {
        dialog = OpenLevelDialog::createWithLevel(level);
    } else if (name == "task") {
        dialog = LevelTaskDialog::createWithLevel(level);
    } else if (name == "win") {
        dialog = GameWinDialog::createWithLevel(level, options.score, options.stars);
    } else if (name == "lose") {
        dialog = GameLoseDialog::create();
    } else if (name == "outofmoves") {
        dialog = OutOfMoveDialog::create();
    } else if (name == "pause") {
        dialog = GamePauseDialog::create();
    } else if (name == "heart") {
        GameData::getInstance()->heartCount = options.lives;
        dialog = BreakHeartDialog::create();
    } else if (name == "exit") {
        dialog = ExitGameDialog::create();
    } else if (name == "rate") {
        dialog = RateDailog::create();
    } else if (name == "settings") {
        dialog = SettingDialog::create();
    } else if (name == "coins" || name == "lives" || name == "booster" || name == "gift") {
        // Returns at once because the shop dialog has already been shown; going on to the code
        // below would show it a second time.
        return openShopDialog(scene, options);
    }
    if (dialog) {
        dialog->show(scene, Popup::kDialogZOrder, nullptr, false);
    }
    return dialog;
}

void DialogViewer::applicationDidEnterBackground() {
    engine::Director::getInstance()->pause();
    engine::AudioEngine::getInstance()->pauseAll();
}

// The director and the audio engine are paused separately, so both have to be resumed here.
void DialogViewer::applicationWillEnterForeground() {
    engine::Director::getInstance()->resume();
    engine::AudioEngine::getInstance()->resumeAll();
}

}  // namespace vellomar::dialogs
