/*
 * Buys boosters through the dialog and checks gold, stock and labels: at the exact price, one gold
 * short, with two taps in one frame, for unknown types and on a plain close. A test opens the
 * dialog for a type, presses its buttons and runs the app forward so that closing can finish. The
 * RefPtr it holds keeps the dialog readable after it has left the scene.
 */
#include <string>

#include "ShopFixture.h"
#include "engine/content/Sprite.h"
#include "engine/content/SpriteFrame.h"
#include "game/meta/BoosterBuyDialog.h"
#include "game/meta/GetCoinDialog.h"

namespace shop_test {
namespace {

class BoosterBuyDialogTest : public ShopTest {
protected:
    engine::RefPtr<BoosterBuyDialog> openBooster(BoosterType type) {
        BoosterBuyDialog* dialog = BoosterBuyDialog::create();
        // Set before the dialog opens, so that it comes up with the price and text of this type.
        dialog->initWithType(type);
        return open(dialog);
    }
};

struct PriceCase {
    BoosterType type;
    int price;
    const char* label;
};

const PriceCase kPrices[] = {
    {BoosterType::Fly, 50, "50 Buy"},
    {BoosterType::HV, 100, "100 Buy"},
    {BoosterType::Rubic, 150, "150 Buy"},
    {BoosterType::Bomb, 300, "300 Buy"},
};

TEST_F(BoosterBuyDialogTest, ThreeBoostersForTheExactPrice) {
    for (const PriceCase& c : kPrices) {
        SCOPED_TRACE(c.label);
        setStock(c.type, 1);
        // Gold equal to the price must be enough: for the Bomb 300 - 300 leaves 0, and the stock
        // goes from 1 to 1 + 3 = 4.
        setGold(c.price);
        engine::RefPtr<BoosterBuyDialog> dialog = openBooster(c.type);
        ASSERT_NE(dialog->_priceLabel, nullptr);
        EXPECT_EQ(dialog->_priceLabel->getString(), c.label);
        EXPECT_EQ(dialog->_goldLabel->getString(), std::to_string(c.price));
        press(dialog->_buyButton);
        EXPECT_EQ(gold(), 0);
        EXPECT_EQ(boosters(c.type), 4);
        EXPECT_TRUE(dialog->isClosing());
        app().advance(0.5f);
        EXPECT_EQ(dialog->getParent(), nullptr);
        EXPECT_EQ(GetCoinDialog::_instance, nullptr);

        // The stock is read from the store (a new run does not load the bomb's into memory).
        EXPECT_EQ(reloadProgress()->getTotalGold(), 0);
        // Types start at 1 and the key array at 0, hence the - 1. The default of -1 tells a stock
        // that was never stored from a real count.
        EXPECT_EQ(engine::KeyValueStore::getInstance()->getInt(
                      GameData::kBoosterKeys[static_cast<int>(c.type) - 1], -1),
                  4);
    }
}

// Two taps on Buy handled in one frame, before the dialog has gone: one purchase.
TEST_F(BoosterBuyDialogTest, TwoTapsOnBuyInOneFrameBuyOnce) {
    setStock(BoosterType::Rubic, 0);
    // Enough for two purchases at 150, so a second one would go through and show as 100 gold and 6
    // boosters.
    setGold(400);
    engine::RefPtr<BoosterBuyDialog> dialog = openBooster(BoosterType::Rubic);
    const engine::Vec2 at = engine::HeadlessApp::centreOf(*dialog->_buyButton->getSprite());
    for (int tap = 0; tap < 2; ++tap) {
        app().touchBegan(at);
        app().touchEnded(at);
    }
    app().advance(0.5f);
    EXPECT_EQ(gold(), 250);
    EXPECT_EQ(boosters(BoosterType::Rubic), 3);
    EXPECT_EQ(GetCoinDialog::_instance, nullptr);
}

TEST_F(BoosterBuyDialogTest, OneGoldShortOpensTheShopAndReturnsWithTheNewGold) {
    setStock(BoosterType::Bomb, 0);
    setGold(299);
    engine::RefPtr<BoosterBuyDialog> dialog = openBooster(BoosterType::Bomb);
    press(dialog->_buyButton);
    app().advance(1.0f);
    engine::RefPtr<GetCoinDialog> shop(GetCoinDialog::_instance);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getParent(), dialog.get());
    EXPECT_EQ(gold(), 299);
    EXPECT_EQ(boosters(BoosterType::Bomb), 0);
    EXPECT_FALSE(dialog->isClosing());

    // Gold bought in the shop shows on the booster dialog once the shop closes.
    GGBridge::buySuccess("pay_gems25");
    app().step();
    press(shop->_closeButton);
    app().advance(0.5f);
    EXPECT_EQ(shop->getParent(), nullptr);
    EXPECT_EQ(dialog->_goldLabel->getString(), "324");
    EXPECT_FALSE(dialog->isClosing());

    // With 299 + 25 = 324 gold the price of 300 is covered, and the same dialog sells without
    // being opened again.
    press(dialog->_buyButton);
    EXPECT_EQ(gold(), 24);
    EXPECT_EQ(boosters(BoosterType::Bomb), 3);
}

TEST_F(BoosterBuyDialogTest, EachTypeExplainsItselfAndOthersAreRefused) {
    engine::RefPtr<BoosterBuyDialog> dialog = openBooster(BoosterType::Rubic);
    EXPECT_EQ(dialog->getType(), BoosterType::Rubic);
    EXPECT_EQ(dialog->_explainLabel->getString(),
              "The booster will remove all\n the gems of the color\n you chosen from the field.");
    dialog->initWithType(BoosterType::Bomb);
    EXPECT_EQ(dialog->_explainLabel->getString(), "The Bomb will remove neighbor\n blocks.");
    // 0 and 5 lie just outside the valid 1 to 4. A refused type leaves the dialog with the type
    // and price it had, here the Bomb's.
    for (int bad : {0, 5, -1}) {
        dialog->initWithType(static_cast<BoosterType>(bad));
        EXPECT_EQ(dialog->getType(), BoosterType::Bomb);
        EXPECT_EQ(dialog->_priceLabel->getString(), "300 Buy");
    }
    EXPECT_EQ(BoosterBuyDialog::priceOf(static_cast<BoosterType>(7)), 0);
}

TEST_F(BoosterBuyDialogTest, ClosingTellsTheOwner) {
    engine::RefPtr<BoosterBuyDialog> dialog = openBooster(BoosterType::Fly);
    int closed = 0;
    dialog->_onCloseCallback = [&closed] { ++closed; };
    // Read before closing, because this test sets no stock of its own and only needs it to stay
    // the same.
    const int stock = boosters(BoosterType::Fly);
    press(dialog->_closeButton);
    app().advance(0.5f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(boosters(BoosterType::Fly), stock);
    EXPECT_EQ(gold(), GameData::kInitialGold);
}

}  // namespace
}  // namespace shop_test
