/*
 * Tests the reward dialog on its own, without the shop: what each kind displays, what confirming
 * it gives and costs, and that the back keys leave it alone. A dialog is given its kind, count and
 * hours before it is shown, and is confirmed only after its fade, which openGift() waits out; the
 * display test never shows its dialogs and reads their nodes straight after initialisation.
 * Rewards land in the GameData singleton, so tests set the stocks, hearts and gold they depend on
 * first.
 */
#include <string>
#include <vector>

#include "ShopFixture.h"
#include "engine/core/Actions.h"

namespace shop_test {
namespace {

class GiftGainDialogTest : public ShopTest {
protected:
    engine::RefPtr<GiftGainDialog> openGift(GIFT_TYPE kind, int count, int hours) {
        GiftGainDialog* gift = GiftGainDialog::create();
        gift->initWithGiftType(kind, count, hours);
        // Taken before show(), so the dialog stays valid for the caller even after confirming has
        // closed it.
        engine::RefPtr<GiftGainDialog> kept(gift);
        gift->show(scene(), Popup::kDialogZOrder, engine::FadeTo::create(1.5f, 255), false);
        // Slightly longer than the 1.5 s fade, so callers get a fully opaque dialog.
        app().advance(1.6f);
        return kept;
    }

    static std::string text(engine::Node* root, const std::string& name) {
        auto* label = root ? root->findChildByName<engine::Label>(name) : nullptr;
        return label ? label->getString() : "<missing " + name + ">";
    }
};

// The flags are the expected visibility of the dialog's three reward nodes for that kind.
struct ShowCase {
    GIFT_TYPE kind;
    bool boosters;
    bool fillHeart;
    bool infiniteHeart;
};

TEST_F(GiftGainDialogTest, EachKindShowsWhatItGives) {
    // One life borrows the node of the full refill, and boosters with hours show two nodes at
    // once. The last case is a kind without any display: it must show nothing instead of falling
    // back to another reward.
    const ShowCase cases[] = {
        {GIFT_TYPE_BOOSTERS, true, false, false},
        {GIFT_TYPE_BOOSTERS_AND_HOURS, true, false, true},
        {GIFT_TYPE_FILL_HEART, false, true, false},
        {GIFT_TYPE_INFINITE_HEART, false, false, true},
        {GIFT_TYPE_ONE_LIFE, false, true, false},
        {GIFT_TYPE(9), false, false, false},
    };
    for (const ShowCase& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        engine::RefPtr<GiftGainDialog> gift = GiftGainDialog::create();
        gift->initWithGiftType(c.kind, 6, 2);
        ASSERT_NE(gift->_boosterNode, nullptr);
        ASSERT_NE(gift->_fillHeartNode, nullptr);
        ASSERT_NE(gift->_infiniteHeartNode, nullptr);
        EXPECT_EQ(gift->_boosterNode->isVisible(), c.boosters);
        EXPECT_EQ(gift->_fillHeartNode->isVisible(), c.fillHeart);
        EXPECT_EQ(gift->_infiniteHeartNode->isVisible(), c.infiniteHeart);
        // This node is never shown for any kind; its position is what the hours take over when
        // they stand beside the boosters.
        EXPECT_FALSE(gift->_shopInfiniteHeartNode->isVisible());
        for (const char* node : {"node1", "node2", "node3", "node4"}) {
            // Checked for every kind, so the count is filled in even while the booster node is
            // hidden.
            EXPECT_EQ(text(gift->_boosterNode->getChildByName(node), "txtreward"), "6");
        }
        if (c.infiniteHeart) {
            EXPECT_EQ(gift->_infiniteHeartTime->getString(), "2 Hours!");
        }
    }
    // Beside the boosters the hours move to their own place; the one life is counted.
    engine::RefPtr<GiftGainDialog> both = GiftGainDialog::create();
    both->initWithGiftType(GIFT_TYPE_BOOSTERS_AND_HOURS, 1, 2);
    EXPECT_EQ(both->_infiniteHeartNode->getPosition(), both->_shopInfiniteHeartNode->getPosition());
    // The map's gift level gives one hour: said in the singular.
    engine::RefPtr<GiftGainDialog> hour = GiftGainDialog::create();
    hour->initWithGiftType(GIFT_TYPE_INFINITE_HEART, 0, 1);
    EXPECT_EQ(hour->_infiniteHeartTime->getString(), "1 Hour!");
    engine::RefPtr<GiftGainDialog> life = GiftGainDialog::create();
    life->initWithGiftType(GIFT_TYPE_ONE_LIFE, 0, 0);
    EXPECT_EQ(text(life->_fillHeartNode, "txtLifeNum"), "x 1");
}

TEST_F(GiftGainDialogTest, ConfirmingAppliesTheRewardOnce) {
    setAllStocks(2);
    setGold(60);
    GameData* data = GameData::getInstance();
    data->heartCount = 3;
    data->heartTime = 500;

    // 2 in stock plus 4 makes the 6 expected of each booster.
    confirmGift(openGift(GIFT_TYPE_BOOSTERS, 4, 0).get());
    EXPECT_EQ(boosters(BoosterType::Fly), 6);
    EXPECT_EQ(boosters(BoosterType::Bomb), 6);

    confirmGift(openGift(GIFT_TYPE_ONE_LIFE, 0, 0).get());
    EXPECT_EQ(data->heartCount, 4);
    // Adding a life must leave the running heart timer as it was.
    EXPECT_EQ(data->heartTime, 500);

    confirmGift(openGift(GIFT_TYPE_INFINITE_HEART, 0, 2).get());
    EXPECT_EQ(data->infiniteHeartTime, 2 * 3600);
    EXPECT_EQ(gold(), 60);  // hours given away cost nothing

    // Hearts go from the 4 left by the one-life gift to 5, and gold from 60 to 5.
    confirmGift(openGift(GIFT_TYPE_FILL_HEART, 0, 0).get());
    EXPECT_EQ(data->heartCount, 5);
    EXPECT_EQ(gold(), 5);  // the refill is paid with 55 gold

    // The default of -1 tells a key that was never written from a stored count.
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getInt(GameData::kBoosterKeys[0], -1), 6);
    EXPECT_EQ(reloadProgress()->heartCount, 5);
}

TEST_F(GiftGainDialogTest, ARefillWithoutTheGoldGivesNothing) {
    // One gold short of the price of 55, so the refusal is tested right at its limit.
    setGold(54);
    GameData::getInstance()->heartCount = 2;
    confirmGift(openGift(GIFT_TYPE_FILL_HEART, 0, 0).get());
    EXPECT_EQ(GameData::getInstance()->heartCount, 2);
    EXPECT_EQ(gold(), 54);
}

TEST_F(GiftGainDialogTest, TheBackKeyNeverDismissesAReward) {
    engine::RefPtr<GiftGainDialog> gift = openGift(GIFT_TYPE_BOOSTERS, 1, 0);
    EXPECT_EQ(gift->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(gift->getOpacity(), 255);
    app().keyReleased(engine::KeyCode::Back);
    app().keyReleased(engine::KeyCode::Backspace);
    // Long enough for a dismissal to play out, so the dialog must still be in the scene and not
    // merely be slow to leave.
    app().advance(1.0f);
    EXPECT_FALSE(gift->isClosing());
    EXPECT_EQ(gift->getParent(), scene());
    EXPECT_EQ(timesPlayed("leaderboard_movement_complete.ogg"), 1);
}

}  // namespace
}  // namespace shop_test
