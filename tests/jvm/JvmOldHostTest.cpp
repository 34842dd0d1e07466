#include <functional>
#include <string>
#include <vector>

#include "JvmFixture.h"
#include "game/host/JniCalls.h"
#include "game/host/NativeCallbacks.h"

namespace jvmtest {
namespace {

struct MissingCase {
    std::function<void()> call;  // checks the default answer itself
    const char* method;          // as the log names it
};

// An older host application: AppActivity bills but has no analytics, AdsController plays
// videos but cannot say whether one is ready nor reserve a banner, and there is no
// CPController. Every call of the game still works, answers its default and is written to
// the log once per method.
TEST_F(JvmTest, EveryMissingHostMethodAnswersItsDefaultAndIsLoggedOnceByName) {
    const std::vector<MissingCase> cases = {
        {[] { GGBridge::init(); }, "AppActivity.isUseIab()Z"},
        {[] { EXPECT_FALSE(GGBridge::hasRewardVideoAds()); }, "AdsController.hasRewardVideoAds()Z"},
        {[] { EXPECT_FLOAT_EQ(GGBridge::getBannerInScreenRate(), 75.0f); },
         "AdsController.getBannerInScreenRate()F"},
        {[] { GGBridge::rateApp(); }, "CPController.rateApp()V"},
        {[] { GGBridge::showPopWindow(); }, "CPController.showPopWindow()V"},
        {[] { GGBridge::sendUMEvent(4, GGBridge::kLevelLost); }, "AppActivity.sendLevelLog(II)V"},
        {[] { GGBridge::sendUmengPayInfo(0.99f, 25); }, "AppActivity.sendUmengPayInfo(FF)V"},
    };
    for (int round = 0; round < 3; ++round) {
        for (const MissingCase& c : cases) {
            c.call();
        }
    }
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.method);
        const std::vector<std::string> lines = log().linesWith(c.method);
        ASSERT_EQ(lines.size(), 1u) << log().text();
        EXPECT_NE(lines[0].find("is missing"), std::string::npos) << lines[0];
    }
    EXPECT_EQ(log().linesWith("no class org/tessel/cpp/CPController").size(), 2u);
    EXPECT_TRUE(takeHostCalls().empty());

    // What the host does have keeps working, both ways.
    GGBridge::buyProduct("pay_gems25");
    GGBridge::showRewardVideoAds(GGBridge::kRewardLife);
    EXPECT_EQ(takeHostCalls(),
              (std::vector<std::string>{"AppActivity.buyProduct(pay_gems25) on main",
                                        "AdsController.showRewardVideoAds(8) on main"}));
    int moves = 0;
    GGBridge::setMoveRewardReceiver([&moves] { ++moves; });
    JavaVm::get().callVoid("org/tessel/cpp/HostRecord", "payOnHostThread", "(Ljava/lang/String;I)V",
                           {std::string("pay_gems25"), 1});
    joinHostThreads();
    app().step();
    EXPECT_EQ(data()->getTotalGold(), GameData::kInitialGold + 25);
}

}  // namespace
}  // namespace jvmtest
