#pragma once

#include <deque>
#include <utility>
#include <vector>

#include "game/ui/Popup.h"

namespace engine {
class Label;
class ListView;
}  // namespace engine

// The coin shop: one item per gold pack (gold, price, unlimited-life hours, boosters given
// with it) whose buy button asks the host's billing for the pack. The gold arrives when the
// host confirms (onPayFinish): coins fly to the gold label and, for packs with extras, the
// reward dialog follows. Only one shop exists at a time.
//
// Owners (the level map, the lives and booster dialogs) show it with z-order 28 and may
// replace the close button's callback and _onCloseCallback (by default: the click sound).
class GetCoinDialog : public Popup {
public:
    static constexpr const char* kLayoutFile = "dialog/GetCoinListDlg.csb";
    static constexpr float kItemMargin = 10;
    // The coin flight: nine coins from the middle of the screen to the gold label.
    static constexpr int kFlyingCoins = 9;
    static constexpr int kCoinEffect = 68;
    static constexpr int kGoldGlowEffect = 69;
    static constexpr int kCoinSound = 66;
    static constexpr int kGiftSound = 30;
    static constexpr float kGiftDelaySeconds = 1.8f;

    // The open shop, from its construction to its destruction; null otherwise.
    static GetCoinDialog* _instance;

    static GetCoinDialog* create() { return createDialog<GetCoinDialog>(); }

    // The gold label shows the player's gold; the level map's header is refreshed too.
    void updateGold();
    // The host confirmed the pack of `row`: posts to the main thread the gold grant, the coin
    // flight and the gold label refresh. Any thread.
    void onPayFinish(int row);
    // The coin flight of a bought pack, and the reward dialog 1.8 s later for a pack with
    // extras.
    void coinPerformAction(int row);
    // The glow at the gold label when the first coin lands.
    void showAddGoldEffect();
    // The reward dialog for the pending extras; nothing when there are none.
    void showGiftGainDialog();
    // The back key closes the shop only while its close button takes touches.
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    // Extras of a bought pack whose reward dialog has not come up yet are paid for: a shop
    // leaving the screen before then grants them at once.
    void onExit() override;

    engine::Node* _ui = nullptr;
    engine::Label* _goldLabel = nullptr;  // "lbl_totalGold"
    ScalingButton* _closeButton = nullptr;
    engine::ListView* _itemList = nullptr;  // "svItemList"
    // The buy button of each row, in row order (null where an item has none).
    std::vector<engine::Node*> _buyButtons;
    // Extras waiting for the reward dialog: both 0 when none.
    int _pendingGiftCount = 0;
    int _pendingHours = 0;
    // Extras bought but not yet handed to a reward dialog (gift count, hours), in purchase
    // order.
    std::deque<std::pair<int, int>> _undelivered;

protected:
    friend class Popup;
    GetCoinDialog();
    ~GetCoinDialog() override;

private:
    void addItem(int row);
    // Where coins land: one label width left of the gold label's anchor, in the dialog's
    // space.
    engine::Vec2 goldLabelLeftEdge() const;
    void flyCoin(int index, engine::FiniteTimeAction* flight, engine::Vec2 start);
    // The delayed half of a purchase with extras: the reward dialog for them.
    void offerExtras(int gifts, int hours);
};
