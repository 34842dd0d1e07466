#include "game/host/GGBridge.h"

#include <atomic>
#include <string>
#include <utility>

#include "engine/core/KeyValueStore.h"
#include "game/host/DesktopHost.h"
#include "game/host/HostRuntime.h"
#include "game/host/JniCalls.h"
#include "game/progress/GameData.h"
#include "game/progress/GoldPackTable.h"

namespace {

std::function<void()>& moveRewardReceiver() {
    static std::function<void()> receiver;
    return receiver;
}

std::function<void()>& lifeRewardReceiver() {
    static std::function<void()> receiver;
    return receiver;
}

std::function<void(int)>& purchaseReceiver() {
    static std::function<void(int)> receiver;
    return receiver;
}

// The last top level the main thread published, for the host's threads.
std::atomic<int> publishedTopLevel{1};

// Host methods take C strings; a view from the caller may not end in a terminator.
std::string terminated(std::string_view text) {
    return std::string(text);
}

}  // namespace

void GGBridge::init() {
    if (!HostRuntime::get()) {
        DesktopHost::installDefault();  // no host application around the game: the desktop
    }
    publishTopLevel();
    callStaticBoolMethodBoolean(kActivityClass, "isUseIab");
}

void GGBridge::buyProduct(const char* productId) {
    publishTopLevel();
    callStaticVoidMethodWithString(kActivityClass, "buyProduct", productId);
}

void GGBridge::showRewardVideoAds(int rewardId) {
    publishTopLevel();
    callStaticVoidMethodWithInt(kAdsClass, "showRewardVideoAds", rewardId);
}

bool GGBridge::hasRewardVideoAds() {
    return callStaticBoolMethodBoolean(kAdsClass, "hasRewardVideoAds");
}

float GGBridge::getBannerInScreenRate() {
    return callStaticFloatMethodVoid(kAdsClass, "getBannerInScreenRate");
}

void GGBridge::rateApp() {
    callStaticVoidMethod(kStoreClass, "rateApp");
}

void GGBridge::showPopWindow() {
    publishTopLevel();
    callStaticVoidMethod(kStoreClass, "showPopWindow");
}

void GGBridge::sendUMEvent(int level, int kind) {
    publishTopLevel();
    callStaticVoidMethodWithIntAndInt(kActivityClass, "sendLevelLog", level, kind);
}

void GGBridge::sendUmengPayInfo(float price, float gold) {
    callStaticVoidMethodWithFloatFloat(kActivityClass, "sendUmengPayInfo", price, gold);
}

bool GGBridge::buySuccess(std::string_view productId) {
    const int row = GoldPackTable::findRow(productId);
    const GoldPack* pack = GoldPackTable::pack(row);
    if (!pack) {
        reportHostProblem("purchase of unknown product \"" + terminated(productId) +
                          "\" refused: no gold pack has this id");
        return false;
    }
    if (const std::function<void(int)> receiver = purchaseReceiver()) {
        receiver(row);
    } else {
        GameData* data = GameData::getInstance();
        data->setTotalGold(data->getTotalGold() + pack->gold);
        // Paid gold must survive a crash right after the purchase.
        engine::KeyValueStore::getInstance()->flush();
    }
    sendUmengPayInfo(pack->price, static_cast<float>(pack->gold));
    return true;
}

bool GGBridge::videoRewarded(int rewardId) {
    if (rewardId == kRewardMoves) {
        const std::function<void()> receiver = moveRewardReceiver();
        if (!receiver) {
            return false;  // the level is over: the reward has nowhere to go
        }
        receiver();
        return true;
    }
    if (rewardId == kRewardLife) {
        const std::function<void()> receiver = lifeRewardReceiver();
        if (!receiver) {
            return false;  // the lives dialog is gone
        }
        receiver();
        return true;
    }
    reportHostProblem("video reward " + std::to_string(rewardId) +
                      " refused: the game only gives rewards " + std::to_string(kRewardMoves) +
                      " (five moves) and " + std::to_string(kRewardLife) + " (one life)");
    return false;
}

void GGBridge::setMoveRewardReceiver(std::function<void()> receiver) {
    moveRewardReceiver() = std::move(receiver);
}

void GGBridge::setLifeRewardReceiver(std::function<void()> receiver) {
    lifeRewardReceiver() = std::move(receiver);
}

void GGBridge::setPurchaseReceiver(std::function<void(int)> receiver) {
    purchaseReceiver() = std::move(receiver);
}

int GGBridge::topLevelForHost() {
    return publishedTopLevel.load();
}

void GGBridge::publishTopLevel() {
    publishedTopLevel.store(GameData::getInstance()->topLevel);
}
