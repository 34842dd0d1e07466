#pragma once

#include "game/progress/GrantLedger.h"
#include "game/ui/Popup.h"

namespace engine {
class Node;
class Widget;
}  // namespace engine

// Asks the player to rate the game in the store. From level 16 on, until the player first
// presses rate, the dialog offers 50 gold for it (the badge "rewardNode" shows the offer),
// and pressing rate pays what the badge promised, once: the offer is a grant of the ledger.
//
// The class name keeps its spelling.
class RateDailog : public Popup {
public:
    static constexpr const char* kLayoutFile = "dialog/RateDlg.csb";
    // The offer stands from this highest level reached on.
    static constexpr int kFirstRewardedLevel = 16;
    static constexpr int kRewardGold = 50;

    static RateDailog* create() { return createDialog<RateDailog>(); }

    engine::Widget* _closeButton = nullptr;
    engine::Widget* _rateButton = nullptr;
    engine::Widget* _noButton = nullptr;
    engine::Node* _rewardNode = nullptr;
    // Decided when the dialog is built; later changes to the progress do not alter it.
    bool _rewardOffered = false;

protected:
    friend class Popup;
    RateDailog();
    ~RateDailog() override;

private:
    void onRate();
    engine::Widget* bindClose(engine::Node* ui, const char* name);
    GrantLedger::Ticket _reward = GrantLedger::kNoTicket;
};
