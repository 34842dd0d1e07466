#pragma once

#include <functional>
#include <string>

#include "engine/content/ScrollView.h"
#include "engine/core/Ref.h"
#include "game/base/List.h"
#include "game/meta/LevelDialogHost.h"
#include "game/ui/ScaledLayer.h"

namespace engine {
class Label;
class Scene;
class Sprite;
class Timeline;
}  // namespace engine

class BgSegment;
class LevelButton;
class ScalingButton;

// The level map: the scene between levels. An endless vertical path of level buttons on
// background segments, a marker on the highest unlocked level, a gift chest near the next
// gift level, and a header with gold, stars, lives and their timer and the buttons for
// settings, lives, gold and the chapter overview.
//
// The background is a ring of four segments above a fixed bottom piece ("seg0"). Level
// positions are computed from the segments' sizes alone (getOffsetForLevel), and while the
// player scrolls the segment that left the screen at one end is moved to the other and
// relabelled, so the nodes on screen always match the computed positions.
//
// Scroll offsets are the scroll view's: the content's position in the view, 0 at the bottom
// and negative while higher levels are shown.
//
// Hand-offs: the start dialog pushes the play scene over the map; when the play scene is
// popped the map comes back (onEnterTransitionDidFinish), animates its marker when
// _topLevelSuccesed is set and opens _autoOpenLevelIndex by itself.
class LevelSelectScene : public pro::ScaledLayer,
                         public engine::ScrollViewDelegate,
                         public LevelDialogHost {
public:
    static constexpr const char* kHeaderLayout = "dialog/LevelSelect.csb";
    static constexpr const char* kMapLayout = "dialog/LevelSelectScene.csb";
    static constexpr const char* kChestLayout = "Effect/Box.csb";
    static constexpr int kSegmentCount = 4;
    static constexpr int kLevelsPerChapter = 15;
    static constexpr float kViewWidth = 720;
    static constexpr float kViewHeight = 1280;
    // gotoLevel puts a level about a third of the screen above the bottom.
    static constexpr float kLevelScreenHeight = 426.66666f;
    // The content goes on this far above the lock.
    static constexpr float kContentAboveLock = 640;
    // The lock keeps clear of this many buttons above the last reachable one, this far.
    static constexpr int kLockClearLevels = 3;
    static constexpr float kLockGap = 10;
    static constexpr int kDialogZOrder = 28;
    static constexpr int kHeaderZOrder = 22;
    static constexpr int kClickSound = 8;
    static constexpr int kMenuSound = 33;
    static constexpr int kWinEffect = 67;
    static constexpr float kMarkerMoveSeconds = 1.5f;
    static constexpr float kWinEffectSeconds = 2.0f;
    static constexpr float kLockFadeSeconds = 0.3f;
    static constexpr int kLockFadedOpacity = 125;
    // The chest is shown only for a gift level at most this far above the top level.
    static constexpr int kChestReach = 8;
    static constexpr float kChestBelowButton = 40;
    static constexpr float kEffectBelowButton = 60;
    static constexpr float kChestScale = 0.8f;

    // The live map layer; set by the constructor, cleared by the destructor.
    static LevelSelectScene* _instance;
    // Set by the play scene when the highest unlocked level has just been won: the map
    // moves its marker on the next entry.
    static bool _topLevelSuccesed;
    // A level whose start dialog the map opens by itself after the marker moved; 0 = none.
    static int _autoOpenLevelIndex;

    // A new scene holding the map (the map getInstance() made in this frame when it is not
    // on a scene yet, else a new one).
    static engine::Scene* createScene();
    // The live map. Without one a map is made for the caller; it lasts until the end of the
    // frame unless a scene takes it (createScene).
    static LevelSelectScene* getInstance();
    static LevelSelectScene* create();
    // How the map makes the play scene of the level it opens; the application registers
    // it at start-up (the map sits below the play scene and cannot name it). Without one a
    // level's start dialog opens nothing.
    static void setPlaySceneFactory(std::function<engine::Scene*()> factory);

    // ----- header and map
    void initChilds();
    void refresh(bool force);
    // The content position of a level's button (its top edge); writes the ring position of
    // its segment and its x when asked. `y` is never written.
    float getOffsetForLevel(int level, int* segmentIndex = nullptr, float* x = nullptr,
                            float* y = nullptr);
    void gotoLevel(int level);
    void refreshGiftNode();
    // "%02d:%02d:%02d" of hours, minutes and seconds.
    static std::string getTime(long seconds);

    // ----- taps and animations
    void onSelectLevel(LevelButton* sender);
    void animMoveMarkTopLevel();
    void showGetCoinDialog();
    void showMapNavDialog();
    void playMainMusic();

    // ----- engine hooks
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float dt) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void scrollViewDidScroll(engine::ScrollView* view) override;

    // ----- what the level dialogs ask of the map
    bool isMapActive() override { return mapActive_; }
    void setMapActive(bool active) override { mapActive_ = active; }
    engine::Scene* createPlayScene() override;
    void openBuyLivesDialog(Popup* over, Level* level) override;

    // ----- state, for the chapter overview, the play scene and tests
    engine::ScrollView* getScrollView() const { return scrollView_; }
    const List<BgSegment*>& getSegments() const { return segments_; }
    float getBaseHeight() const { return baseHeight_; }
    float getCycleHeight() const { return cycleHeight_; }
    int getCycleLevels() const { return cycleLevels_; }
    float getAnchorOffset() const { return anchorOffset_; }
    engine::Node* getMapLock() const { return mapLock_; }
    engine::Node* getTopMarker() const { return topMarker_; }
    engine::Node* getGiftNode() const { return giftNode_; }
    engine::Label* getCoinLabel() const { return coinLabel_; }
    engine::Label* getStarLabel() const { return starLabel_; }
    engine::Label* getHeartCountLabel() const { return heartCountLabel_; }
    engine::Label* getHeartTimeLabel() const { return heartTimeLabel_; }
    engine::Node* getInfiniteHeart() const { return infiniteHeart_; }
    ScalingButton* getSettingButton() const { return settingButton_; }
    ScalingButton* getHeartButton() const { return heartButton_; }
    ScalingButton* getMapButton() const { return mapButton_; }
    ScalingButton* getCoinButton() const { return coinButton_; }
    // The level button showing `level` on a segment now, or null when none does.
    LevelButton* findButtonForLevel(int level) const;

protected:
    LevelSelectScene();
    ~LevelSelectScene() override;
    bool init() override;

private:
    void buildScrollView();
    void buildHeader();
    void buildMapButton(engine::Sprite* sprite);
    void buildMap();
    void buildChest();
    void buildMarker();
    void storeTotalStars();
    engine::Vec2 levelPosition(int level);
    void finishMarkerMove();
    void afterWinEffect();
    void openGiftChest();
    void giftOpened();
    void autoOpenLevel();
    void openStartDialog();
    void applyRatePrompt();
    // The screens and dialogs of other parts of the game (LevelSelectSceneLinks.cpp).
    void openSettingDialog();
    void openGetCoinDialog();
    void setHeaderShopButtonsVisible(bool visible);
    void openGiftGainDialog(int giftLevel);
    bool openRateDialog();
    static void showHostPopWindow();
    static engine::Scene* makePlayScene();
    static std::function<engine::Scene*()>& playSceneFactory();
    void moveBottomSegmentUp();
    void moveTopSegmentDown();
    void shiftRing(int cycles);
    int segmentPosition(int index) const;
    // Puts the lock on the ground above level `limit` (its button top at `top`), along the
    // row where it covers none of the buttons the path winds on to.
    void placeMapLock(int limit, float top);

    bool mapActive_ = true;
    List<BgSegment*> segments_;
    float baseHeight_ = 0;
    float anchorOffset_ = 0;
    float cycleHeight_ = 0;
    int cycleLevels_ = 0;
    engine::ScrollView* scrollView_ = nullptr;  // our child
    engine::Node* mapLock_ = nullptr;           // in the scroll view
    engine::Node* topMarker_ = nullptr;         // in the scroll view
    ScalingButton* settingButton_ = nullptr;
    ScalingButton* mapButton_ = nullptr;
    ScalingButton* heartButton_ = nullptr;
    ScalingButton* coinButton_ = nullptr;
    engine::Label* starLabel_ = nullptr;
    engine::Node* infiniteHeart_ = nullptr;
    engine::Label* heartCountLabel_ = nullptr;
    engine::Label* heartTimeLabel_ = nullptr;
    engine::Label* coinLabel_ = nullptr;
    engine::Node* giftNode_ = nullptr;  // in the scroll view
    engine::Timeline* giftTimeline_ = nullptr;
    float secondAccumulator_ = 0;
    int lifeCount_ = 0;
    long lifeTime_ = 0;
    long infiniteLifeTime_ = 0;
    engine::RefPtr<engine::EventListenerKeyboard> keyListener_;
};
