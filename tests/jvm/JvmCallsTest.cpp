/*
 * Sends the game's outgoing calls through a real Java VM, first the callStatic functions against
 * the Probe double, then the GGBridge operations against the host classes, and last methods that
 * throw or do not exist. Each call is made on the main thread, and takeHostCalls then returns what
 * Java saw and empties the record, so the next comparison starts fresh. hostAnswers and
 * hostThrowsFrom change a double's behaviour for the calls after them. The failure tests also read
 * the log, where a broken method may appear once however often it is called.
 */
#include <functional>
#include <string>
#include <vector>

#include "JvmFixture.h"
#include "game/host/JniCalls.h"

namespace jvmtest {
namespace {

constexpr const char* kProbe = "org/tessel/cpp/Probe";

struct CallCase {
    std::function<void()> call;
    // Written without the thread; the loop adds " on main" before comparing.
    const char* reached;  // the probe's record of it
};

TEST_F(JvmTest, EveryCallFunctionReachesItsJavaMethodWithItsArguments) {
    // The record separates arguments by one space, so an empty second text leaves "Probe.vSS(a )"
    // with the space at its end.
    const std::vector<CallCase> cases = {
        {[] { callStaticVoidMethod(kProbe, "v"); }, "Probe.v()"},
        {[] { callStaticVoidMethodWithString(kProbe, "vS", "pay_gems25"); },
         "Probe.vS(pay_gems25)"},
        {[] {
             // The text is split after \xbc because a hex escape swallows every hex digit behind
             // it, and the c of "ck" is one. The bytes c3 bc are the letter ü in UTF-8.
             callStaticVoidMethodWithStringAndInt(kProbe, "vSI",
                                                  "gl\xc3\xbc"
                                                  "ck",
                                                  -3);
         },
         "Probe.vSI(gl\xc3\xbc"
         "ck -3)"},
        {[] { callStaticVoidMethodWithStringAndString(kProbe, "vSS", "a", ""); }, "Probe.vSS(a )"},
        {[] { callStaticVoidMethodWithInt(kProbe, "vI", 8); }, "Probe.vI(8)"},
        {[] { callStaticVoidMethodWithIntAndInt(kProbe, "vII", 12, 1); }, "Probe.vII(12 1)"},
        {[] { callStaticVoidMethodWithFloat(kProbe, "vF", 0.5f); }, "Probe.vF(0.5)"},
        {[] { callStaticVoidMethodWithFloatInt(kProbe, "vFI", 1.5f, 4); }, "Probe.vFI(1.5 4)"},
        {[] { callStaticVoidMethodWithFloatFloat(kProbe, "vFF", 13.99f, 275.0f); },
         "Probe.vFF(13.99 275.0)"},
    };
    for (const CallCase& c : cases) {
        SCOPED_TRACE(c.reached);
        c.call();
        // Comparing the whole list also catches a second call, or one made on another thread.
        EXPECT_EQ(takeHostCalls(), std::vector<std::string>{std::string(c.reached) + " on main"});
    }
}

TEST_F(JvmTest, EveryCallFunctionWithAResultBringsTheJavaAnswerBack) {
    EXPECT_EQ(callStaticIntMethod(kProbe, "i"), 42);
    EXPECT_FLOAT_EQ(callStaticFloatMethodVoid(kProbe, "f"), 0.25f);
    EXPECT_TRUE(callStaticBoolMethodBoolean(kProbe, "z"));
    // No split is needed here, since the l after \xa9 is not a hex digit.
    EXPECT_EQ(callStaticStringMethod(kProbe, "s"), "h\xc3\xa9llo");
    hostAnswers("i", "-7");
    hostAnswers("f", "-0.0");
    hostAnswers("z", "false");
    hostAnswers("s", "null");  // a null string reads as empty text
    EXPECT_EQ(callStaticIntMethod(kProbe, "i"), -7);
    // Minus zero compares equal to zero, so the sign is not part of this check.
    EXPECT_FLOAT_EQ(callStaticFloatMethodVoid(kProbe, "f"), 0.0f);
    EXPECT_FALSE(callStaticBoolMethodBoolean(kProbe, "z"));
    EXPECT_EQ(callStaticStringMethod(kProbe, "s"), "");
    // Four functions, each called twice.
    EXPECT_EQ(takeHostCalls().size(), 8u);
}

struct BridgeCase {
    std::function<void()> call;
    const char* reached;
};

TEST_F(JvmTest, EveryBridgeOperationCallsItsHostMethodOnTheMainThread) {
    // The calls for hasRewardVideoAds and getBannerInScreenRate check their result inside the
    // lambda, because the loop looks only at the record.
    const std::vector<BridgeCase> cases = {
        {[] { GGBridge::init(); }, "AppActivity.isUseIab()"},
        {[] { GGBridge::buyProduct("pay_gems275gift"); },
         "AppActivity.buyProduct(pay_gems275gift)"},
        {[] { GGBridge::showRewardVideoAds(8); }, "AdsController.showRewardVideoAds(8)"},
        {[] { EXPECT_TRUE(GGBridge::hasRewardVideoAds()); }, "AdsController.hasRewardVideoAds()"},
        {[] { EXPECT_FLOAT_EQ(GGBridge::getBannerInScreenRate(), 0.125f); },
         "AdsController.getBannerInScreenRate()"},
        {[] { GGBridge::rateApp(); }, "CPController.rateApp()"},
        {[] { GGBridge::showPopWindow(); }, "CPController.showPopWindow()"},
        {[] { GGBridge::sendUMEvent(12, GGBridge::kLevelWon); }, "AppActivity.sendLevelLog(12 1)"},
        {[] { GGBridge::sendUmengPayInfo(13.99f, 275.0f); },
         "AppActivity.sendUmengPayInfo(13.99 275.0)"},
    };
    for (const BridgeCase& c : cases) {
        SCOPED_TRACE(c.reached);
        c.call();
        EXPECT_EQ(takeHostCalls(), std::vector<std::string>{std::string(c.reached) + " on main"});
    }
    // Changed only after the loop, whose cases count on the doubles' first answers, true and
    // 0.125.
    hostAnswers("hasRewardVideoAds", "false");
    hostAnswers("getBannerInScreenRate", "0.0");
    EXPECT_FALSE(GGBridge::hasRewardVideoAds());
    EXPECT_FLOAT_EQ(GGBridge::getBannerInScreenRate(), 0.0f);
    // An empty log shows that no bridge operation met a missing or throwing method.
    EXPECT_TRUE(log().text().empty()) << log().text();
}

TEST_F(JvmTest, AThrowingHostMethodAnswersItsDefaultAndIsLoggedOnceByName) {
    hostThrowsFrom("AdsController.hasRewardVideoAds");
    hostThrowsFrom("AdsController.getBannerInScreenRate");
    hostThrowsFrom("AppActivity.buyProduct");
    hostThrowsFrom("Probe.s");
    // Several rounds are needed to tell a problem logged once from one logged on each call.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(GGBridge::hasRewardVideoAds());
        EXPECT_FLOAT_EQ(GGBridge::getBannerInScreenRate(), kJniDefaultFloatResult);
        GGBridge::buyProduct("pay_gems25");
        EXPECT_EQ(callStaticStringMethod(kProbe, "s"), "");
    }
    // Four methods in three rounds make 12: a method that threw is still called the next time,
    // though it is not logged again.
    EXPECT_EQ(takeHostCalls().size(), 12u);  // every call reached Java and threw there
    for (const char* method :
         {"AdsController.hasRewardVideoAds()Z", "AdsController.getBannerInScreenRate()F",
          "AppActivity.buyProduct(Ljava/lang/String;)V", "Probe.s()"}) {
        SCOPED_TRACE(method);
        const std::vector<std::string> lines = log().linesWith(method);
        // Has to be an ASSERT, since lines[0] is read next.
        ASSERT_EQ(lines.size(), 1u) << log().text();
        EXPECT_NE(lines[0].find("threw java.lang.IllegalStateException"), std::string::npos)
            << lines[0];
        EXPECT_NE(lines[0].find("vellomar: host:"), std::string::npos) << lines[0];
    }
    // The VM is fine afterwards: the next call of another method goes through.
    GGBridge::rateApp();
    EXPECT_EQ(takeHostCalls(), std::vector<std::string>{"CPController.rateApp() on main"});
}

TEST_F(JvmTest, AMissingMethodOrClassAnswersItsDefaultAndIsLoggedOnceByName) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(callStaticIntMethod(kProbe, "noSuchMethod"), 0);
        // The probe does have "i", but returning an int. JNI looks methods up with their return
        // type, so asking for a float finds nothing.
        EXPECT_FLOAT_EQ(callStaticFloatMethodVoid(kProbe, "i"),
                        kJniDefaultFloatResult);  // wrong type
        EXPECT_FALSE(callStaticBoolMethodBoolean("org/tessel/cpp/NoSuchHost", "z"));
    }
    // The lookups failed before any Java method ran, so the doubles recorded nothing.
    EXPECT_TRUE(takeHostCalls().empty());
    for (const char* method : {"Probe.noSuchMethod()I", "Probe.i()F", "NoSuchHost.z()Z"}) {
        SCOPED_TRACE(method);
        const std::vector<std::string> lines = log().linesWith(method);
        ASSERT_EQ(lines.size(), 1u) << log().text();
        EXPECT_NE(lines[0].find("is missing"), std::string::npos) << lines[0];
    }
    // Checks only that the missing class was named, not how often.
    EXPECT_NE(log().linesWith("no class org/tessel/cpp/NoSuchHost").size(), 0u);
}

}  // namespace
}  // namespace jvmtest
