#pragma once

#include <array>

#include "game/base/BoosterType.h"
#include "game/ui/Popup.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// Buys three boosters of one type for gold, opened from the play scene's booster bar. Too
// little gold opens the coin shop over it instead; nothing is taken then.
class BoosterBuyDialog : public Popup {
public:
    static constexpr const char* kLayoutFile = "dialog/BoosterBuyDlg.csb";
    static constexpr int kBoostersPerPurchase = 3;
    // Gold per purchase, indexed by BoosterType.
    static constexpr std::array<int, 5> kBoosterPrices = {0, 50, 100, 150, 300};
    // Picture and explanation per type, indexed by BoosterType (index 0 unused).
    static const std::array<const char*, 5> szBoosterSprteNames;
    static const std::array<const char*, 5> szBoosterExplainText;

    static BoosterBuyDialog* create() { return createDialog<BoosterBuyDialog>(); }

    // Shows the type's picture, price and explanation; the purchase buys this type.
    void initWithType(BoosterType type);
    void updateGold();
    // Buys when the gold covers the price, else opens the coin shop.
    void DoBuy();

    BoosterType getType() const { return _type; }
    static int priceOf(BoosterType type);

    ScalingButton* _closeButton = nullptr;
    ScalingButton* _buyButton = nullptr;        // "btn_buy"
    engine::Label* _priceLabel = nullptr;       // "btn_buy"/"lbl_price"
    engine::Label* _goldLabel = nullptr;        // "lbl_totalGold"
    engine::Label* _explainLabel = nullptr;     // "lbl_explain"
    engine::Sprite* _explainPicture = nullptr;  // "pic_explain"

protected:
    friend class Popup;
    BoosterBuyDialog();
    ~BoosterBuyDialog() override;

private:
    void openCoinShop();
    BoosterType _type = BoosterType::Fly;
};
