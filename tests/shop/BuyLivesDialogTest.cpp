/*
 * Checks the two ways to more lives, unlimited hours for gold and one life for a watched video,
 * both of which lead through a gift dialog. Starting either closes the lives dialog and shows the
 * gift; the gold is taken only when the gift is confirmed. A video reward is queued and acted on
 * in the next frame, so those tests run a step before they look for the gift.
 */
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "ShopFixture.h"
#include "engine/content/Widget.h"
#include "game/meta/BuyLivesDialog.h"
#include "game/meta/GetCoinDialog.h"
#include "game/meta/OpenLevelDialog.h"

namespace shop_test {
namespace {

class BuyLivesDialogTest : public ShopTest {
protected:
    engine::RefPtr<BuyLivesDialog> openLives() { return open(BuyLivesDialog::create()); }

    // With five lives the timer is 0, with fewer it is set to 600. Unlimited time is in seconds,
    // so five hours are 5 * 3600 = 18000.
    static void setLives(int count, std::int64_t unlimitedSeconds) {
        GameData* data = GameData::getInstance();
        data->heartCount = count;
        data->heartTime = count < 5 ? 600 : 0;
        data->infiniteHeartTime = unlimitedSeconds;
    }
};

TEST_F(BuyLivesDialogTest, TooLittleGoldOpensTheShopAndTakesNothing) {
    // One short of the price of 199, the largest amount that must still be refused.
    setGold(198);
    engine::RefPtr<BuyLivesDialog> lives = openLives();
    ASSERT_NE(lives->_infiniteButton, nullptr);
    press(lives->_infiniteButton);
    app().advance(1.0f);
    ASSERT_NE(GetCoinDialog::_instance, nullptr);
    EXPECT_EQ(GetCoinDialog::_instance->getParent(), lives.get());
    EXPECT_FALSE(lives->isClosing());
    EXPECT_EQ(gold(), 198);
    EXPECT_EQ(GameData::getInstance()->infiniteHeartTime, 0);
    EXPECT_EQ(shownGift(), nullptr);
}

TEST_F(BuyLivesDialogTest, FiveUnlimitedHoursCostTheLast199Gold) {
    setGold(199);
    engine::RefPtr<BuyLivesDialog> lives = openLives();
    press(lives->_infiniteButton);
    app().step();
    EXPECT_TRUE(lives->isClosing());
    GiftGainDialog* gift = shownGift();
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->getKind(), GIFT_TYPE_INFINITE_HEART);
    EXPECT_EQ(gift->getHours(), 5);
    // The time adds up over the three calls: at 0.9 s the gift is still invisible, at 1.2 s it has
    // begun to fade in, and at 3.7 s it is fully opaque.
    app().advance(0.9f);
    EXPECT_EQ(gift->getOpacity(), 0);  // waits a second before it fades in
    app().advance(0.3f);
    EXPECT_GT(gift->getOpacity(), 0);
    app().advance(2.5f);
    EXPECT_EQ(gift->getOpacity(), 255);
    EXPECT_EQ(gold(), 199);  // nothing is taken before the player confirms

    confirmGift(gift);
    EXPECT_EQ(gold(), 0);
    EXPECT_EQ(GameData::getInstance()->infiniteHeartTime, 5 * 3600);
    GameData* later = reloadProgress();
    EXPECT_EQ(later->getTotalGold(), 0);
    EXPECT_EQ(later->infiniteHeartTime, 5 * 3600);
}

TEST_F(BuyLivesDialogTest, APurchaseFromTheMapOpensTheLevelThePlayerWanted) {
    std::ifstream in(std::string(VELLOMAR_TEST_DATA) + "/levels/valid/levels.json");
    std::stringstream levels;
    levels << in.rdbuf();
    ASSERT_TRUE(LevelManager::getInstance()->loadFromText(levels.str(), "[0, 4, 3]"));
    ASSERT_TRUE(LevelManager::getInstance()->setCurrentLevel(2));
    Level* level = LevelManager::getInstance()->getCurrentLevel();

    // The case without the map runs first. Nothing in the loop closes the level dialog that the
    // other case opens, so in the reverse order findIn could still find it.
    for (bool mapActive : {false, true}) {
        SCOPED_TRACE(mapActive ? "map shown" : "map not shown");
        map().mapActive = mapActive;
        setGold(400);
        engine::RefPtr<BuyLivesDialog> lives = openLives();
        lives->setLevelToOpen(level);
        press(lives->_infiniteButton);
        // Long enough for the gift to fade in fully, 0.9 + 0.3 + 2.5 s as in the test above.
        app().advance(3.7f);
        confirmGift(shownGift());
        OpenLevelDialog* start = findIn<OpenLevelDialog>(scene());
        ASSERT_EQ(start != nullptr, mapActive);
        if (start) {
            EXPECT_EQ(start->_level, level);
            EXPECT_EQ(start->getParent(), scene());
        }
    }
}

TEST_F(BuyLivesDialogTest, TheVideoLifeIsOfferedOnlyWithoutAnyLife) {
    struct Case {
        int lives;
        std::int64_t unlimited;
        bool videoAvailable;
        bool offered;
    };
    // The first case meets every condition. The others each spoil one: a life left, all five
    // lives, a second of unlimited time, or no video to show.
    const Case cases[] = {
        {0, 0, true, true},  {1, 0, true, false},  {5, 0, true, false},
        {0, 1, true, false}, {0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lives) + " lives, " + std::to_string(c.unlimited) +
                     " s unlimited, video " + (c.videoAvailable ? "available" : "not available"));
        setLives(c.lives, c.unlimited);
        host().settings().videoAvailable = c.videoAvailable;
        // create() alone settles whether the button shows, so the lives and the host's settings
        // must be in place before it; the dialog is never opened here.
        engine::RefPtr<BuyLivesDialog> lives = BuyLivesDialog::create();
        ASSERT_NE(lives->_videoButton, nullptr);
        EXPECT_EQ(lives->_videoButton->isVisible(), c.offered);
    }
}

TEST_F(BuyLivesDialogTest, AWatchedVideoGivesOneLifeWithoutRestartingTheTimer) {
    setLives(0, 0);
    engine::RefPtr<BuyLivesDialog> lives = openLives();
    host().settings().videoRewarded = false;  // the host plays the video; the test answers
    app().tap(*lives->_videoButton);
    const std::vector<DesktopHost::Call> asked = host().callsOf("showRewardVideoAds");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].arguments, std::vector<HostArgument>{GGBridge::kRewardLife});
    app().advance(1.0f);
    EXPECT_EQ(shownGift(), nullptr);

    GGBridge::videoRewarded(GGBridge::kRewardLife);
    EXPECT_EQ(shownGift(), nullptr);  // the dialogs change on the main thread's next frame
    app().step();
    GiftGainDialog* gift = shownGift();
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->getKind(), GIFT_TYPE_ONE_LIFE);
    EXPECT_TRUE(lives->isClosing());
    app().advance(3.6f);
    confirmGift(gift);
    EXPECT_EQ(GameData::getInstance()->heartCount, 1);
    EXPECT_EQ(GameData::getInstance()->heartTime, 600);
    EXPECT_EQ(reloadProgress()->heartCount, 1);
}

TEST_F(BuyLivesDialogTest, AVideoLifeReportedOnAnotherThreadWaitsForTheMainThread) {
    setLives(0, 0);
    engine::RefPtr<BuyLivesDialog> lives = openLives();
    std::thread host([&lives] { lives->onVideoPlusLife(); });
    // Joining first keeps the checks below free of a race: the call has returned, yet nothing may
    // change until the main thread takes a step.
    host.join();
    EXPECT_EQ(shownGift(), nullptr);
    EXPECT_FALSE(lives->isClosing());
    app().step();
    ASSERT_NE(shownGift(), nullptr);
    EXPECT_EQ(shownGift()->getKind(), GIFT_TYPE_ONE_LIFE);
    EXPECT_TRUE(lives->isClosing());
}

TEST_F(BuyLivesDialogTest, AVideoLifeForALivesDialogThatIsGoneIsDropped) {
    setLives(0, 0);
    {
        // The inner block matters: this reference must go as well as the parent's, or the dialog
        // would live on and _instance would not be null.
        engine::RefPtr<BuyLivesDialog> lives = openLives();
        lives->onVideoPlusLife();
        lives->removeFromParent();  // the map went away with its dialogs meanwhile
    }
    ASSERT_EQ(BuyLivesDialog::_instance, nullptr);
    // Gives the queued call time to run; with no dialog left it must show no gift and add no life.
    app().advance(3.0f);
    EXPECT_EQ(shownGift(), nullptr);
    EXPECT_EQ(GameData::getInstance()->heartCount, 0);
}

TEST_F(BuyLivesDialogTest, CloseAsksNothingOfItsOwner) {
    engine::RefPtr<BuyLivesDialog> lives = openLives();
    int closed = 0;
    // Unlike the booster dialog, this one does not run the callback when its close button is
    // pressed.
    lives->_onCloseCallback = [&closed] { ++closed; };
    ASSERT_NE(lives->_refillButton, nullptr);
    EXPECT_FALSE(lives->_refillButton->isVisible());
    press(lives->_closeButton);
    app().advance(0.5f);
    EXPECT_EQ(lives->getParent(), nullptr);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(timesPlayed("button1.ogg"), 1);
    // Drops the last reference, which destroys the dialog and with it clears _instance.
    lives = nullptr;
    EXPECT_EQ(BuyLivesDialog::_instance, nullptr);
}

}  // namespace
}  // namespace shop_test
