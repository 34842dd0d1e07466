// Every payment and reward exactly once, with the host reporting from a thread of its own
// while the main thread runs frames and the player opens, closes and leaves the dialogs.
// The host thread paces its reports by the frames the main thread has run (it never waits
// for the main thread otherwise), so reports land at every moment of a dialog's life.
#include <atomic>
#include <cstdint>
#include <thread>

#include "ShopFixture.h"
#include "engine/content/Widget.h"
#include "engine/core/Director.h"
#include "game/host/NativeCallbacks.h"
#include "game/meta/BuyLivesDialog.h"
#include "game/meta/GetCoinDialog.h"

namespace shop_test {
namespace {

constexpr BoosterType kBoosterTypes[] = {BoosterType::Fly, BoosterType::HV, BoosterType::Rubic,
                                         BoosterType::Bomb};

class ExactlyOnceTest : public ShopTest {
protected:
    // One frame, then the count published for the host thread.
    void frame() {
        app().step();
        frames_.store(app().director().getTotalFrames());
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }
    // Host side: waits until the main thread has run `count` frames in all.
    void waitForFrame(std::uint64_t count) const {
        while (frames_.load() < count) {
            std::this_thread::yield();
        }
    }
    std::uint64_t framesRun() const { return frames_.load(); }

    // The player confirms a reward dialog as soon as it has faded in.
    void confirmShownGift() {
        GiftGainDialog* gift = shownGift();
        if (gift && !gift->isClosing() && gift->getOpacity() == 255) {
            press(gift->_okButton);
            frames_.store(app().director().getTotalFrames());
        }
    }

    // Lets every dialog finish: rewards confirmed, the shop closed.
    void settleEverything() {
        for (int i = 0; i < 600; ++i) {
            confirmShownGift();
            if (GetCoinDialog* shop = GetCoinDialog::_instance; shop && !shownGift()) {
                if (!shop->isClosing()) {
                    shop->close(true, nullptr);
                }
            }
            frame();
        }
    }

private:
    std::atomic<std::uint64_t> frames_{0};
};

// 24 confirmations of the 275-gold pack (6 of each booster, 2 hours) while the shop opens,
// slides in, shows coins and rewards, closes with its button, is taken away with the map, and
// stays closed: whatever the moment, every pack is granted whole, once.
TEST_F(ExactlyOnceTest, PacksConfirmedOnTheBillingThreadAtAnyMomentOfTheShopAreGrantedWholeOnce) {
    constexpr int kPacks = 24;
    constexpr int kCycle = 150;   // frames of one shop visit, closed time included
    constexpr int kSpacing = 17;  // frames between two confirmations: every phase is hit
    setGold(0);
    setAllStocks(0);
    GameData::getInstance()->infiniteHeartTime = 0;

    std::atomic<int> sent{0};
    std::thread billing([&] {
        for (int i = 0; i < kPacks; ++i) {
            waitForFrame(static_cast<std::uint64_t>(i) * kSpacing);
            host::onNativePayFinish("pay_gems275gift");
            sent.fetch_add(1);
        }
    });
    for (int f = 0; f < kPacks * kSpacing + kCycle || sent.load() < kPacks; ++f) {
        const int phase = f % kCycle;
        const int visit = f / kCycle;
        if (phase == 0 && !GetCoinDialog::_instance) {
            GetCoinDialog::create()->show(scene(), Popup::kDialogZOrder, nullptr, false);
        }
        GetCoinDialog* shop = GetCoinDialog::_instance;
        if (phase == 100 && shop && !shownGift()) {
            press(shop->_closeButton);  // the player leaves the shop
        }
        if (phase == 70 && shop && visit % 3 == 2) {
            shop->removeFromParent();  // the map goes away with its dialogs
        }
        if (phase % 10 == 5) {
            confirmShownGift();
        }
        frame();
    }
    billing.join();
    settleEverything();

    EXPECT_EQ(gold(), kPacks * 275);
    for (BoosterType type : kBoosterTypes) {
        EXPECT_EQ(boosters(type), kPacks * 6) << static_cast<int>(type);
    }
    const std::int64_t hours = GameData::getInstance()->infiniteHeartTime;
    EXPECT_LE(hours, kPacks * 2 * 3600);
    EXPECT_GE(hours, kPacks * 2 * 3600 - 60);  // the wall clock may have moved a little
    EXPECT_EQ(host().callsOf("sendUmengPayInfo").size(), static_cast<std::size_t>(kPacks));
}

// A host that reports a watched video twice, at a different moment of the lives dialog's
// life each time (sliding in, open, leaving, gone; the player may also close it while the
// video plays): one video, one life.
TEST_F(ExactlyOnceTest, AVideoLifeReportedTwiceFromTheAdsThreadGivesOneLife) {
    constexpr int kVideos = 12;
    host().settings().videoRewarded = false;  // the ads thread below reports
    std::atomic<int> asked{0};
    std::atomic<std::uint64_t> askedAt{0};
    std::atomic<int> reported{0};
    std::thread ads([&] {
        for (int i = 0; i < kVideos; ++i) {
            while (asked.load() <= i) {
                std::this_thread::yield();
            }
            const std::uint64_t base = askedAt.load();
            waitForFrame(base + static_cast<std::uint64_t>(i * 7 % 50));
            host::rewardedVideoOnRedward(GGBridge::kRewardLife);
            waitForFrame(base + static_cast<std::uint64_t>(i * 13 % 90));
            host::rewardedVideoOnRedward(GGBridge::kRewardLife);
            reported.fetch_add(1);
        }
    });
    for (int i = 0; i < kVideos; ++i) {
        SCOPED_TRACE(i);
        GameData* data = GameData::getInstance();
        data->heartCount = 0;
        data->heartTime = 600;
        data->infiniteHeartTime = 0;
        BuyLivesDialog* lives = BuyLivesDialog::create();
        lives->show(scene(), Popup::kDialogZOrder, nullptr, false);
        ASSERT_NE(lives->_videoButton, nullptr);
        ASSERT_TRUE(lives->_videoButton->isVisible());
        if (i % 3 == 0) {
            // The player taps during the slide: the dialog takes no touch until it is in.
            const std::size_t videos = host().callsOf("showRewardVideoAds").size();
            frames(2);
            app().tap(*lives->_videoButton);
            EXPECT_EQ(host().callsOf("showRewardVideoAds").size(), videos);
        }
        frames(50);  // in: its 0.8 s slide is over
        app().tap(*lives->_videoButton);
        askedAt.store(app().director().getTotalFrames());
        asked.store(i + 1);
        if (i % 4 == 3) {
            press(lives->_closeButton);  // the player gives up while the video plays
        }
        while (reported.load() <= i) {
            confirmShownGift();
            frame();
        }
        for (int f = 0; f < 400; ++f) {
            confirmShownGift();
            frame();
        }
        EXPECT_EQ(GameData::getInstance()->heartCount, 1);
        EXPECT_EQ(shownGift(), nullptr);
        if (BuyLivesDialog* left = BuyLivesDialog::_instance) {
            left->removeFromParent();
        }
    }
    ads.join();
}

}  // namespace
}  // namespace shop_test
