#pragma once

#include <deque>
#include <utility>
#include <vector>

#include "game/progress/GrantLedger.h"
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
    // The host confirmed the pack of `row`: posts to the main thread the grant of the whole
    // pack (grantGoldPack), the coin flight and the gold label refresh. A shop gone by then
    // leaves nothing out: the extras are granted at once. Any thread.
    void onPayFinish(int row);
    // The coin flight of a bought pack, and the reward dialog 1.8 s later that hands out
    // `extras` (the pack's extras, open in the ledger) for a pack with extras.
    // Answers how long the show lasts: until the last coin has landed or, for a pack with
    // extras, until its reward dialog comes up.
    float coinPerformAction(int row, GrantLedger::Ticket extras = GrantLedger::kNoTicket);
    // The glow at the gold label when the first coin lands.
    void showAddGoldEffect();
    // The reward dialog for the pending extras; nothing when there are none.
    void showGiftGainDialog();
    // Whether the buy buttons start no purchase now: the pack this shop asked the host for is
    // unanswered, or its answer is still being shown (the coins, then the reward dialog).
    bool isBuying() const { return _awaitedRow >= 0; }
    // Grants of extras this shop holds that no reward dialog has taken yet.
    std::size_t undeliveredExtras() const { return _undelivered.size(); }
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
    // The grant the next reward dialog hands out.
    GrantLedger::Ticket _pendingGrant = GrantLedger::kNoTicket;
    // Extras bought but not yet handed to a reward dialog, in purchase order.
    std::deque<GrantLedger::Ticket> _undelivered;
    // The row of the pack this shop asked the host for, until its answer has been shown; -1
    // when none. A new shop starts free, so an answer that never comes locks no shop for good.
    int _awaitedRow = -1;
    // Whether the host confirmed the awaited pack (its answer is being shown).
    bool _awaitedConfirmed = false;

protected:
    friend class Popup;
    GetCoinDialog();
    ~GetCoinDialog() override;

private:
    void addItem(int row);
    // A buy button's tap: asks the host for the pack unless a purchase is under way.
    void buy(int row);
    // The host answered the purchase of `row`; when it is the one this shop awaits, the buy
    // buttons take taps again once the player has seen it arrive, `shownSeconds` from now.
    void purchaseAnswered(int row, float shownSeconds);
    // The host cancelled the purchase of `row`: when it is the one awaited, the buy buttons
    // take taps again at once.
    void purchaseCancelled(int row);
    // Where coins land: one label width left of the gold label's anchor, in the dialog's
    // space.
    engine::Vec2 goldLabelLeftEdge() const;
    void flyCoin(int index, engine::FiniteTimeAction* flight, engine::Vec2 start);
    // The delayed half of a purchase with extras: the reward dialog for them.
    void offerExtras(int gifts, int hours, GrantLedger::Ticket extras);
};
