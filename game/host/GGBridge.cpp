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
#include "game/progress/GrantLedger.h"
#include "game/progress/PackGrant.h"

namespace {

std::function<void()>& moveRewardReceiver() {
    static std::function<void()> receiver;
    return receiver;
}

std::function<void(GrantLedger::Ticket)>& lifeRewardReceiver() {
    static std::function<void(GrantLedger::Ticket)> receiver;
    return receiver;
}

std::function<void(int)>& purchaseReceiver() {
    static std::function<void(int)> receiver;
    return receiver;
}

std::function<void(int)>& purchaseCancelReceiver() {
    static std::function<void(int)> receiver;
    return receiver;
}

// The last top level the main thread published, for the host's threads.
std::atomic<int> publishedTopLevel{1};

// Host methods take C strings; a view from the caller may not end in a terminator.
std::string terminated(std::string_view text) {
    return std::string(text);
}

// The ledger's key of a video's report.
std::string videoReport(int rewardId) {
    return "video " + std::to_string(rewardId);
}

// The life a watched video earned: handed out by the reward dialog of the open lives dialog,
// or at once when there is none (the player closed it while the video played).
void deliverVideoLife() {
    GrantLedger& ledger = GrantLedger::getInstance();
    const GrantLedger::Ticket life = ledger.open("one life for a video", [] {
        GameData::getInstance()->increaseHeart(false);
        engine::KeyValueStore::getInstance()->flush();
    });
    if (const std::function<void(GrantLedger::Ticket)> receiver = lifeRewardReceiver()) {
        receiver(life);
    } else {
        ledger.settle(life);
    }
}

// One video asked for, one reward: the report the host sends when it was watched settles
// this, and a repeated report finds nothing waiting.
void expectVideo(int rewardId) {
    GrantLedger& ledger = GrantLedger::getInstance();
    if (rewardId == GGBridge::kRewardMoves) {
        ledger.expect(videoReport(rewardId), "five moves for a video", [] {
            if (const std::function<void()> receiver = moveRewardReceiver()) {
                receiver();  // the level is over when there is none: nothing to give
            }
        });
    } else if (rewardId == GGBridge::kRewardLife) {
        ledger.expect(videoReport(rewardId), "a life for a video", [] { deliverVideoLife(); });
    }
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
    expectVideo(rewardId);  // first: a host may report before the call returns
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
        receiver(row);  // the open shop grants, with coins and the reward dialog
    } else {
        // No shop to show it: the whole pack at once, extras included.
        GrantLedger::getInstance().settle(grantGoldPack(row));
    }
    sendUmengPayInfo(pack->price, static_cast<float>(pack->gold));
    return true;
}

bool GGBridge::buyCancelled(std::string_view productId) {
    const int row = GoldPackTable::findRow(productId);
    if (!GoldPackTable::pack(row)) {
        reportHostProblem("cancellation of unknown product \"" + terminated(productId) +
                          "\" refused: no gold pack has this id");
        return false;
    }
    if (const std::function<void(int)> receiver = purchaseCancelReceiver()) {
        receiver(row);
    }
    return true;
}

bool GGBridge::videoRewarded(int rewardId) {
    if (rewardId == kRewardMoves || rewardId == kRewardLife) {
        return GrantLedger::getInstance().report(videoReport(rewardId));
    }
    reportHostProblem("video reward " + std::to_string(rewardId) +
                      " refused: the game only gives rewards " + std::to_string(kRewardMoves) +
                      " (five moves) and " + std::to_string(kRewardLife) + " (one life)");
    return false;
}

void GGBridge::setMoveRewardReceiver(std::function<void()> receiver) {
    moveRewardReceiver() = std::move(receiver);
}

void GGBridge::setLifeRewardReceiver(std::function<void(GrantLedger::Ticket)> receiver) {
    lifeRewardReceiver() = std::move(receiver);
}

void GGBridge::setPurchaseReceiver(std::function<void(int)> receiver) {
    purchaseReceiver() = std::move(receiver);
}

void GGBridge::setPurchaseCancelReceiver(std::function<void(int)> receiver) {
    purchaseCancelReceiver() = std::move(receiver);
}

int GGBridge::topLevelForHost() {
    return publishedTopLevel.load();
}

void GGBridge::publishTopLevel() {
    publishedTopLevel.store(GameData::getInstance()->topLevel);
}
