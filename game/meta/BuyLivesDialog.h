#pragma once

#include "game/ui/Popup.h"

class Level;

namespace engine {
class Widget;
}

// The lives dialog: five hours of unlimited lives for 199 gold (the coin shop opens when the
// gold is short) and, when the player has no life left, one life for a rewarded video. A
// purchase may be followed by the start dialog of the level the player wanted to open. Only
// one exists at a time.
class BuyLivesDialog : public Popup {
public:
    static constexpr const char* kLayoutFile = "dialog/BuyLifeDlg.csb";
    static constexpr int kInfiniteHours = 5;
    static constexpr int kInfinitePrice = 199;
    static constexpr float kGiftFadeSeconds = 2.5f;

    // The open dialog, from its construction to its destruction; null otherwise.
    static BuyLivesDialog* _instance;

    static BuyLivesDialog* create() { return createDialog<BuyLivesDialog>(); }

    // The host reports the life video watched: posts to the main thread the reward dialog
    // with one life, and closes this dialog. Any thread.
    void onVideoPlusLife();

    // The level whose start dialog opens after a purchase made from the map; null: none.
    void setLevelToOpen(Level* level) { _levelToOpen = level; }
    Level* getLevelToOpen() const { return _levelToOpen; }

    ScalingButton* _closeButton = nullptr;
    ScalingButton* _infiniteButton = nullptr;  // "btn_buy_infinite"
    ScalingButton* _refillButton = nullptr;    // "btn_refill", hidden
    engine::Widget* _videoButton = nullptr;    // "btn_lifeplus1_video"

protected:
    friend class Popup;
    BuyLivesDialog();
    ~BuyLivesDialog() override;

private:
    void buyInfinite();
    void showVideoLife();
    Level* _levelToOpen = nullptr;
};
