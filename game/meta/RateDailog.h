#pragma once

#include "game/ui/Popup.h"

namespace engine {
class Node;
class Widget;
}  // namespace engine

// Asks the player to rate the game in the store. From level 16 on, until the player first
// presses rate, the dialog offers 50 gold for it (the badge "rewardNode" shows the offer);
// the gold is paid only while no play scene has been created in this run.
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

private:
    void onRate();
    engine::Widget* bindClose(engine::Node* ui, const char* name);
};
