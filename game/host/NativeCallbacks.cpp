#include "game/host/NativeCallbacks.h"

#include <string>
#include <string_view>

#include "engine/core/Director.h"
#include "game/host/GGBridge.h"
#include "game/host/HostRuntime.h"

namespace host {

namespace {

// Posts `answer` of a purchase to the main thread; `what` names the answer in the refusal of
// a null id.
void postPurchaseAnswer(const char* productIdUtf8, const char* what,
                        bool (*answer)(std::string_view productId)) {
    if (!productIdUtf8) {
        reportHostProblem(std::string(what) + " without a product id refused");
        return;
    }
    // Copied now: the host frees its string when this call returns.
    std::string productId(productIdUtf8);
    engine::Director::getInstance()->runOnMainThread(
        [productId = std::move(productId), answer] { answer(productId); });
}

}  // namespace

void onNativePayFinish(const char* productIdUtf8) {
    postPurchaseAnswer(productIdUtf8, "purchase confirmation", &GGBridge::buySuccess);
}

void onNativePayCancel(const char* productIdUtf8) {
    postPurchaseAnswer(productIdUtf8, "purchase cancellation", &GGBridge::buyCancelled);
}

void rewardedVideoOnRedward(int rewardId) {
    // Which screen takes the reward is decided on the main thread, where screens come and go.
    engine::Director::getInstance()->runOnMainThread(
        [rewardId] { GGBridge::videoRewarded(rewardId); });
}

int getTopLevel() {
    return GGBridge::topLevelForHost();
}

}  // namespace host
