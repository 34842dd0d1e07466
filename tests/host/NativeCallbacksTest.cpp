/*
 * Checks what happens when the host calls back on a thread that is not the game's. onHostThread
 * runs the callbacks to their end, and gold or rewards must still be unchanged at that point;
 * app().step() then lets the main thread act on them. The fixture's host holds purchases, so a
 * confirmation comes from the test itself. The top level travels the other way, from the main
 * thread to the host's.
 */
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
    // Joining here puts the callbacks before the checks that follow, so a test may read variables
    // the thread wrote without a lock.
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
    // The receiver refers to a local vector that is gone by the time TearDown clears the receiver,
    // so no frame may be stepped in between.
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
    // Three frames instead of one, so a reward kept back for a later frame would show as well.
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
        host::onNativePayCancel(nullptr);
        host::onNativePayFinish("pay_gems_free");
        host::onNativePayCancel("pay_gems_free");
        host::rewardedVideoOnRedward(5);
        host::rewardedVideoOnRedward(-2);
    });
    app().step();
    EXPECT_EQ(gold(), GameData::kInitialGold);
    EXPECT_EQ(moves, 0);
    // A null id is refused on the host's thread, the rest when the main thread looks.
    const std::vector<std::string> problems = host().problems();
    // Compared by position: the two null ids come first, then the four others in the order they
    // were sent.
    const std::vector<std::string> expected = {
        "confirmation without a product id",
        "cancellation without a product id",
        "purchase of unknown product \"pay_gems_free\"",
        "cancellation of unknown product \"pay_gems_free\"",
        "video reward 5 refused",
        "video reward -2 refused",
    };
    ASSERT_EQ(problems.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Only a part of each message is compared, so the host may put other words around it.
        EXPECT_NE(problems[i].find(expected[i]), std::string::npos) << problems[i];
    }
    EXPECT_TRUE(host().callsOf("sendUmengPayInfo").empty());
}

TEST_F(HostTest, TheHostReadsTheTopLevelTheMainThreadPublished) {
    GameData::getInstance()->topLevel = 23;
    GGBridge::sendUMEvent(23, GGBridge::kLevelStarted);
    int seen = 0;
    // No frame is stepped between the event and this read: the level has to be readable as soon as
    // the event has been sent.
    onHostThread([&seen] { seen = host::getTopLevel(); });
    EXPECT_EQ(seen, 23);
}

}  // namespace
}  // namespace host_test
