#include <thread>
#include <vector>

#include "HostFixture.h"
#include "game/host/NativeCallbacks.h"

namespace host_test {
namespace {

// Runs `work` on a thread of its own, as the host application does with its callbacks.
template <class F>
void onHostThread(F work) {
    std::thread thread(work);
    thread.join();
}

TEST_F(HostTest, APurchaseConfirmedOnTheHostThreadIsGrantedOnTheNextFrame) {
    onHostThread([] { host::onNativePayFinish("pay_gems135"); });
    EXPECT_EQ(gold(), GameData::kInitialGold);  // nothing happens on the host's thread
    app().step();
    EXPECT_EQ(gold(), GameData::kInitialGold + 135);
    EXPECT_EQ(host().callsOf("sendUmengPayInfo").size(), 1u);
}

TEST_F(HostTest, AFiveMoveRewardReachesThePlaySceneOnTheMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> deliveries;
    GGBridge::setMoveRewardReceiver(
        [&deliveries] { deliveries.push_back(std::this_thread::get_id()); });
    host().settings().videoRewarded = false;  // the host thread below reports
    GGBridge::showRewardVideoAds(GGBridge::kRewardMoves);

    onHostThread([] { host::rewardedVideoOnRedward(GGBridge::kRewardMoves); });
    EXPECT_TRUE(deliveries.empty());
    app().step();
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0], mainThread);
}

TEST_F(HostTest, RewardsForScreensThatAreGoneAreDropped) {
    int moves = 0;
    GGBridge::setMoveRewardReceiver([&moves] { ++moves; });
    GGBridge::setMoveRewardReceiver({});  // the play scene went away
    const int lives = GameData::getInstance()->heartCount;

    onHostThread([] {
        host::rewardedVideoOnRedward(GGBridge::kRewardMoves);
        host::rewardedVideoOnRedward(GGBridge::kRewardLife);  // no lives dialog open
    });
    app().step(3);
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(GameData::getInstance()->heartCount, lives);
    EXPECT_TRUE(host().problems().empty());  // dropped quietly: not the host's fault
}

TEST_F(HostTest, MalformedAnswersFromTheHostAreRefusedWithAMessage) {
    int moves = 0;
    GGBridge::setMoveRewardReceiver([&moves] { ++moves; });
    onHostThread([] {
        host::onNativePayFinish(nullptr);
        host::onNativePayFinish("pay_gems_free");
        host::rewardedVideoOnRedward(5);
        host::rewardedVideoOnRedward(-2);
    });
    app().step();
    EXPECT_EQ(gold(), GameData::kInitialGold);
    EXPECT_EQ(moves, 0);
    const std::vector<std::string> problems = host().problems();
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_NE(problems[0].find("without a product id"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("\"pay_gems_free\""), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find("video reward 5 refused"), std::string::npos) << problems[2];
    EXPECT_NE(problems[3].find("video reward -2 refused"), std::string::npos) << problems[3];
    EXPECT_TRUE(host().callsOf("sendUmengPayInfo").empty());
}

TEST_F(HostTest, TheHostReadsTheTopLevelTheMainThreadPublished) {
    GameData::getInstance()->topLevel = 23;
    GGBridge::sendUMEvent(23, GGBridge::kLevelStarted);
    int seen = 0;
    onHostThread([&seen] { seen = host::getTopLevel(); });
    EXPECT_EQ(seen, 23);
}

}  // namespace
}  // namespace host_test
