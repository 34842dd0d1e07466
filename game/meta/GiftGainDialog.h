#pragma once

#include "game/ui/Popup.h"

namespace engine {
class Label;
}

// What a reward dialog hands out (its value is stored and passed as a plain integer).
enum GIFT_TYPE : int {
    // Every booster type gets the count.
    GIFT_TYPE_BOOSTERS = 1,
    // The boosters, then unlimited life for the hours.
    GIFT_TYPE_BOOSTERS_AND_HOURS = 2,
    // A full refill of lives (for gold).
    GIFT_TYPE_FILL_HEART = 3,
    // Unlimited life for the hours.
    GIFT_TYPE_INFINITE_HEART = 4,
    // One life.
    GIFT_TYPE_ONE_LIFE = 5,
};

// The reward dialog: shows what is given (boosters, unlimited-life hours, a refill or one
// life) and applies it when the player confirms with "btn_ok". The back key does not close
// it. The default close callback is getGift(); an owner that replaces it calls getGift()
// itself.
class GiftGainDialog : public Popup {
public:
    static constexpr const char* kLayoutFile = "dialog/GetGiftDlg.csb";
    static constexpr int kOpenSound = 25;
    static constexpr float kConfirmFadeSeconds = 0.5f;

    static GiftGainDialog* create() { return createDialog<GiftGainDialog>(); }

    // What the dialog shows and gives.
    void initWithGiftType(GIFT_TYPE kind, int count, int hours);
    // Appears in place, transparent: the owner shows it with a fade-in.
    void onBeforeShow() override;
    // Applies the reward of the kind.
    void getGift();
    // Every booster type 1..4 += count; the play scene's booster bar shows the new stock.
    static void addRewardGift(int count);

    GIFT_TYPE getKind() const { return _kind; }
    int getCount() const { return _count; }
    int getHours() const { return _hours; }

    ScalingButton* _okButton = nullptr;
    engine::Node* _boosterNode = nullptr;            // "node_booster"
    engine::Node* _fillHeartNode = nullptr;          // "node_fill_heart"
    engine::Node* _infiniteHeartNode = nullptr;      // "node_infinite_heart"
    engine::Label* _infiniteHeartTime = nullptr;     // its "txt_infHeartTime"
    engine::Node* _shopInfiniteHeartNode = nullptr;  // "node_shop_infHeart"

protected:
    friend class Popup;
    GiftGainDialog();
    ~GiftGainDialog() override;

private:
    void hideNodes();
    GIFT_TYPE _kind = GIFT_TYPE(0);
    int _count = 0;
    int _hours = 0;
};
