/*
 * Runs purchases, reward videos and analytics through a simulated host and checks what reaches the
 * game. The settings of `host()` choose the answer, a GGBridge call makes the request, and
 * `app().step()` runs the frames in which the answer arrives. Results are read from the gold
 * count, the host's recorded calls, the log and the reloaded progress. The last test swaps the
 * current host in HostRuntime, which the bridge shares.
 */
#include <string>
#include <vector>

#include "HostFixture.h"

namespace host_test {
namespace {

TEST_F(HostTest, ADeclinedOrCancelledPurchaseGrantsNothing) {
    host().settings().purchases = DesktopHost::PurchaseAnswer::Decline;
    GGBridge::buyProduct("pay_gems275");
    app().step(3);
    EXPECT_EQ(gold(), GameData::kInitialGold);
    EXPECT_NE(log().find("purchase of \"pay_gems275\" cancelled"), std::string::npos);

    // A held purchase waits in a pending list, and cancelling drops it. The frames stepped
    // afterwards would bring out a grant that still arrived late.
    host().settings().purchases = DesktopHost::PurchaseAnswer::Hold;
    GGBridge::buyProduct("pay_gems1475");
    host().cancelPendingPurchases();
    app().step(3);
    EXPECT_EQ(gold(), GameData::kInitialGold);
    // The payment report belongs to a completed purchase, so neither the declined nor the
    // cancelled one may leave one behind.
    EXPECT_TRUE(host().callsOf("sendUmengPayInfo").empty());
    EXPECT_EQ(reloadProgress()->getTotalGold(), GameData::kInitialGold);
}

TEST_F(HostTest, HeldPurchasesArriveWhenConfirmedInTheOrderAsked) {
    // No answer is chosen here, so the fixture's host holds both requests.
    GGBridge::buyProduct("pay_gems25");
    GGBridge::buyProduct("pay_gems135");
    app().step(2);
    EXPECT_EQ(gold(), GameData::kInitialGold);
    EXPECT_EQ(host().pendingPurchases(), (std::vector<std::string>{"pay_gems25", "pay_gems135"}));

    EXPECT_EQ(host().completePendingPurchases(), 2);
    app().step();
    EXPECT_EQ(gold(), GameData::kInitialGold + 25 + 135);
    const std::vector<DesktopHost::Call> reports = host().callsOf("sendUmengPayInfo");
    ASSERT_EQ(reports.size(), 2u);
    // The reports follow the order of the requests. Price and gold both travel as floats, so 25
    // gold is compared as 25.0f.
    EXPECT_EQ(reports[0].arguments, (std::vector<HostArgument>{0.99f, 25.0f}));
    EXPECT_EQ(reports[1].arguments, (std::vector<HostArgument>{4.99f, 135.0f}));
    EXPECT_TRUE(host().pendingPurchases().empty());
}

TEST_F(HostTest, ApprovedPurchasesAndWatchedVideosAnswerThroughTheCallbacks) {
    host().settings().purchases = DesktopHost::PurchaseAnswer::Approve;
    int moves = 0;
    GGBridge::setMoveRewardReceiver([&moves] { ++moves; });

    GGBridge::buyProduct("pay_gems575gift");
    GGBridge::showRewardVideoAds(GGBridge::kRewardMoves);
    EXPECT_EQ(gold(), GameData::kInitialGold);  // answers come like the host's: later
    EXPECT_EQ(moves, 0);
    app().step();
    EXPECT_EQ(gold(), GameData::kInitialGold + 575);
    EXPECT_EQ(moves, 1);

    // The count stays at the 1 earned by the earlier video.
    host().settings().videoRewarded = false;  // the player skipped the video
    GGBridge::showRewardVideoAds(GGBridge::kRewardMoves);
    app().step(2);
    EXPECT_EQ(moves, 1);
}

TEST_F(HostTest, LevelEventsAreLoggedAsAnalytics) {
    GGBridge::sendUMEvent(4, GGBridge::kLevelWon);
    EXPECT_NE(log().find("host: analytics: level 4 event 1"), std::string::npos) << log();
}

TEST_F(HostTest, PurchaseAnswersParseFromTheirNames) {
    DesktopHost::PurchaseAnswer answer = DesktopHost::PurchaseAnswer::Approve;
    EXPECT_TRUE(DesktopHost::parsePurchaseAnswer("hold", answer));
    EXPECT_EQ(answer, DesktopHost::PurchaseAnswer::Hold);
    EXPECT_TRUE(DesktopHost::parsePurchaseAnswer("decline", answer));
    EXPECT_EQ(answer, DesktopHost::PurchaseAnswer::Decline);
    // Names are matched with their case. A failed parse leaves the output alone, so it still holds
    // Decline from the last success.
    EXPECT_FALSE(DesktopHost::parsePurchaseAnswer("Approve", answer));
    EXPECT_FALSE(DesktopHost::parsePurchaseAnswer("", answer));
    EXPECT_EQ(answer, DesktopHost::PurchaseAnswer::Decline);
}

}  // namespace
}  // namespace host_test

namespace host_test {
namespace {

TEST_F(HostTest, AGameWithoutAHostApplicationGetsTheDesktopHostAtStartUp) {
    // With no current host, `init()` has to install one. The fixture's own host still exists, so
    // the two addresses can be compared.
    HostRuntime::set(nullptr);
    GGBridge::init();
    ASSERT_NE(HostRuntime::get(), nullptr);
    EXPECT_NE(HostRuntime::get(), &host());
    GGBridge::buyProduct("pay_gems135");
    app().step(2);
    EXPECT_EQ(gold(), GameData::kInitialGold + 135);  // the desktop approves purchases

    // A host that is there already is kept.
    HostRuntime::set(&host());
    GGBridge::init();
    EXPECT_EQ(HostRuntime::get(), &host());
}

}  // namespace
}  // namespace host_test
