#include "game/host/NativeCallbacks.h"

#include <string>

#include "engine/core/Director.h"
#include "game/host/GGBridge.h"
#include "game/host/HostRuntime.h"

namespace host {

void onNativePayFinish(const char* productIdUtf8) {
    if (!productIdUtf8) {
        reportHostProblem("purchase confirmation without a product id refused");
        return;
    }
    // Copied now: the host frees its string when this call returns.
    std::string productId(productIdUtf8);
    engine::Director::getInstance()->runOnMainThread(
        [productId = std::move(productId)] { GGBridge::buySuccess(productId); });
}

void onNativePayCancel(const char* productIdUtf8) {
    if (!productIdUtf8) {
        reportHostProblem("purchase cancellation without a product id refused");
        return;
    }
    std::string productId(productIdUtf8);
    engine::Director::getInstance()->runOnMainThread(
        [productId = std::move(productId)] { GGBridge::buyCancelled(productId); });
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
