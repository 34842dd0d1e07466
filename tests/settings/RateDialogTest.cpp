// The rate dialog: the 50 gold offer from level 16 on until the player first rates, paid
// when the player rates, whatever the run has seen.
#include "SettingsFixture.h"
#include "engine/content/Widget.h"
#include "game/meta/RateDailog.h"

namespace settings_test {
namespace {

using RateDialog = SettingsTest;

TEST_F(RateDialog, TheOfferFollowsTheTopLevelAndTheRateFlag) {
    const struct {
        std::int32_t topLevel;
        bool rated;
        bool offered;
    } cases[] = {{15, false, false}, {16, false, true}, {40, false, true}, {16, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "top level " << c.topLevel << " rated " << c.rated);
        data()->topLevel = c.topLevel;
        if (c.rated) {
            data()->clickRateOk();
        }
        engine::RefPtr<RateDailog> dialog = open(RateDailog::create());
        ASSERT_NE(dialog->_rewardNode, nullptr);
        EXPECT_EQ(dialog->_rewardOffered, c.offered);
        EXPECT_EQ(dialog->_rewardNode->isVisible(), c.offered);
        EXPECT_FALSE(dialog->_mask->isVisible());  // the map stays undimmed
        dialog->close(false, nullptr);
        finishClosing();
        GameData::destroyInstance();
    }
}

TEST_F(RateDialog, RatingOpensTheStorePageAndPaysTheOfferOnce) {
    data()->topLevel = 16;
    data()->setTotalGold(100);
    engine::RefPtr<RateDailog> dialog = open(RateDailog::create());
    app().tap(*dialog->_rateButton);
    app().tap(*dialog->_rateButton);  // a second tap while it leaves
    EXPECT_EQ(hostCalls("rateApp"), 1);
    EXPECT_TRUE(data()->isRateClickOk());
    EXPECT_EQ(data()->getTotalGold(), 150);
    EXPECT_EQ(timesPlayed("button1.ogg"), 1);
    EXPECT_TRUE(dialog->isClosing());
    finishClosing();
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(closeCallbacks(), 0);

    // Rated once, the next dialog offers nothing and rating again pays nothing.
    engine::RefPtr<RateDailog> again = open(RateDailog::create());
    EXPECT_FALSE(again->_rewardNode->isVisible());
    app().tap(*again->_rateButton);
    EXPECT_EQ(hostCalls("rateApp"), 2);
    EXPECT_EQ(data()->getTotalGold(), 150);
}

// The map opens the prompt on the way back from a level, when the run has seen a play scene:
// the badge's promise holds then too, once.
TEST_F(RateDialog, AfterAPlaySceneTheBadgeStillPaysWhatItPromisesOnce) {
    data()->topLevel = 20;
    data()->setTotalGold(10);
    GameState::_isLevelScene = false;
    engine::RefPtr<RateDailog> dialog = open(RateDailog::create());
    EXPECT_TRUE(dialog->_rewardNode->isVisible());
    app().tap(*dialog->_rateButton);
    app().tap(*dialog->_rateButton);
    EXPECT_EQ(hostCalls("rateApp"), 1);
    EXPECT_TRUE(data()->isRateClickOk());
    EXPECT_EQ(data()->getTotalGold(), 60);
    finishClosing();
    EXPECT_EQ(data()->getTotalGold(), 60);
}

TEST_F(RateDialog, LaterAndCloseLeaveWithoutRating) {
    data()->topLevel = 16;
    data()->setTotalGold(0);
    const struct {
        const char* name;
        engine::Widget* RateDailog::*button;
    } buttons[] = {{"btn_no", &RateDailog::_noButton}, {"btn_close", &RateDailog::_closeButton}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        app().audio().clear();
        engine::RefPtr<RateDailog> dialog = open(RateDailog::create());
        engine::Widget* button = (*dialog).*b.button;
        ASSERT_NE(button, nullptr);
        app().tap(*button);
        EXPECT_TRUE(dialog->isClosing());
        EXPECT_EQ(timesPlayed("button1.ogg"), 1);
        finishClosing();
        EXPECT_EQ(dialog->getParent(), nullptr);
    }
    EXPECT_EQ(hostCalls("rateApp"), 0);
    EXPECT_FALSE(data()->isRateClickOk());
    EXPECT_EQ(data()->getTotalGold(), 0);
    EXPECT_EQ(closeCallbacks(), 0);
}

}  // namespace
}  // namespace settings_test
