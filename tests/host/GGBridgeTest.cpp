/*
 * Checks both directions of the bridge between the game and its host. Outgoing calls must reach
 * the right Java class, method and signature with the right arguments, and fall back to defaults
 * when the host lacks a method. In the other direction, `buySuccess` looks the product id up in
 * GoldPackTable, adds the pack's gold, saves it and reports the payment back to the host. The host
 * records calls and problems, so tests clear those records before counting what one step caused.
 */
#include <functional>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "game/progress/GoldPackTable.h"

namespace host_test {
namespace {

// One bridge call and the record it must leave at the host. The signature is in JNI form, argument
// types in brackets and then the return type: `(II)V` takes two ints and returns nothing.
struct OutgoingCase {
    std::function<void()> call;
    const char* className;
    const char* method;
    const char* signature;
    std::vector<HostArgument> arguments;
};

TEST_F(HostTest, EveryOutgoingCallReachesItsJavaMethod) {
    // With these answers neither the purchase nor the video earns anything, so no payment report
    // can join the single call each case expects.
    host().settings().purchases = DesktopHost::PurchaseAnswer::Decline;
    host().settings().videoRewarded = false;
    const std::vector<OutgoingCase> cases = {
        {[] { GGBridge::init(); }, GGBridge::kActivityClass, "isUseIab", "()Z", {}},
        {[] { GGBridge::buyProduct("pay_gems135"); },
         GGBridge::kActivityClass,
         "buyProduct",
         "(Ljava/lang/String;)V",
         {std::string("pay_gems135")}},
        {[] { GGBridge::showRewardVideoAds(8); },
         GGBridge::kAdsClass,
         "showRewardVideoAds",
         "(I)V",
         {8}},
        {[] { GGBridge::hasRewardVideoAds(); },
         GGBridge::kAdsClass,
         "hasRewardVideoAds",
         "()Z",
         {}},
        {[] { GGBridge::getBannerInScreenRate(); },
         GGBridge::kAdsClass,
         "getBannerInScreenRate",
         "()F",
         {}},
        {[] { GGBridge::rateApp(); }, GGBridge::kStoreClass, "rateApp", "()V", {}},
        {[] { GGBridge::showPopWindow(); }, GGBridge::kStoreClass, "showPopWindow", "()V", {}},
        {[] { GGBridge::sendUMEvent(17, GGBridge::kLevelLost); },
         GGBridge::kActivityClass,
         "sendLevelLog",
         "(II)V",
         {17, 2}},
        {[] { GGBridge::sendUmengPayInfo(4.99f, 135.0f); },
         GGBridge::kActivityClass,
         "sendUmengPayInfo",
         "(FF)V",
         {4.99f, 135.0f}},
    };
    for (const OutgoingCase& c : cases) {
        SCOPED_TRACE(c.method);
        // Drops what the previous case recorded, so a count of one shows that this call reached
        // its own method and no other.
        host().clearRecords();
        c.call();
        const std::vector<DesktopHost::Call> calls = host().calls();
        // Stops the test here on a wrong count, because the lines below read `calls[0]`.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].className, c.className);
        EXPECT_EQ(calls[0].method, c.method);
        EXPECT_EQ(calls[0].signature, c.signature);
        EXPECT_EQ(calls[0].arguments, c.arguments);
    }
    // The cases above compare against these same constants, so a changed class path would pass
    // there. Here the text itself is pinned, and the std::string makes the comparison one of
    // characters rather than pointers.
    EXPECT_EQ(std::string(GGBridge::kActivityClass), "org/tessel/cpp/AppActivity");
    EXPECT_EQ(std::string(GGBridge::kAdsClass), "org/tessel/cpp/AdsController");
    EXPECT_EQ(std::string(GGBridge::kStoreClass), "org/tessel/cpp/CPController");
}

TEST_F(HostTest, AHostWithoutTheMethodsGivesTheDefaults) {
    // Both values differ from the bridge's defaults, 75 and false, so the first two checks can
    // pass only with the host's answers.
    host().settings().bannerInScreenRate = 0.1f;
    host().settings().videoAvailable = true;
    EXPECT_FLOAT_EQ(GGBridge::getBannerInScreenRate(), 0.1f);
    EXPECT_TRUE(GGBridge::hasRewardVideoAds());

    host().removeMethod(GGBridge::kAdsClass, "getBannerInScreenRate");
    host().removeMethod(GGBridge::kAdsClass, "hasRewardVideoAds");
    EXPECT_FLOAT_EQ(GGBridge::getBannerInScreenRate(), 75.0f);
    EXPECT_FALSE(GGBridge::hasRewardVideoAds());
}

TEST_F(HostTest, AConfirmationWithTheShopClosedAddsTheGoldOnlyAndReportsThePurchase) {
    GameData* data = GameData::getInstance();
    // This pack is a gift row, so boosters and unlimited hearts could come with it. Their values
    // are noted first to show that the confirmation leaves them alone.
    const int fly = data->getBoosterCount(BoosterType::Fly);
    const std::int64_t unlimited = data->infiniteHeartTime;

    // The confirmation is called directly and no frame is stepped, so the gold must be there when
    // it returns.
    EXPECT_TRUE(GGBridge::buySuccess("pay_gems275gift"));

    EXPECT_EQ(gold(), GameData::kInitialGold + 275);
    EXPECT_EQ(data->getBoosterCount(BoosterType::Fly), fly);
    EXPECT_EQ(data->infiniteHeartTime, unlimited);
    const std::vector<DesktopHost::Call> reports = host().callsOf("sendUmengPayInfo");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].arguments, (std::vector<HostArgument>{13.99f, 275.0f}));
    EXPECT_NE(log().find("analytics: purchase price 13.99 gold 275"), std::string::npos);

    // Paid gold is on disk at once, not at some later flush.
    EXPECT_EQ(reloadProgress()->getTotalGold(), GameData::kInitialGold + 275);
}

TEST_F(HostTest, EveryPackIsFoundByItsExactIdOnly) {
    for (int row = 0; row < GoldPackTable::rowCount(); ++row) {
        const GoldPack& pack = *GoldPackTable::pack(row);
        SCOPED_TRACE(pack.productId);
        // Gold adds up from row to row, so each pack is measured against the total just before it.
        const int before = gold();
        host().clearRecords();
        EXPECT_TRUE(GGBridge::buySuccess(pack.productId));
        EXPECT_EQ(gold(), before + pack.gold);
        ASSERT_EQ(host().callsOf("sendUmengPayInfo").size(), 1u);
    }
    // Near misses of real ids: empty, a bare prefix, other case, a space at either end, a trailing
    // newline and an unknown amount. Matching by prefix, trimming or ignoring case would let some
    // of them through.
    for (const char* id : {"", "pay_gems", "PAY_GEMS25", "pay_gems25 ", " pay_gems25",
                           "pay_gems25gift\n", "pay_gems9999"}) {
        SCOPED_TRACE(id);
        const int before = gold();
        host().clearRecords();
        EXPECT_FALSE(GGBridge::buySuccess(id));
        EXPECT_EQ(gold(), before);
        EXPECT_TRUE(host().callsOf("sendUmengPayInfo").empty());
        const std::vector<std::string> problems = host().problems();
        // Clearing the records also empties the problem list, so each refused id must add exactly
        // one entry.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find("unknown product"), std::string::npos) << problems[0];
    }
}

TEST_F(HostTest, PacksWithExtrasAreTheGiftRowsAndThoseWithHours) {
    const std::vector<bool> extras = {true,  true,  true, true, true, true,
                                      false, false, true, true, true};
    // Guards the indexing of `extras` below if the table gains or loses rows.
    ASSERT_EQ(static_cast<int>(extras.size()), GoldPackTable::rowCount());
    for (int row = 0; row < GoldPackTable::rowCount(); ++row) {
        EXPECT_EQ(GoldPackTable::hasExtras(row), extras[row]) << "row " << row;
    }
    // Rows run from 0 to `rowCount() - 1`, here 0 to 10. An index just outside, -1 or 11, answers
    // false, and `pack` gives null for 11.
    EXPECT_FALSE(GoldPackTable::hasExtras(-1));
    EXPECT_FALSE(GoldPackTable::hasExtras(GoldPackTable::rowCount()));
    EXPECT_EQ(GoldPackTable::pack(GoldPackTable::rowCount()), nullptr);
}

}  // namespace
}  // namespace host_test
