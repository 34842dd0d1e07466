/*
 * Builds the level map with its header and keeps gold, stars and lives up to date while the map is
 * on screen. init creates the nodes and registers initChilds with GameData as the header refresh,
 * so the labels are rewritten from the data there. Entering the screen makes the map the dialog
 * host and starts the life logic, update passes on whole seconds, and leaving saves the lives. The
 * static fields carry requests from other screens, which are looked at once the transition to the
 * map has finished.
 */
#include "game/meta/LevelSelectScene.h"

#include <cstdio>
#include <new>
#include <string>

#include "engine/content/Label.h"
#include "engine/content/LayoutLoader.h"
#include "engine/content/Sprite.h"
#include "engine/content/Timeline.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "game/base/SoundManager.h"
#include "game/board/LevelManager.h"
#include "game/candies/SpawnManager.h"
#include "game/meta/BgSegment.h"
#include "game/meta/ExitGameDialog.h"
#include "game/meta/LevelButton.h"
#include "game/meta/MapDialog.h"
#include "game/progress/GameData.h"
#include "game/ui/ScalingButton.h"

LevelSelectScene* LevelSelectScene::_instance = nullptr;
bool LevelSelectScene::_topLevelSuccesed = false;
int LevelSelectScene::_autoOpenLevelIndex = 0;

namespace {

// Takes `node` out of its parent (keeping its actions running) and adds it to `parent`.
void moveNode(engine::Node* node, engine::Node* parent, int zOrder = 0) {
    if (!node || !parent) {
        return;
    }
    // Removal drops the old parent's reference; this one keeps the node alive until the new parent
    // holds it.
    engine::RefPtr<engine::Node> keep(node);
    node->removeFromParentAndCleanup(false);
    parent->addChild(node, zOrder);
}

}  // namespace

LevelSelectScene::LevelSelectScene() : segments_(8) {
    _instance = this;
    mapActive_ = true;
    // A new map discards a pending request, so a level to open by itself has to be set after the
    // map is made.
    _autoOpenLevelIndex = 0;
}

LevelSelectScene::~LevelSelectScene() {
    // The list holds plain pointers to segments allocated in buildMap, so the map has to delete
    // them itself.
    for (BgSegment* segment : segments_) {
        delete segment;
    }
    // Another screen may have registered as host since; only the map's own registration is
    // cleared.
    if (LevelDialogHost::get() == this) {
        LevelDialogHost::set(nullptr);
    }
    // An older map going away after a newer one was made leaves the newer one's links alone.
    if (_instance == this) {
        _instance = nullptr;
        // The registered callback captures this map and must not be left behind when the map is
        // gone.
        GameData::getInstance()->setHeaderRefresh(nullptr);
        // The chapter overview lives as long as the live map.
        MapDialog::destroyInstance();
    }
    GameData::getInstance()->saveHeartLogic();
}

LevelSelectScene* LevelSelectScene::create() {
    auto* map = new (std::nothrow) LevelSelectScene();
    if (!map) {
        return nullptr;
    }
    if (!map->init()) {
        // This gives back the reference that came with new; the destructor then also clears
        // _instance, which the constructor had set.
        map->release();
        return nullptr;
    }
    map->autorelease();
    return map;
}

LevelSelectScene* LevelSelectScene::getInstance() {
    // A map made here is autoreleased like any node: it serves the caller during this frame
    // and goes away unless a scene takes it, so nothing outlives the screens that use it.
    if (!_instance) {
        create();
    }
    return _instance;
}

engine::Scene* LevelSelectScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    // A map made by getInstance() in this frame and not shown yet is the one to show.
    LevelSelectScene* map = _instance && !_instance->getParent() ? _instance : create();
    if (map) {
        scene->addChild(map);
    }
    return scene;
}

// The order matters: the scroll view comes first because the segments, lock, chest and marker
// become its children, and buildMap precedes buildMarker because level positions are computed from
// the segment sizes.
bool LevelSelectScene::init() {
    if (!ScaledLayer::init()) {
        return false;
    }
    secondAccumulator_ = 0;
    anchorOffset_ = 0;
    MapDialog::getInstance();
    buildScrollView();
    buildHeader();
    buildMap();
    storeTotalStars();
    buildChest();
    GameData::getInstance()->setHeaderRefresh([this] { initChilds(); });
    refresh(false);
    scheduleUpdate();
    buildMarker();
    return true;
}

void LevelSelectScene::buildScrollView() {
    // The map keeps its shape in every window: at the design's width the view shows as much
    // more of it as the window is taller than the design (less on a wider one).
    const float rate = _rateYX > 0 ? _rateYX : 1;
    // With a rate of 1.25 the view is 720 by 1600 and is scaled by 0.8 vertically, so it again
    // covers 1280 design units while showing more of the map.
    scrollView_ = engine::ScrollView::create({kViewWidth, kViewHeight * rate});
    scrollView_->setScale(1, 1 / rate);
    scrollView_->setDirection(engine::ScrollView::Direction::Vertical);
    scrollView_->setDelegate(this);
    addChild(scrollView_);
}

void LevelSelectScene::buildHeader() {
    engine::Node* root = engine::loadLayout(kHeaderLayout);
    // The root is never added to the scene; this reference keeps it alive until the buttons have
    // been made from its sprites.
    engine::RefPtr<engine::Node> keep(root);

    auto* setting = root->getChildByName<engine::Sprite>("btn_setting");
    settingButton_ = ScalingButton::buttonWithSprite(
        setting,
        [this] {
            SoundManager::playEffectSound(kMenuSound);
            openSettingDialog();
            settingButton_->setTouchEnabled(true);
        },
        BUTTON_TYPE_PRESS);
    if (settingButton_) {
        addChild(settingButton_, kHeaderZOrder);
        pro::ScaledLayer::adjustNodeScale(settingButton_, pro::ScaleMode::Fit);
    }

    auto* heart = root->getChildByName<engine::Sprite>("btn_heart");
    // These pointers are kept for initChilds, which rewrites them on each refresh and skips those
    // the layout did not provide.
    if (heart) {
        infiniteHeart_ = heart->getChildByName("infinite_heart");
        heartCountLabel_ = heart->getChildByName<engine::Label>("lbl_heart_count");
        heartTimeLabel_ = heart->getChildByName<engine::Label>("lbl_heart_time");
    }
    heartButton_ = ScalingButton::buttonWithSprite(
        heart,
        [this] {
            SoundManager::playEffectSound(kClickSound);
            SoundManager::playEffectSound(kMenuSound);
            // Opened from the header, there is no dialog underneath and no level to start after a
            // purchase, hence the two nulls.
            openBuyLivesDialog(nullptr, nullptr);
        },
        BUTTON_TYPE_PRESS);
    if (heartButton_) {
        addChild(heartButton_, kHeaderZOrder);
        pro::ScaledLayer::adjustNodeScale(heartButton_, pro::ScaleMode::Fit);
    }

    buildMapButton(root->getChildByName<engine::Sprite>("btn_map"));

    auto* coin = root->getChildByName<engine::Sprite>("btn_coin");
    if (coin) {
        coinLabel_ = coin->getChildByName<engine::Label>("lbl_coin");
    }
    coinButton_ = ScalingButton::buttonWithSprite(
        coin, [this] { showGetCoinDialog(); }, BUTTON_TYPE_PRESS);
    if (coinButton_) {
        addChild(coinButton_, kHeaderZOrder);
        pro::ScaledLayer::adjustNodeScale(coinButton_, pro::ScaleMode::Fit);
    }
}

void LevelSelectScene::buildMapButton(engine::Sprite* sprite) {
    if (!sprite) {
        return;
    }
    // The button's children are the layout's editing aids; only the star count (found below
    // them) stays readable.
    for (engine::Node* child : sprite->getChildren()) {
        child->setVisible(false);
    }
    starLabel_ = sprite->findChildByName<engine::Label>("count");
    // Climbs from the label to the sprite and shows each node on the way, since a label under a
    // hidden parent is not drawn. Without a label the loop does not run.
    for (engine::Node* node = starLabel_; node && node != sprite; node = node->getParent()) {
        node->setVisible(true);
    }
    mapButton_ = ScalingButton::buttonWithSprite(
        sprite, [this] { showMapNavDialog(); }, BUTTON_TYPE_PRESS);
    addChild(mapButton_, kHeaderZOrder);
    pro::ScaledLayer::adjustNodeScale(mapButton_, pro::ScaleMode::Fit);
}

// Takes the bottom piece, the ring segments and the lock out of the layout and stacks them upwards
// in the scroll view, measuring the height and the number of levels of one full ring on the way.
void LevelSelectScene::buildMap() {
    engine::Node* root = engine::loadLayout(kMapLayout);
    engine::RefPtr<engine::Node> keep(root);

    if (engine::Node* seg0 = root->getChildByName("seg0")) {
        baseHeight_ = seg0->getContentSize().height * seg0->getScaleY();
        moveNode(seg0, scrollView_);
        seg0->setPosition(kViewWidth / 2, baseHeight_ / 2);
    }
    // During the loop this is the top edge of the stack, base included; the base is taken off
    // afterwards so that only the height of the ring remains.
    cycleHeight_ = baseHeight_;
    cycleLevels_ = 0;
    for (int i = 1; i <= kSegmentCount; ++i) {
        engine::Node* node = root->getChildByName("seg" + std::to_string(i));
        if (!node) {
            // A missing segment leaves no gap: the next one is stacked directly on the previous,
            // but keeps the index from its name.
            continue;
        }
        auto* segment = new BgSegment(i - 1, node);
        // With 15 buttons on each segment, the first levels are 1, 16, 31 and 46.
        segment->firstLevel = cycleLevels_ + 1;
        segments_.add(segment);
        moveNode(node, scrollView_);
        const float height = segment->height();
        // Nodes are placed by their centre. With a base of 200 and segments of 1000, the first
        // sits at 700 and the second at 1700; the stack ends at 4200, which leaves a ring of 4000.
        node->setPosition(kViewWidth / 2, cycleHeight_ + height / 2);
        cycleHeight_ += height;
        cycleLevels_ += segment->levelCount();
    }
    cycleHeight_ -= baseHeight_;
    // Negative like the scroll offsets: a ring of 4000 gives about -1333.
    anchorOffset_ = cycleHeight_ / -3;
    mapLock_ = root->getChildByName("maplock");
    // In the scroll view the lock lies above the segments at 0, the chest above it at 2 and the
    // marker on top at 3.
    moveNode(mapLock_, scrollView_, 1);
}

// Replaces the stored total with a fresh sum over the levels up to the top one: levels with 3, 2
// and 0 stars give 5.
void LevelSelectScene::storeTotalStars() {
    GameData* data = GameData::getInstance();
    int stars = 0;
    for (int n = 1; n <= data->topLevel; ++n) {
        stars += data->getLevelStar(n);
    }
    data->setTotalStar(stars);
}

void LevelSelectScene::buildChest() {
    giftNode_ = engine::loadLayout(kChestLayout);
    giftTimeline_ = engine::loadTimeline(kChestLayout);
    giftNode_->runAction(giftTimeline_);
    giftTimeline_->playAnimation("idle", true);
    giftNode_->setScale(kChestScale);
    scrollView_->addChild(giftNode_, 2);
    // The chest has no position yet, so it stays hidden for now.
    giftNode_->setVisible(false);
}

void LevelSelectScene::buildMarker() {
    topMarker_ = SpawnManager::getInstance()->createAnimationSprite(AnimationSpriteType::MarkTop);
    if (!topMarker_) {
        // The marker is optional: without the sprite topMarker_ stays null and init still
        // succeeds.
        return;
    }
    scrollView_->addChild(topMarker_, 3);
    topMarker_->setPosition(levelPosition(GameData::getInstance()->topLevel));
}

// ----- header

std::string LevelSelectScene::getTime(long seconds) {
    char text[32];
    // 3725 seconds give "01:02:05". Hours do not wrap at a day: 90000 seconds give "25:00:00".
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", seconds / 3600, seconds % 3600 / 60,
                  seconds % 60);
    return text;
}

// Copies lives and timers from GameData and rewrites the header from them. It runs on entering and
// whenever GameData calls the refresh, so a change to the data needs no separate label update.
void LevelSelectScene::initChilds() {
    GameData* data = GameData::getInstance();
    lifeCount_ = data->heartCount;
    lifeTime_ = static_cast<long>(data->heartTime);
    infiniteLifeTime_ = static_cast<long>(data->infiniteHeartTime);
    if (coinLabel_) {
        coinLabel_->setString(std::to_string(data->getTotalGold()));
    }
    if (starLabel_) {
        // The number after the slash counts the whole catalogue, not just the levels unlocked so
        // far.
        const int all = LevelManager::getInstance()->getLevelCount() * GameData::kMaxStars;
        starLabel_->setString(std::to_string(data->getTotalStar()) + "/" + std::to_string(all));
    }
    if (heartCountLabel_) {
        heartCountLabel_->setString(std::to_string(lifeCount_));
    }
    const bool unlimited = infiniteLifeTime_ >= 1;
    if (infiniteHeart_) {
        infiniteHeart_->setVisible(unlimited);
    }
    if (!heartTimeLabel_) {
        return;
    }
    // Unlimited life comes first: with 3600 seconds of it left the label reads "01:00:00", even
    // when the lives are full. Otherwise the life timer shows below the maximum, and "Full" at it.
    if (unlimited) {
        heartTimeLabel_->setString(getTime(infiniteLifeTime_));
    } else if (lifeCount_ < LivesState::kMaxLives) {
        heartTimeLabel_->setString(getTime(lifeTime_));
    } else {
        heartTimeLabel_->setString("Full");
    }
}

// ----- lifecycle

void LevelSelectScene::onEnter() {
    ScaledLayer::onEnter();
    LevelDialogHost::set(this);
    GameData::getInstance()->initHeartLogic();
    initChilds();
}

void LevelSelectScene::onEnterTransitionDidFinish() {
    ScaledLayer::onEnterTransitionDidFinish();
    // Repeated after onEnter so that the map ends up as host even if another screen registered
    // itself during the transition.
    LevelDialogHost::set(this);
    GameData::getInstance()->initHeartLogic();
    // This method runs on every return to the map; a second listener would open two exit dialogs
    // for one key press.
    if (!keyListener_) {
        keyListener_ = engine::EventListenerKeyboard::create();
        keyListener_->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
            onKeyReleased(key, event);
        };
        engine::Director::getInstance()
            ->getEventDispatcher()
            ->addEventListenerWithSceneGraphPriority(keyListener_, this);
    }
    // A won top level or a requested level leads to the marker animation first; the rating prompt
    // gets its turn only when neither is pending.
    if (_topLevelSuccesed || _autoOpenLevelIndex >= 1) {
        animMoveMarkTopLevel();
    } else {
        applyRatePrompt();
    }
}

void LevelSelectScene::onExit() {
    ScaledLayer::onExit();
    GameData::getInstance()->saveHeartLogic();
}

void LevelSelectScene::update(float dt) {
    secondAccumulator_ += dt;
    if (secondAccumulator_ >= 1.0f) {
        // Subtracting keeps the remainder: 0.7 plus 0.4 makes 1.1, and 0.1 carries over. At most
        // one second is passed on per frame, so after a long frame the rest follows in the next
        // ones.
        secondAccumulator_ -= 1.0f;
        GameData::getInstance()->updateHeartTime();
    }
}

void LevelSelectScene::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    if (key != engine::KeyCode::Back && key != engine::KeyCode::Backspace) {
        return;
    }
    SoundManager::playEffectSound(kMenuSound);
    if (ExitGameDialog* dialog = ExitGameDialog::create()) {
        dialog->show(this, kDialogZOrder, nullptr, false);
    }
    if (event) {
        // Keeps listeners further along from reacting to the same key release.
        event->stopPropagation();
    }
}

void LevelSelectScene::playMainMusic() {
    SoundManager::playBgMusic(SoundManager::kMusicMainMenu);
}
