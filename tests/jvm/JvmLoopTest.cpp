#include <functional>
#include <string>
#include <vector>

#include "JvmFixture.h"
#include "game/host/JniCalls.h"

namespace jvmtest {
namespace {

constexpr const char* kProbe = "org/tessel/cpp/Probe";
constexpr int kCalls = 20000;

// A long session's worth of calls both ways: every call function and bridge operation from
// the main thread, and callbacks from a host thread at the same time. A local reference left
// behind or an exception not checked shows as a warning of the VM (the fixture fails on any).
TEST_F(JvmTest, TwentyThousandCallsEachWayLeaveNoWarning) {
    const std::vector<std::function<void()>> calls = {
        [] { callStaticVoidMethod(kProbe, "v"); },
        [] { callStaticIntMethod(kProbe, "i"); },
        [] { callStaticFloatMethodVoid(kProbe, "f"); },
        [] { callStaticBoolMethodBoolean(kProbe, "z"); },
        [] { callStaticStringMethod(kProbe, "s"); },
        [] { callStaticVoidMethodWithString(kProbe, "vS", "x"); },
        [] { callStaticVoidMethodWithStringAndInt(kProbe, "vSI", "x", 1); },
        [] { callStaticVoidMethodWithStringAndString(kProbe, "vSS", "x", "y"); },
        [] { callStaticVoidMethodWithInt(kProbe, "vI", 1); },
        [] { callStaticVoidMethodWithIntAndInt(kProbe, "vII", 1, 2); },
        [] { callStaticVoidMethodWithFloat(kProbe, "vF", 1); },
        [] { callStaticVoidMethodWithFloatInt(kProbe, "vFI", 1, 2); },
        [] { callStaticVoidMethodWithFloatFloat(kProbe, "vFF", 1, 2); },
        [] { GGBridge::hasRewardVideoAds(); },
        [] { GGBridge::getBannerInScreenRate(); },
        [] { GGBridge::sendUMEvent(3, GGBridge::kLevelStarted); },
        [] { GGBridge::showRewardVideoAds(GGBridge::kRewardMoves); },
        [] { callStaticIntMethod(kProbe, "missingInTheLoop"); },
    };
    hostThrowsFrom("Probe.z");  // a throwing method in the loop too
    JavaVm::get().callVoid("org/tessel/cpp/AdsController", "callbackLoopOnHostThread", "(II)V",
                           {kCalls, GGBridge::kRewardMoves});
    int moves = 0;
    GGBridge::setMoveRewardReceiver([&moves] { ++moves; });
    for (int i = 0; i < kCalls; ++i) {
        calls[i % calls.size()]();
        if (i % 500 == 0) {
            takeHostCalls();  // keeps the record small
            app().step();
        }
    }
    joinHostThreads();
    app().step();
    // Each video asked for is rewarded once however often the host reports it.
    const int asked = kCalls / static_cast<int>(calls.size());
    EXPECT_LE(moves, asked + 1);
    EXPECT_EQ(log().linesWith("Probe.z()Z threw").size(), 1u);
    EXPECT_EQ(log().linesWith("Probe.missingInTheLoop()I is missing").size(), 1u);
}

}  // namespace
}  // namespace jvmtest
