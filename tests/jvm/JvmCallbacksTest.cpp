#include <thread>
#include <utility>
#include <vector>

#include "JvmFixture.h"
#include "game/progress/GoldPackTable.h"

namespace jvmtest {
namespace {

constexpr const char* kAds = "org/tessel/cpp/AdsController";

// The ids of the threads the five-move receiver ran on.
std::vector<std::thread::id>& moveDeliveries() {
    static std::vector<std::thread::id> deliveries;
    return deliveries;
}

void receiveMoves() {
    moveDeliveries().clear();
    GGBridge::setMoveRewardReceiver([] { moveDeliveries().push_back(std::this_thread::get_id()); });
}

TEST_F(JvmTest, APurchaseConfirmedOnTheBillingThreadIsGrantedOnTheMainThreadAtTheNextFrame) {
    hostAnswers("billing", "approve");
    GGBridge::buyProduct("pay_gems135");
    joinHostThreads();  // the billing thread has called onNativePayFinish and ended
    EXPECT_EQ(data()->getTotalGold(), GameData::kInitialGold);
    app().step();
    EXPECT_EQ(data()->getTotalGold(), GameData::kInitialGold + 135);
    EXPECT_EQ(takeHostCalls(),
              (std::vector<std::string>{"AppActivity.buyProduct(pay_gems135) on main",
                                        "AppActivity.sendUmengPayInfo(4.99 135.0) on main"}));
}

TEST_F(JvmTest, APurchaseCancelledOnTheBillingThreadReachesTheShopOnTheMainThread) {
    std::vector<std::pair<int, std::thread::id>> cancelled;
    GGBridge::setPurchaseCancelReceiver(
        [&cancelled](int row) { cancelled.emplace_back(row, std::this_thread::get_id()); });
    hostAnswers("billing", "cancel");
    GGBridge::buyProduct("pay_gems135");
    joinHostThreads();
    EXPECT_TRUE(cancelled.empty());
    app().step();
    GGBridge::setPurchaseCancelReceiver({});
    ASSERT_EQ(cancelled.size(), 1u);
    EXPECT_EQ(cancelled[0].first, GoldPackTable::findRow("pay_gems135"));
    EXPECT_EQ(cancelled[0].second, std::this_thread::get_id());
    EXPECT_EQ(data()->getTotalGold(), GameData::kInitialGold);
}

// The host picks the type of the reward callback's first argument: whichever it is, the
// reward id behind it arrives intact (a float or a double travels in other registers).
TEST_F(JvmTest, TheRewardCallbackTakesAnyFirstArgumentTypeTheHostDeclares) {
    for (const char* kind : {"object", "string", "int", "long", "float", "double", "boolean"}) {
        SCOPED_TRACE(kind);
        receiveMoves();
        GGBridge::showRewardVideoAds(GGBridge::kRewardMoves);  // the host plays; reports below
        JavaVm::get().callVoid(kAds, "rewardOnHostThread", "(Ljava/lang/String;II)V",
                               {std::string(kind), GGBridge::kRewardMoves, 1});
        joinHostThreads();
        EXPECT_TRUE(moveDeliveries().empty());  // nothing on the host's thread
        app().step();
        ASSERT_EQ(moveDeliveries().size(), 1u);
        EXPECT_EQ(moveDeliveries()[0], std::this_thread::get_id());
    }
    EXPECT_TRUE(log().linesWith("refused").empty()) << log().text();
    EXPECT_EQ(takeHostCalls().size(), 7u);
}

TEST_F(JvmTest, AVideoWatchedToItsEndReportsItsRewardFromTheAdsThread) {
    receiveMoves();
    hostAnswers("video", "float");
    GGBridge::showRewardVideoAds(GGBridge::kRewardMoves);
    joinHostThreads();
    app().step();
    EXPECT_EQ(moveDeliveries().size(), 1u);
    EXPECT_EQ(takeHostCalls(),
              std::vector<std::string>{"AdsController.showRewardVideoAds(2) on main"});
}

// A host that reports the watched video twice, as hosts do: one video, one life (given at
// once: no lives dialog is open to show it).
TEST_F(JvmTest, AVideoReportedTwiceByTheHostGivesOneLife) {
    data()->heartCount = 0;
    data()->heartTime = 600;
    hostAnswers("video", "twice");
    GGBridge::showRewardVideoAds(GGBridge::kRewardLife);
    joinHostThreads();
    app().step(3);
    EXPECT_EQ(data()->heartCount, 1);
    GGBridge::showRewardVideoAds(GGBridge::kRewardLife);  // the next video: the next life
    joinHostThreads();
    app().step(3);
    EXPECT_EQ(data()->heartCount, 2);
}

TEST_F(JvmTest, AHostThreadReadsTheTopLevelTheMainThreadPublished) {
    data()->topLevel = 23;
    GGBridge::publishTopLevel();
    EXPECT_EQ(JavaVm::get().callInt(kAds, "topLevelOnHostThread", "()I"), 23);
}

TEST_F(JvmTest, AConfirmationOfNoPackOrWithoutAnIdIsRefusedWithAMessage) {
    JavaVm::get().callVoid("org/tessel/cpp/HostRecord", "payOnHostThread", "(Ljava/lang/String;I)V",
                           {std::string("pay_gems_free"), 1});
    joinHostThreads();
    app().step();
    EXPECT_EQ(data()->getTotalGold(), GameData::kInitialGold);
    EXPECT_EQ(log().linesWith("\"pay_gems_free\"").size(), 1u) << log().text();
}

}  // namespace
}  // namespace jvmtest
