/*
 * Shows the splash layout and runs two scheduled jobs that meet in one flag. A one-off job seeds
 * the random generator and loads the shared resources in one blocking call, then raises the flag;
 * a repeating tick moves the bar and reads the flag to pick its step. Once the bar is full and the
 * flag is up, the tick fades to the start scene. Progress lives in the bar itself, so one is made
 * even when the layout lacks it.
 */
#include "game/flow/SplashScene.h"

#include <cmath>

#include "engine/content/LayoutLoader.h"
#include "engine/content/LoadingBar.h"
#include "engine/content/SpriteFrameCache.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transition.h"
#include "game/base/Math.h"
#include "game/base/SoundManager.h"
#include "game/board/LevelManager.h"
#include "game/candies/SpawnManager.h"
#include "game/flow/StartScene.h"
#include "game/ui/ScaledLayer.h"

namespace {

constexpr const char* kTickKey = "SplashScene.updateLoad";
constexpr const char* kLoadKey = "SplashScene.loadPlistFiles";

}  // namespace

// The bound is written out here and in the header: a shorter list would still compile and leave
// null names at the end for the loading loop.
const std::array<const char*, 17> SplashScene::kSpriteSheets = {
    "image/plist/bonus.plist",        "image/plist/bonus_fog.plist",
    "image/plist/chains.plist",       "image/plist/count_stone.plist",
    "image/plist/effect.plist",       "image/plist/effect_flower.plist",
    "image/plist/effect_milk.plist",  "image/plist/effect_mystery.plist",
    "image/plist/fig_atlas.plist",    "image/plist/figures.plist",
    "image/plist/game_ui.plist",      "image/plist/gem_box_effect.plist",
    "image/plist/genies_atlas.plist", "image/plist/goodbomb.plist",
    "image/plist/swirl.plist",        "image/plist/textures.plist",
    "image/plist/mapnav.plist",
};

std::optional<std::uint32_t> SplashScene::_fixedSeed;

SplashScene::SplashScene() = default;

SplashScene::~SplashScene() = default;

// If the layer cannot be built, the scene is still returned, only empty.
engine::Scene* SplashScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (SplashScene* layer = create()) {
        scene->addChild(layer);
    }
    return scene;
}

SplashScene* SplashScene::create() {
    auto* layer = new SplashScene();
    // A failed init drops the one reference from new. Otherwise autorelease gives it up later, so
    // the caller must put the layer under a parent to keep it.
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool SplashScene::init() {
    if (!Layer::init()) {
        return false;
    }
    engine::Node* root = engine::loadLayout(kLayoutFile);
    addChild(root);
    engine::Timeline* timeline = engine::loadTimeline(kLayoutFile);
    root->runAction(timeline);
    timeline->playFrom(0, true);

    _loadingBar = root->findChildByName<engine::LoadingBar>(kLoadingBarName);
    if (_loadingBar == nullptr) {
        // A layout without its bar still counts the ticks, so the splash always ends.
        _loadingBar = engine::LoadingBar::create();
        _loadingBar->setVisible(false);
        addChild(_loadingBar);
    }
    _loadingBar->setPercent(0);
    _loaded = false;
    keepShape(root);

    schedule([this](float dt) { updateLoad(dt); }, kTickInterval, kTickKey);
    scheduleOnce([this](float) { loadPlistFiles(); }, kLoadDelay, kLoadKey);
    return true;
}

void SplashScene::keepShape(engine::Node* root) {
    // The title and the loading bar with its text keep their shape on every screen; the
    // background is stretched with the window.
    for (const char* name : {kBarBackName, kLoadingBarName, kLoadingTextName}) {
        pro::ScaledLayer::adjustNodeScale(root->findChildByName(name), pro::ScaleMode::Fit);
    }
    // The title breathes by its own scale on the timeline (bound to it already), so the
    // correction goes on a holder in its place.
    engine::Node* title = root->getChildByName(kTitleName);
    if (!title) {
        return;
    }
    engine::Node* holder = engine::Node::create();
    holder->setPosition(title->getPosition());
    root->addChild(holder, title->getLocalZOrder());
    // Leaving the root may drop the title's last reference; this one holds it until the holder has
    // taken it.
    engine::RefPtr<engine::Node> keep(title);
    // Without cleanup, actions and schedules running on the title survive the move.
    title->removeFromParentAndCleanup(false);
    title->setPosition(0, 0);
    holder->addChild(title);
    pro::ScaledLayer::adjustNodeScale(holder, pro::ScaleMode::Fit);
}

void SplashScene::loadSharedResources() {
    SoundManager::preloadSounds();
    LevelManager::getInstance();
    SpawnManager::getInstance()->preloadResources();
    for (const char* sheet : kSpriteSheets) {
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
    }
}

void SplashScene::loadPlistFiles() {
    // Presence is tested, not the value, so a fixed seed of 0 counts too.
    if (_fixedSeed) {
        Math::seed(*_fixedSeed);
    } else {
        Math::randomize();
    }
    loadSharedResources();
    // Raised last, because the tick takes it as leave to change the scene.
    _loaded = true;
}

void SplashScene::updateLoad(float) {
    int percent = static_cast<int>(std::trunc(_loadingBar->getPercent()));
    // Loaded before the first tick, the bar fills in 7 steps of 15 (105) up to 13 steps of 8
    // (104). Not loaded, it would be full after 34 steps of 3 (102) and then wait there for the
    // flag.
    if (percent < kFull) {
        percent += _loaded ? engine::randomInt(kLeastStepWhenLoaded, kMostStepWhenLoaded)
                           : kStepWhileLoading;
        _loadingBar->setPercent(static_cast<float>(percent));
        return;
    }
    if (_loaded) {
        showStartScene();
    }
}

void SplashScene::showStartScene() {
    // The fade outlasts a tick interval (0.3 s against 0.2 s), so a tick left running could start
    // a second replacement.
    unschedule(kTickKey);
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(kFadeSeconds, StartScene::createScene()));
}
