/*
 * Drives the gold shop through a simulated app and host: tests open the dialog, tap or confirm
 * packs, let frames or seconds pass, then read gold, stocks, hours, reward dialogs and recorded
 * host calls. A tap only makes a host request; the host's confirmation credits the gold and starts
 * the coins, and a pack with extras later puts up a reward dialog whose confirmation grants them.
 * Once the shop is gone, the whole pack must arrive without that dialog. The tests work on the
 * GameData singleton and the host's records, so loops that count gold or requests reset both and
 * close their dialogs before the next round.
 */
#include <string>
#include <thread>
#include <vector>

#include "ShopFixture.h"
#include "engine/content/ListView.h"
#include "engine/content/Widget.h"
#include "game/base/EffectNode.h"
#include "game/host/NativeCallbacks.h"
#include "game/meta/BoosterBuyDialog.h"
#include "game/meta/BuyLivesDialog.h"
#include "game/meta/GetCoinDialog.h"
#include "game/progress/GoldPackTable.h"

namespace shop_test {
namespace {

class GetCoinDialogTest : public ShopTest {
protected:
    // The returned reference keeps the dialog alive after closing has detached it from the scene,
    // so a test can still ask it for getParent() or isClosing().
    engine::RefPtr<GetCoinDialog> openShop() { return open(GetCoinDialog::create()); }

    // The host confirms the purchase of `row` the way a phone's host does, from the
    // outside: the confirmation reaches the main thread in the next frame and the shop's
    // grant in the one after.
    void confirm(int row) {
        // Goes in by product id rather than by row, so finding the pack again from its id is part
        // of what every caller tests.
        host::onNativePayFinish(GoldPackTable::pack(row)->productId);
        app().step(2);
    }

    // A null root or a missing label gives a marker string instead of a crash, so a failed
    // comparison names the label that was not found.
    static std::string text(engine::Node* root, const std::string& name) {
        auto* label = root ? root->findChildByName<engine::Label>(name) : nullptr;
        return label ? label->getString() : "<missing " + name + ">";
    }

    // The player taps a pack's buy button.
    void tapBuy(GetCoinDialog* shop, int row) {
        // A fatal assertion in a helper returns from the helper only: the null button is not
        // tapped, but the calling test runs on.
        ASSERT_NE(shop->_buyButtons[row], nullptr);
        app().tap(*shop->_buyButtons[row]);
    }

    // Counts what the host has recorded since clearRecords() was last called, so a test that never
    // clears must add up all its purchases.
    std::size_t requests() { return host().callsOf("buyProduct").size(); }

    // Reward dialogs anywhere in the scene, the ones fading out included.
    static int giftsIn(engine::Node* root) {
        // A reward dialog may hang under the shop instead of directly under the scene, so the root
        // itself is counted and then the whole tree below it. Expecting exactly 1 also catches a
        // second dialog left by a doubled grant.
        int gifts = dynamic_cast<GiftGainDialog*>(root) ? 1 : 0;
        for (engine::Node* child : root->getChildren()) {
            gifts += giftsIn(child);
        }
        return gifts;
    }

    // Looks at direct children only. The whole && expression is the condition of the conditional
    // operator, so a child that is no EffectNode adds 0 and its kind is never asked for.
    static int coinsIn(engine::Node* dialog) {
        int coins = 0;
        for (engine::Node* child : dialog->getChildren()) {
            auto* effect = dynamic_cast<EffectNode*>(child);
            coins += effect && effect->getKind() == GetCoinDialog::kCoinEffect ? 1 : 0;
        }
        return coins;
    }
};

TEST_F(GetCoinDialogTest, ListsEveryPackWithItsGoldPriceHoursAndGifts) {
    engine::RefPtr<GetCoinDialog> shop = openShop();
    ASSERT_NE(shop->_itemList, nullptr);
    // Fatal because the loop below indexes the list by the table; the 11 must stay equal to the
    // number of rows in it.
    ASSERT_EQ(shop->_itemList->getItems().size(), 11u);
    struct Row {
        const char* coins;
        const char* price;
        const char* hours;  // null: no hours badge
        const char* gifts;  // null: no gift icons
    };
    // The index in this table is the row number that other tests pass to confirm() and tapBuy().
    // Rows 0 to 5 carry gifts and rows 6 to 10 do not: row 2 is 275 gold with 6 of each booster
    // and 2 hours, row 7 is 135 gold and nothing else.
    const std::vector<Row> rows = {
        {"25", "$1.99", nullptr, "1"},     {"135", "$6.99", nullptr, "3"},
        {"275", "$13.99", "2H", "6"},      {"575", "$25.99", "2H", "10"},
        {"1475", "$59.99", "2H", "20"},    {"3125", "$119.99", "2H", "30"},
        {"25", "$0.99", nullptr, nullptr}, {"135", "$4.99", nullptr, nullptr},
        {"275", "$9.99", "2H", nullptr},   {"1475", "$49.99", "2H", nullptr},
        {"3125", "$99.99", "2H", nullptr},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        engine::Node* node = shop->_itemList->getItem(i)->findChildByName("node");
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(text(node, "txtCoin"), rows[i].coins);
        EXPECT_EQ(text(node, "txtprice"), rows[i].price);
        engine::Node* hours = node->findChildByName("imgInfiniteLifeTime");
        ASSERT_NE(hours, nullptr);
        EXPECT_EQ(hours->isVisible(), rows[i].hours != nullptr);
        if (rows[i].hours) {
            EXPECT_EQ(text(hours, "txtInfiniteLifeTime"), rows[i].hours);
        }
        // The hours badge exists in every row and is merely hidden, while a pack without gifts
        // must have no gift node at all, so here presence is compared and not visibility.
        engine::Node* gifts = node->findChildByName("imgRewardGift");
        ASSERT_EQ(gifts != nullptr, rows[i].gifts != nullptr);
        for (const char* gift : {"gift1", "gift2", "gift3"}) {
            if (gifts) {
                EXPECT_EQ(text(gifts->getChildByName(gift), "txtNum"), rows[i].gifts);
            }
        }
        // The item widget is as large as its panel, so neighbours never overlap.
        EXPECT_EQ(shop->_itemList->getItem(i)->getContentSize().height,
                  node->getBoundingBox().size.height);
    }
    EXPECT_FLOAT_EQ(shop->_itemList->getItemsMargin(), 10);
}

TEST_F(GetCoinDialogTest, ABuyButtonOnlyAsksTheHost) {
    engine::RefPtr<GetCoinDialog> shop = openShop();
    ASSERT_NE(shop->_buyButtons[0], nullptr);
    app().tap(*shop->_buyButtons[0]);
    // The host holds purchases unless a test sets another answer. Five frames are more than the
    // two a confirmed grant needs, so gold credited by the tap alone would show up below.
    app().step(5);
    const std::vector<DesktopHost::Call> asked = host().callsOf("buyProduct");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].arguments, std::vector<HostArgument>{std::string("pay_gems25gift")});
    EXPECT_EQ(timesPlayed("button1.ogg"), 1);
    EXPECT_EQ(gold(), GameData::kInitialGold);  // nothing until the host confirms
}

TEST_F(GetCoinDialogTest, ABoughtGiftPackFliesCoinsThenOffersItsExtras) {
    setAllStocks(3);
    engine::RefPtr<GetCoinDialog> shop = openShop();
    confirm(2);  // "pay_gems275gift"
    EXPECT_EQ(gold(), GameData::kInitialGold + 275);
    EXPECT_EQ(text(shop.get(), "lbl_totalGold"), std::to_string(GameData::kInitialGold + 275));
    EXPECT_EQ(coinsIn(shop.get()), 9);
    EXPECT_EQ(host().callsOf("sendUmengPayInfo").size(), 1u);

    // The two advances bracket the delay of the offer: 1.7 s after the grant no reward dialog may
    // be up, and 0.2 s later it must be.
    app().advance(1.7f);
    EXPECT_EQ(shownGift(), nullptr);
    EXPECT_EQ(coinsIn(shop.get()), 0);  // the last coin left at 0.2 + 0.8 + 0.5 s
    app().advance(0.2f);
    GiftGainDialog* gift = shownGift();
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->getKind(), GIFT_TYPE_BOOSTERS_AND_HOURS);
    EXPECT_EQ(gift->getCount(), 6);
    EXPECT_EQ(gift->getHours(), 2);
    EXPECT_EQ(boosters(BoosterType::Fly), 3);  // nothing before the player confirms

    // Lets the reward dialog finish fading in before its button is pressed.
    app().advance(1.5f);
    confirmGift(gift);
    for (BoosterType type :
         {BoosterType::Fly, BoosterType::HV, BoosterType::Rubic, BoosterType::Bomb}) {
        // The 3 in stock plus the 6 of the pack.
        EXPECT_EQ(boosters(type), 9);
    }
    EXPECT_EQ(GameData::getInstance()->infiniteHeartTime, 2 * 3600);
    EXPECT_EQ(gold(), GameData::kInitialGold + 275);  // the gift's hours cost nothing

    // Reads the progress back from storage, so a grant that lived only in memory would fail here.
    GameData* later = reloadProgress();
    EXPECT_EQ(later->getTotalGold(), GameData::kInitialGold + 275);
    EXPECT_EQ(later->getBoosterCount(BoosterType::HV), 9);
    EXPECT_EQ(later->infiniteHeartTime, 2 * 3600);
}

TEST_F(GetCoinDialogTest, TheRewardDialogOffersWhatThePackHasBeyondGold) {
    struct Case {
        int row;
        GIFT_TYPE kind;
        int count;
        int hours;
    };
    // Packs that hold only hours use the infinite heart kind with a count of 0. Rows 6 and 7 have
    // neither gifts nor hours and so no place here: they bring up no dialog.
    const Case cases[] = {
        {0, GIFT_TYPE_BOOSTERS, 1, 0},
        {1, GIFT_TYPE_BOOSTERS, 3, 0},
        {5, GIFT_TYPE_BOOSTERS_AND_HOURS, 30, 2},
        {8, GIFT_TYPE_INFINITE_HEART, 0, 2},
        {10, GIFT_TYPE_INFINITE_HEART, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row));
        engine::RefPtr<GetCoinDialog> shop = openShop();
        confirm(c.row);
        app().advance(GetCoinDialog::kGiftDelaySeconds);
        GiftGainDialog* gift = shownGift();
        ASSERT_NE(gift, nullptr);
        EXPECT_EQ(gift->getKind(), c.kind);
        EXPECT_EQ(gift->getCount(), c.count);
        EXPECT_EQ(gift->getHours(), c.hours);
        EXPECT_EQ(gift->getParent(), shop.get());
        app().advance(1.5f);
        confirmGift(gift);
        // Each round opens its own shop, so this one is closed and given half a second to leave
        // before the next opens.
        shop->close(false, nullptr);
        app().advance(0.5f);
    }
    // Each offer comes with its fanfare.
    EXPECT_EQ(timesPlayed(SoundManager::effectFile(GetCoinDialog::kGiftSound)), 5);
}

TEST_F(GetCoinDialogTest, APaymentReportedOnAnotherThreadIsGrantedOnTheMainThread) {
    engine::RefPtr<GetCoinDialog> shop = openShop();
    // Calls the dialog directly instead of going through the host callback, which is why a single
    // frame brings the grant where confirm() runs two. Joining first means that unchanged gold
    // below can only be a deferred grant, not a thread that has yet to run.
    std::thread host([&shop] { shop->onPayFinish(7); });  // "pay_gems135"
    host.join();
    EXPECT_EQ(gold(), GameData::kInitialGold);
    EXPECT_EQ(coinsIn(shop.get()), 0);
    app().step();
    EXPECT_EQ(gold(), GameData::kInitialGold + 135);
    EXPECT_EQ(coinsIn(shop.get()), 9);
}

TEST_F(GetCoinDialogTest, APlainPackGivesGoldOnly) {
    engine::RefPtr<GetCoinDialog> shop = openShop();
    const int fly = boosters(BoosterType::Fly);
    confirm(6);  // "pay_gems25"
    // Well past the moment, under two seconds in, when a pack with extras would have shown its
    // reward dialog, so finding none means that none is coming.
    app().advance(3.0f);
    EXPECT_EQ(gold(), GameData::kInitialGold + 25);
    EXPECT_EQ(shownGift(), nullptr);
    EXPECT_EQ(boosters(BoosterType::Fly), fly);
    EXPECT_EQ(GameData::getInstance()->infiniteHeartTime, 0);
}

// Billing often confirms late: the player gets what the pack says, all of it, once.
TEST_F(GetCoinDialogTest, AConfirmationAfterTheShopClosedGrantsTheWholePack) {
    setAllStocks(0);
    engine::RefPtr<GetCoinDialog> shop = openShop();
    app().tap(*shop->_buyButtons[2]);
    press(shop->_closeButton);
    app().advance(0.5f);
    EXPECT_EQ(shop->getParent(), nullptr);
    // The test's own reference would keep the closed dialog alive. Dropping it leaves no shop at
    // all, which the next line makes sure of before the host confirms.
    shop = nullptr;
    ASSERT_EQ(GetCoinDialog::_instance, nullptr);

    int confirmed = 0;
    // The result is a plain int written on the billing thread, so it may be read only after the
    // join.
    std::thread billing([this, &confirmed] { confirmed = host().completePendingPurchases(); });
    billing.join();
    EXPECT_EQ(confirmed, 1);
    app().advance(3.0f);
    EXPECT_EQ(gold(), GameData::kInitialGold + 275);
    EXPECT_EQ(shownGift(), nullptr);
    for (BoosterType type :
         {BoosterType::Fly, BoosterType::HV, BoosterType::Rubic, BoosterType::Bomb}) {
        // With no shop to show a reward dialog, the extras go straight into the stock: 0 plus 6 of
        // each.
        EXPECT_EQ(boosters(type), 6);
    }
    EXPECT_EQ(GameData::getInstance()->infiniteHeartTime, 2 * 3600);
    EXPECT_EQ(reloadProgress()->getBoosterCount(BoosterType::HV), 6);  // flushed at once
}

TEST_F(GetCoinDialogTest, ExtrasStillOnTheirWayWhenTheShopClosesAreGrantedAtOnce) {
    setAllStocks(3);
    engine::RefPtr<GetCoinDialog> shop = openShop();
    confirm(3);  // "pay_gems575gift": 10 of each booster and 2 hours
    // At this point the gold has been credited and the coins are flying, but the reward dialog is
    // still more than a second away, so the extras are neither offered nor granted.
    app().advance(0.5f);
    app().keyReleased(engine::KeyCode::Back);
    app().advance(0.5f);
    ASSERT_EQ(shop->getParent(), nullptr);
    app().advance(2.0f);
    EXPECT_EQ(shownGift(), nullptr);
    // 3 in stock plus 10. The wait above runs past the time the offer was due, so extras granted
    // once at closing and again by a late offer would give 23.
    EXPECT_EQ(boosters(BoosterType::Rubic), 13);
    EXPECT_EQ(GameData::getInstance()->infiniteHeartTime, 2 * 3600);
    EXPECT_EQ(gold(), GameData::kInitialGold + 575);
}

// A player who taps twice means one purchase, however fast billing answers.
TEST_F(GetCoinDialogTest, ADoubleTapOnAPackBuysItOnce) {
    struct Case {
        DesktopHost::PurchaseAnswer answer;
        int framesBetweenTaps;
    };
    // With Approve the gaps of 1, 4 and 12 frames put the second tap at different moments around
    // the answer to the first; with Hold the first purchase is still unanswered when the second
    // tap comes.
    const Case cases[] = {
        {DesktopHost::PurchaseAnswer::Approve, 1},  {DesktopHost::PurchaseAnswer::Approve, 4},
        {DesktopHost::PurchaseAnswer::Approve, 12}, {DesktopHost::PurchaseAnswer::Hold, 4},
        {DesktopHost::PurchaseAnswer::Hold, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "hold " << (c.answer == DesktopHost::PurchaseAnswer::Hold) << ", frames "
                     << c.framesBetweenTaps);
        host().settings().purchases = c.answer;
        host().clearRecords();
        setGold(0);
        engine::RefPtr<GetCoinDialog> shop = openShop();
        tapBuy(shop.get(), 2);  // "pay_gems275gift"
        app().step(c.framesBetweenTaps);
        tapBuy(shop.get(), 2);
        app().step(2);
        EXPECT_EQ(requests(), 1u);
        if (c.answer == DesktopHost::PurchaseAnswer::Hold) {
            EXPECT_EQ(host().pendingPurchases().size(), 1u);
            EXPECT_TRUE(shop->isBuying());
            // Exactly one purchase may be waiting: 2 would mean that the second tap had reached
            // billing as well.
            EXPECT_EQ(host().completePendingPurchases(), 1);
        }
        app().advance(3.5f);  // the coins, then the reward dialog's fade
        EXPECT_EQ(gold(), 275);
        EXPECT_EQ(giftsIn(scene()), 1);
        confirmGift(shownGift());
        // Time for anything left over from the second tap to arrive: a doubled grant would show as
        // 550 gold or as another reward dialog.
        app().advance(3.0f);
        EXPECT_EQ(giftsIn(scene()), 0);
        EXPECT_EQ(gold(), 275);
        shop->close(false, nullptr);
        app().advance(0.5f);
    }
}

// The shop's buttons take taps again once the purchase is answered and shown, or in a shop
// opened anew: billing that never answers must not keep the player from buying.
TEST_F(GetCoinDialogTest, TheShopIsFreeToBuyAgainOnceAnsweredOrOpenedAnew) {
    setGold(0);
    engine::RefPtr<GetCoinDialog> shop = openShop();
    tapBuy(shop.get(), 0);  // "pay_gems25gift", held by the host
    app().step(3);
    // The wait blocks the whole shop and not just the tapped row, so a tap on another pack makes
    // no request either.
    tapBuy(shop.get(), 1);
    EXPECT_EQ(requests(), 1u);
    press(shop->_closeButton);
    app().advance(0.5f);
    ASSERT_EQ(shop->getParent(), nullptr);

    shop = openShop();
    // The waiting state belongs to the dialog and not to the purchase: the new shop starts free
    // although the host still holds the first pack.
    EXPECT_FALSE(shop->isBuying());
    tapBuy(shop.get(), 1);  // "pay_gems135gift"
    EXPECT_EQ(requests(), 2u);
    press(shop->_closeButton);
    app().advance(0.5f);
    shop = nullptr;

    // Both were charged: both are granted, though no shop is open.
    EXPECT_EQ(host().completePendingPurchases(), 2);
    app().step(3);
    EXPECT_EQ(gold(), 25 + 135);

    host().settings().purchases = DesktopHost::PurchaseAnswer::Approve;
    shop = openShop();
    for (int bought = 1; bought <= 2; ++bought) {
        tapBuy(shop.get(), 0);
        app().advance(3.5f);
        ASSERT_EQ(giftsIn(scene()), 1);
        confirmGift(shownGift());
        // The two held packs left 160 gold, so this expects 185 after the first round and 210
        // after the second.
        EXPECT_EQ(gold(), 25 + 135 + 25 * bought);
        EXPECT_FALSE(shop->isBuying());
    }
    // The records are never cleared in this test: one request from each of the first two shops and
    // two from the last.
    EXPECT_EQ(requests(), 4u);
}

// A purchase the player cancels in the host's billing (or that billing declines) brings
// nothing to show: the pack can be tapped again at once, in the shop wherever it was opened.
TEST_F(GetCoinDialogTest, ACancelledPurchaseLetsThePlayerTapAgainAtOnce) {
    enum class Opener { Map, BoosterDialog, LivesDialog };
    struct Case {
        Opener opener;
        DesktopHost::PurchaseAnswer answer;
    };
    const Case cases[] = {
        {Opener::Map, DesktopHost::PurchaseAnswer::Decline},
        {Opener::Map, DesktopHost::PurchaseAnswer::Hold},
        {Opener::BoosterDialog, DesktopHost::PurchaseAnswer::Decline},
        {Opener::LivesDialog, DesktopHost::PurchaseAnswer::Decline},
        {Opener::LivesDialog, DesktopHost::PurchaseAnswer::Hold},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "opener " << static_cast<int>(c.opener) << ", hold "
                                        << (c.answer == DesktopHost::PurchaseAnswer::Hold));
        host().settings().purchases = c.answer;
        host().clearRecords();
        // The booster and lives dialogs are pressed with no gold, and the shop is expected to come
        // up from that press.
        setGold(0);
        engine::RefPtr<Popup> owner;
        if (c.opener == Opener::BoosterDialog) {
            BoosterBuyDialog* booster = BoosterBuyDialog::create();
            booster->initWithType(BoosterType::Bomb);
            owner = open(booster).get();
            press(booster->_buyButton);
        } else if (c.opener == Opener::LivesDialog) {
            BuyLivesDialog* lives = BuyLivesDialog::create();
            owner = open(lives).get();
            press(lives->_infiniteButton);
        }
        // An owner means that its button has already created the shop, which is then fetched
        // through the static pointer; otherwise the test opens one itself.
        engine::RefPtr<GetCoinDialog> shop =
            owner ? engine::RefPtr<GetCoinDialog>(GetCoinDialog::_instance) : openShop();
        ASSERT_NE(shop, nullptr);
        // A shop created by another dialog's button has only just appeared and needs time to come
        // in before it is tapped.
        app().advance(1.0f);

        // The pack, the same pack again, then another one.
        const int taps[] = {2, 2, 0};
        std::size_t asked = 0;
        for (const int row : taps) {
            tapBuy(shop.get(), row);
            app().step(4);
            // Every tap must get through, so the count goes 1, 2, 3; a shop still waiting after a
            // cancellation would leave it behind.
            EXPECT_EQ(requests(), ++asked);
            // Decline is answered by the host itself within the four frames above. Hold leaves the
            // purchase pending, so the test cancels it and runs two frames for the cancellation to
            // reach the shop.
            if (c.answer == DesktopHost::PurchaseAnswer::Hold) {
                EXPECT_TRUE(shop->isBuying());
                EXPECT_EQ(host().cancelPendingPurchases(), 1);
                app().step(2);
            }
            EXPECT_FALSE(shop->isBuying());
        }
        app().advance(3.0f);
        EXPECT_EQ(gold(), 0);
        EXPECT_EQ(giftsIn(scene()), 0);
        shop->close(false, nullptr);
        // The dialog that opened the shop is still there beneath it and must go too, or it would
        // remain in the scene for the next case.
        if (owner) {
            owner->close(false, nullptr);
        }
        app().advance(1.0f);
    }
}

// A cancellation for a pack the shop is not waiting for, or one that comes after the host
// confirmed, does not free the buttons while the confirmed pack is still arriving.
TEST_F(GetCoinDialogTest, ACancellationDoesNotCutShortAConfirmedPurchase) {
    setGold(0);
    engine::RefPtr<GetCoinDialog> shop = openShop();
    tapBuy(shop.get(), 2);
    app().step(2);
    // The shop is waiting for row 2, so a cancellation that names row 1 must leave it waiting.
    host::onNativePayCancel(GoldPackTable::pack(1)->productId);  // another pack
    app().step(2);
    EXPECT_TRUE(shop->isBuying());
    EXPECT_EQ(host().completePendingPurchases(), 1);
    app().step(2);
    // This time the product matches, but the host has already confirmed it: the confirmation wins,
    // and the shop stays busy until the pack has been shown.
    host::onNativePayCancel(GoldPackTable::pack(2)->productId);
    app().step(2);
    EXPECT_TRUE(shop->isBuying());
    // If the late cancellation had freed the buttons, this tap would appear as a second request
    // below.
    tapBuy(shop.get(), 2);
    app().advance(3.5f);
    EXPECT_EQ(requests(), 1u);
    EXPECT_EQ(gold(), 275);
    EXPECT_EQ(giftsIn(scene()), 1);
}

// Packs without extras have no reward dialog to cover the shop: the buttons come back when
// the coins have landed.
TEST_F(GetCoinDialogTest, APlainPackCanBeBoughtAgainOnceItsCoinsHaveLanded) {
    host().settings().purchases = DesktopHost::PurchaseAnswer::Approve;
    setGold(0);
    engine::RefPtr<GetCoinDialog> shop = openShop();
    const int row = 7;  // "pay_gems135"
    // The timing below holds only for a pack without a reward dialog, so the test stops here if
    // the table ever gives this row extras.
    ASSERT_FALSE(GoldPackTable::hasExtras(row));
    shop->_itemList->jumpToBottom();  // the player scrolls down to it
    app().step();
    tapBuy(shop.get(), row);
    app().advance(1.0f);
    tapBuy(shop.get(), row);  // the coins are still flying
    // Brings the total to 1.6 s, just after the last coin has gone at 1.5 s. The tap at 1.0 s must
    // have been ignored, so there is still one request and 135 gold.
    app().advance(0.6f);
    EXPECT_EQ(requests(), 1u);
    EXPECT_EQ(gold(), 135);
    tapBuy(shop.get(), row);
    app().step(3);
    EXPECT_EQ(requests(), 2u);
    // Twice 135: the second purchase is approved and credited within the three frames.
    EXPECT_EQ(gold(), 270);
    EXPECT_EQ(giftsIn(scene()), 0);
}

TEST_F(GetCoinDialogTest, ATapWhileTheRewardDialogFadesInBuysNothing) {
    host().settings().purchases = DesktopHost::PurchaseAnswer::Approve;
    setGold(0);
    engine::RefPtr<GetCoinDialog> shop = openShop();
    tapBuy(shop.get(), 1);
    // The offer comes between 1.7 and 1.9 s, so the dialog has only just begun to fade in and does
    // not yet cover the shop fully.
    app().advance(1.9f);
    GiftGainDialog* gift = shownGift();
    ASSERT_NE(gift, nullptr);
    // Taps the bought pack and another one every ten frames, so that a gap at any stage of the
    // fade would let a request through.
    for (int frame = 0; frame < 100; frame += 10) {
        tapBuy(shop.get(), 1);
        tapBuy(shop.get(), 0);
        app().step(10);
    }
    EXPECT_EQ(requests(), 1u);
    EXPECT_EQ(gold(), 135);
    EXPECT_EQ(giftsIn(scene()), 1);
}

TEST_F(GetCoinDialogTest, TheBackKeyClosesTheShopOnlyWhileItsCloseButtonTakesTouches) {
    engine::RefPtr<GetCoinDialog> shop = openShop();
    ASSERT_NE(shop->_closeButton, nullptr);
    // Back follows the touch state of the close button: with the button disabled the key must do
    // nothing.
    shop->_closeButton->setTouchEnabled(false);
    app().keyReleased(engine::KeyCode::Back);
    EXPECT_FALSE(shop->isClosing());

    shop->_closeButton->setTouchEnabled(true);
    app().keyReleased(engine::KeyCode::Back);
    EXPECT_TRUE(shop->isClosing());
    app().advance(0.5f);
    // A count of 1 also shows that the refused key press above made no click.
    EXPECT_EQ(timesPlayed("button1.ogg"), 1);  // the default close callback's click
}

}  // namespace
}  // namespace shop_test
