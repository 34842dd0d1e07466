#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/Layer.h"
#include "game/base/BoosterType.h"

namespace engine {
class Label;
class LayerColor;
class Sprite;
}  // namespace engine
class Board;
class BoosterNode;
class Level;
class ScalingButton;

// The strip at the bottom of the play scene (the layout "dialog/BoosterBar.csb"): the three
// in-game boosters Fly, HV and Rubic, the level number and the pause button.
//
// Tapping a booster with stock arms it: the board waits for the cell it is to act on
// (Board::StateBoosterTarget), the rest of the screen is dimmed, the booster grows and a
// note says what it does. Tapping it again disarms it; so does the board once it has used
// it (boosterUsed). Tapping a booster without stock offers the booster shop instead.
//
// The board tells the bar every frame whether it waits for the player (setEnabled); while
// it does not, no booster can be tapped. Once the bonus time has begun the bar is stopped
// for the rest of the level.
class BoosterBar : public engine::Layer {
public:
    static constexpr const char* kLayoutFile = "dialog/BoosterBar.csb";
    static constexpr const char* kIndicatorFile = "dialog/BooserIndicatorNode.csb";
    static constexpr const char* kSelectionEffectFile = "Effect/efx_booster_selected.csb";
    static constexpr int kBoosterCount = 3;
    static constexpr int kIndicatorZ = 28;
    static constexpr int kShopZ = 28;
    static constexpr int kDimmerZ = -1000;
    static constexpr std::uint8_t kDimmerAlpha = 150;
    // The armed booster is drawn larger than the others, which rest a little enlarged.
    static constexpr float kArmedScale = 1.5f;
    static constexpr float kRestingScale = 1.2f;

    // The indicator's picture and text by BoosterType.
    static std::string_view indicatorSprite(BoosterType type);
    static std::string_view indicatorText(BoosterType type);

    // The bar of the current play scene (the last one created that is still alive), or null.
    static BoosterBar* getInstance() { return _instance; }
    static BoosterBar* create();

    // Builds the bar for `level`: boosters with their stock, level number, pause button,
    // dimmer, selection effect and indicator. False for a null level.
    bool initWithLevel(Level* level);

    // The board the boosters act on (the current board; the play scene re-links it when
    // the level moves on to its next board). May be null.
    void setBoard(Board* board) { board_ = board; }
    Board* getBoard() const { return board_; }
    Level* getLevel() const { return level_; }

    // Shows each booster's stock as the player store has it (after a purchase or a gift).
    void refreshBoosters();
    // The node of `type` shows the stock the player store has now (after a purchase).
    void showStock(BoosterType type);
    // Whether the boosters take taps: with one armed only its own check box follows, the
    // others stay off; with none armed all three follow. Ignored once the bar is stopped.
    void setEnabled(bool enabled);
    // Arms `type`: the board waits for its cell; dimmer, selection effect and indicator.
    void boosterClicked(BoosterType type);
    // Disarms: the board plays on; everything of the armed look goes away.
    void boosterCanceled();
    // The board has applied the armed booster: one of its stock is spent on the bar and in
    // the player store, and the bar is disarmed.
    void boosterUsed();
    // Bonus time has begun: every booster is off and stays off for the rest of the level.
    void stopBoosters();
    bool isStopped() const { return stopped_; }
    // Fills the indicator with the booster's picture and note; None hides both.
    void initWithTypeBoosterIndNode(BoosterType type);

    BoosterType getSelected() const { return static_cast<BoosterType>(selected); }
    // The node of a booster type (Fly, HV, Rubic), or null.
    BoosterNode* getBoosterNode(BoosterType type) const;
    BoosterNode* getBoosterNodeAt(int index) const;

    // ----- what the bar shows, for the play scene and tests
    engine::LayerColor* getDimmer() const { return dimmer_; }
    engine::Node* getSelectionEffect() const { return selectionEffect_; }
    engine::Node* getIndicator() const { return indicator_; }
    engine::Sprite* getIndicatorSprite() const { return indicatorSprite_; }
    engine::Label* getIndicatorLabel() const { return indicatorLabel_; }
    ScalingButton* getPauseButton() const { return pauseButton_; }
    engine::Label* getLevelLabel() const { return levelLabel_; }

    // What a tap on a booster without stock opens; the default shows the booster shop
    // (BoosterBuyDialog) for that booster over the running scene.
    using ShopOpener = std::function<void(BoosterType)>;
    void setShopOpener(ShopOpener opener) { shopOpener_ = std::move(opener); }
    // What the pause button does in place of the play scene's pause dialog (tools, tests).
    using PauseHandler = std::function<void()>;
    void setPauseHandler(PauseHandler handler) { pauseHandler_ = std::move(handler); }

    // The armed booster as a plain number, 0 = none.
    std::int32_t selected = 0;

protected:
    BoosterBar();
    ~BoosterBar() override;

private:
    static BoosterBar* _instance;

    void initPauseButton(engine::Node* root);
    float layoutBaseline(engine::Node* root, float bottom);
    void initBoosterNodes(engine::Node* root, float bottom, float baseline, bool fixedBaseline);
    void initDimmer();
    void initSelectionEffect(engine::Node* root);
    void initIndicator();
    void onBoosterTapped(int index, bool selectedNow);
    void openShop(BoosterType type);
    static float bannerOffset();

    Level* level_ = nullptr;
    Board* board_ = nullptr;
    engine::LayerColor* dimmer_ = nullptr;
    engine::Node* selectionEffect_ = nullptr;
    engine::Node* indicator_ = nullptr;
    engine::Sprite* indicatorSprite_ = nullptr;
    engine::Label* indicatorLabel_ = nullptr;
    std::array<BoosterNode*, kBoosterCount> nodes_{};
    ScalingButton* pauseButton_ = nullptr;
    engine::Label* levelLabel_ = nullptr;
    ShopOpener shopOpener_;
    PauseHandler pauseHandler_;
    bool stopped_ = false;
};
