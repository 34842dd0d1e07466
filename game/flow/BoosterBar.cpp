/*
 * Runs the row of boosters under the board: it builds the row from a layout, then arms, disarms
 * and spends one booster at a time. A tap on a box either arms its booster, which puts the board
 * into target mode, or ends in boosterCanceled, the common way back to rest. The field selected (0
 * for none) and the flag stopped_ decide which boxes may be enabled. The stock lives in GameData,
 * and each node keeps a copy of its count for display, so a change has to reach both.
 * initWithLevel must run before a booster can be armed.
 */
#include "game/flow/BoosterBar.h"

#include <string>

#include "engine/content/CheckBox.h"
#include "engine/content/Label.h"
#include "engine/content/LayoutLoader.h"
#include "engine/content/Sprite.h"
#include "engine/content/Timeline.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "game/board/Board.h"
#include "game/board/Level.h"
#include "game/flow/GamePlayScene.h"
#include "game/host/GGBridge.h"
#include "game/meta/BoosterBuyDialog.h"
#include "game/progress/GameData.h"
#include "game/ui/BoosterNode.h"
#include "game/ui/ScaledLayer.h"
#include "game/ui/ScalingButton.h"

BoosterBar* BoosterBar::_instance = nullptr;

namespace {

// This table and the next are indexed by the BoosterType value. The bar's own boosters start at 1,
// so slot 0 belongs to no node.
constexpr std::array<std::string_view, 5> szBoosterIndicatorSpriteNames = {
    "",
    "image/plist/game_ui/no_tittle_5.png",
    "image/plist/game_ui/no_tittle_6.png",
    "image/plist/game_ui/no_tittle_4.png",
    "image/plist/game_ui/.png",
};

constexpr std::array<std::string_view, 5> txtBoosterIndicatorLabels = {
    "", "Clear any obstacles!", "Clear elements in a cross!", "Clear elements of a same color!", "",
};

constexpr float kDesignHeight = 1280.0f;
constexpr float kBottomMargin = 5.0f;
constexpr float kLevelLabelRise = 100.0f;
constexpr float kDimmerScale = 4.0f;
const engine::Vec2 kIndicatorPosition{360.0f, 1200.0f};

// A type past the end of the table gives an empty view, and so does a negative one, since the cast
// turns it into a huge index.
template <std::size_t N>
std::string_view entry(const std::array<std::string_view, N>& table, BoosterType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < N ? table[index] : std::string_view{};
}

// Node indexes start at 0 and booster types at 1: index 0 is type 1, placed at the layout's
// "booster1".
BoosterType typeAt(int index) {
    return static_cast<BoosterType>(index + 1);
}

}  // namespace

std::string_view BoosterBar::indicatorSprite(BoosterType type) {
    return entry(szBoosterIndicatorSpriteNames, type);
}

std::string_view BoosterBar::indicatorText(BoosterType type) {
    return entry(txtBoosterIndicatorLabels, type);
}

BoosterBar* BoosterBar::create() {
    auto* bar = new BoosterBar();
    bar->init();
    bar->autorelease();
    return bar;
}

BoosterBar::BoosterBar() {
    _instance = this;
    // The callbacks capture this bar, so they have to be withdrawn before it dies; the destructor
    // does that.
    GameData::setBoosterStockScreen({
        .showStock = [this](BoosterType type) { showStock(type); },
        .refresh = [this] { refreshBoosters(); },
        .enable = [this] { setEnabled(true); },
    });
}

// A newer bar has replaced both the instance and the callbacks, so an older one going away
// afterwards clears neither.
BoosterBar::~BoosterBar() {
    // A bar that outlives the scene that made it must not leave a dangling instance.
    if (_instance == this) {
        _instance = nullptr;
        GameData::setBoosterStockScreen({});
    }
}

void BoosterBar::showStock(BoosterType type) {
    BoosterNode* node = getBoosterNode(type);
    if (!node) {
        return;
    }
    // The node takes the stock just written rather than adding the purchase to what it
    // showed: on a fresh store a grant counts from 3 while the bar shows 2, and the player
    // must see what they own.
    node->count = GameData::getInstance()->getBoosterCount(type);
    node->updateState();
}

bool BoosterBar::initWithLevel(Level* level) {
    if (!level) {
        return false;
    }
    level_ = level;
    engine::Node* root = engine::loadLayout(kLayoutFile);
    addChild(root);
    // The pause button and the level label must exist before layoutBaseline, which moves them
    // along with the strip.
    initPauseButton(root);
    const float bottom = bannerOffset();
    levelLabel_ = root->findChildByName<engine::Label>("txt_level");
    if (levelLabel_) {
        levelLabel_->setString("Level " + std::to_string(level->levelNumber));
    }
    // Kept apart from the baseline, whose 0 for a layout without a strip could not be told from a
    // real height.
    const bool fixedBaseline = root->findChildByName("Node_1") != nullptr;
    const float baseline = layoutBaseline(root, bottom);
    initBoosterNodes(root, bottom, baseline, fixedBaseline);
    initDimmer();
    initSelectionEffect(root);
    initIndicator();
    return true;
}

void BoosterBar::initPauseButton(engine::Node* root) {
    auto* sprite = root->findChildByName<engine::Sprite>("btn_setting");
    if (!sprite) {
        return;
    }
    const engine::Vec2 at = sprite->getPosition();
    pauseButton_ = ScalingButton::buttonWithSprite(
        sprite,
        [this] {
            // A handler set on the bar wins; otherwise the play scene is looked up at the moment
            // of the tap, and with none the tap does nothing.
            if (pauseHandler_) {
                pauseHandler_();
            } else if (GamePlayScene* scene = GamePlayScene::getInstance()) {
                scene->showPauseDlg();
            }
        },
        BUTTON_TYPE_PRESS);
    if (pauseButton_) {
        pauseButton_->setPosition(at);
        addChild(pauseButton_);
    }
}

// The bar sits above the part of the screen the host keeps for its banner. With a
// "Node_1" strip the whole row (strip, pause button, boosters) shares one baseline and the
// level number sits above it; without one nothing is moved.
float BoosterBar::layoutBaseline(engine::Node* root, float bottom) {
    engine::Node* strip = root->findChildByName("Node_1");
    if (!strip) {
        return 0.0f;
    }
    // Half the strip's height lifts its centre so that its lower edge rests on the margin. With no
    // banner and a strip 100 high, the baseline is 0 + 5 + 50 = 55 and the level label sits at
    // 155.
    const float baseline = bottom + kBottomMargin + strip->getBoundingBox().size.height * 0.5f;
    strip->setPositionY(baseline);
    if (pauseButton_) {
        pauseButton_->setPositionY(baseline);
    }
    if (levelLabel_) {
        levelLabel_->setPositionY(baseline + kLevelLabelRise);
    }
    return baseline;
}

// Each node takes the place and scale of its layout placeholder, which is then removed. The height
// never comes from the placeholder when there is a strip or a check box.
void BoosterBar::initBoosterNodes(engine::Node* root, float bottom, float baseline,
                                  bool fixedBaseline) {
    GameData* store = GameData::getInstance();
    for (int i = 0; i < kBoosterCount; ++i) {
        const BoosterType type = typeAt(i);
        BoosterNode* node = BoosterNode::create(type, store->getBoosterCount(type));
        node->bar = this;
        engine::Node* placeholder = root->findChildByName("booster" + std::to_string(i + 1));
        engine::Vec2 at;
        if (placeholder) {
            at = placeholder->getPosition();
            node->setScale(placeholder->getScaleX(), placeholder->getScaleY());
            placeholder->removeFromParent();
        }
        engine::CheckBox* box = node->getCheckBox();
        if (fixedBaseline) {
            at.y = baseline;
        } else if (box) {
            // The same rule as for the strip, applied to the box: 80 high with no banner gives 0 +
            // 40 + 5 = 45.
            at.y = bottom + box->getContentSize().height * 0.5f + kBottomMargin;
        }
        node->setPosition(at);
        root->addChild(node);
        nodes_[i] = node;
        if (box) {
            // Unticked before the listener is attached, so this call cannot reach onBoosterTapped.
            box->setSelected(false);
            box->addEventListener([this, i](engine::CheckBox*, engine::CheckBox::EventType event) {
                onBoosterTapped(i, event == engine::CheckBox::EventType::Selected);
            });
        }
    }
}

void BoosterBar::initDimmer() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    dimmer_ = engine::LayerColor::create({0, 0, 0, kDimmerAlpha});
    // Window-sized from the window's centre, scaled up about its corner: it covers the
    // screen whatever the bar's own offset.
    dimmer_->setPosition(window.width / 2, window.height / 2);
    dimmer_->setScale(kDimmerScale);
    dimmer_->setVisible(false);
    addChild(dimmer_, kDimmerZ);
}

void BoosterBar::initSelectionEffect(engine::Node* root) {
    selectionEffect_ = engine::loadLayout(kSelectionEffectFile);
    engine::Timeline* timeline = engine::loadTimeline(kSelectionEffectFile);
    selectionEffect_->runAction(timeline);
    // The loop is started once, here; arming and disarming only move the effect and switch its
    // visibility.
    timeline->playFrom(0, true);
    // A child of root like the booster nodes, so a node's position can be copied to it unchanged.
    root->addChild(selectionEffect_);
    selectionEffect_->setVisible(false);
}

void BoosterBar::initIndicator() {
    indicator_ = engine::loadLayout(kIndicatorFile);
    indicator_->setPosition(kIndicatorPosition);
    addChild(indicator_, kIndicatorZ);
    // Either child may be absent from the layout; initWithTypeBoosterIndNode checks both before
    // use.
    indicatorSprite_ = indicator_->findChildByName<engine::Sprite>("sprite");
    indicatorLabel_ = indicator_->findChildByName<engine::Label>("lbl");
    indicator_->setVisible(false);
}

float BoosterBar::bannerOffset() {
    // The host answers the share of the screen its banner takes. Without a host the bridge
    // answers 75, which is no share of a screen at all and would push the bar far above
    // the top edge: anything outside [0, 1) counts as no banner.
    float share = GGBridge::getBannerInScreenRate();
    // Written as a negated range so that a NaN, which fails both comparisons, also counts as no
    // banner.
    if (!(share >= 0.0f && share < 1.0f)) {
        share = 0.0f;
    }
    // Has to come before _rateYX is read. A share of 0.1 gives 0.1 * 1280 = 128 design units,
    // times that rate.
    pro::ScaledLayer::initValues();
    return share * kDesignHeight * pro::ScaledLayer::_rateYX;
}

// ----- taps, arming and disarming

void BoosterBar::onBoosterTapped(int index, bool selectedNow) {
    BoosterNode* node = nodes_[index];
    if (selectedNow) {
        if (node->count > 0) {
            boosterClicked(typeAt(index));
            return;
        }
        // With none in stock the tap opens the shop and then falls through to boosterCanceled,
        // which clears the tick the tap has just set.
        openShop(node->type);
    }
    boosterCanceled();
}

// An opener set on the bar replaces the dialog altogether. Without one the dialog needs a running
// scene to be shown on, and nothing opens when there is none.
void BoosterBar::openShop(BoosterType type) {
    if (shopOpener_) {
        shopOpener_(type);
        return;
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        return;
    }
    BoosterBuyDialog* shop = BoosterBuyDialog::create();
    shop->initWithType(type);
    shop->show(scene, kShopZ, nullptr, false);
}

// Needs the nodes, dimmer, effect and indicator that initWithLevel builds. Every other box is
// disabled, so a second booster cannot be armed by a tap until this one is used or cancelled.
void BoosterBar::boosterClicked(BoosterType type) {
    selected = static_cast<std::int32_t>(type);
    if (board_) {
        board_->turnState = Board::StateBoosterTarget;
    }
    for (BoosterNode* node : nodes_) {
        engine::CheckBox* box = node->getCheckBox();
        if (node->type != type) {
            if (box) {
                box->setEnabled(false);
            }
            continue;
        }
        if (box) {
            box->setEnabled(true);
        }
        dimmer_->setVisible(true);
        selectionEffect_->setPosition(node->getPosition());
        selectionEffect_->setVisible(true);
        indicator_->setVisible(true);
        initWithTypeBoosterIndNode(type);
        node->setScale(kArmedScale);
    }
}

// Undoes everything boosterClicked sets. The parts are checked for null, so it also works on a bar
// that has not been built yet.
void BoosterBar::boosterCanceled() {
    selected = 0;
    if (board_) {
        board_->turnState = Board::StatePlay;
    }
    if (dimmer_) {
        dimmer_->setVisible(false);
    }
    if (selectionEffect_) {
        selectionEffect_->setVisible(false);
    }
    for (BoosterNode* node : nodes_) {
        if (!node) {
            continue;
        }
        if (engine::CheckBox* box = node->getCheckBox()) {
            // Once the boosters are stopped, a cancel still clears the ticks but does not bring
            // the boxes back.
            box->setEnabled(!stopped_);
            box->setSelected(false);
        }
        node->setScale(kRestingScale);
    }
    if (indicator_) {
        indicator_->setVisible(false);
    }
}

void BoosterBar::boosterUsed() {
    // Read first, because boosterCanceled resets the selection. If no node matches, no stock is
    // spent, but the bar is still disarmed.
    const BoosterType used = getSelected();
    if (BoosterNode* node = getBoosterNode(used)) {
        node->count -= 1;
        node->updateState();
        // The shown count and the store each drop by one, which keeps them in step without a
        // reread.
        GameData::getInstance()->decreaseBooster(used);
    }
    boosterCanceled();
}

void BoosterBar::setEnabled(bool enabled) {
    if (stopped_) {
        enabled = false;
    }
    for (BoosterNode* node : nodes_) {
        engine::CheckBox* box = node ? node->getCheckBox() : nullptr;
        if (!box) {
            continue;
        }
        // While a booster is armed only its own box may be enabled: with type 2 armed,
        // setEnabled(true) leaves the others disabled.
        const bool mine = selected == 0 || node->type == getSelected();
        box->setEnabled(mine && enabled);
    }
}

void BoosterBar::stopBoosters() {
    if (selected != 0) {
        // Comes before stopped_ is set and enables the boxes for a moment; the setEnabled(false)
        // below disables them again.
        boosterCanceled();
    }
    // From here on setEnabled(true) acts as setEnabled(false).
    stopped_ = true;
    setEnabled(false);
}

// Overwrites each shown count with the stored one, whatever the node showed before.
void BoosterBar::refreshBoosters() {
    GameData* store = GameData::getInstance();
    for (BoosterNode* node : nodes_) {
        if (node) {
            node->count = store->getBoosterCount(node->type);
            node->updateState();
        }
    }
}

void BoosterBar::initWithTypeBoosterIndNode(BoosterType type) {
    const bool shown = type != BoosterType::None;
    if (indicatorSprite_) {
        indicatorSprite_->setVisible(shown);
        const std::string_view frame = indicatorSprite(type);
        // A type without a frame name leaves the sprite with the frame it had.
        if (shown && !frame.empty()) {
            indicatorSprite_->setSpriteFrame(frame);
        }
    }
    if (indicatorLabel_) {
        indicatorLabel_->setVisible(shown);
        indicatorLabel_->setString(shown ? indicatorText(type) : std::string_view{});
    }
}

// None never matches, even if a node carried that type, so callers can pass the current selection
// without checking it first.
BoosterNode* BoosterBar::getBoosterNode(BoosterType type) const {
    for (BoosterNode* node : nodes_) {
        if (node && node->type == type && type != BoosterType::None) {
            return node;
        }
    }
    return nullptr;
}

// An index outside the row gives null, as does a place not filled yet.
BoosterNode* BoosterBar::getBoosterNodeAt(int index) const {
    return index >= 0 && index < kBoosterCount ? nodes_[index] : nullptr;
}
