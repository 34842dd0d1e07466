#pragma once

#include <functional>
#include <string_view>

// Every call the game makes to the host application (billing, rewarded videos, the store
// page, analytics, the host's pop-up window), one static operation each, and the work the
// host's answers do in the game. All of it runs on the main thread; the host's own thread
// reaches the game only through NativeCallbacks.h, which posts here.
//
// A host without a method makes that call do nothing and answer its default (false, 75.0,
// nothing bought), so every screen works without a host.
class GGBridge {
public:
    static constexpr const char* kActivityClass = "org/tessel/cpp/AppActivity";
    static constexpr const char* kAdsClass = "org/tessel/cpp/AdsController";
    static constexpr const char* kStoreClass = "org/tessel/cpp/CPController";

    // Reward ids of rewarded videos: five extra moves in a level, one life in the lives
    // dialog.
    static constexpr int kRewardMoves = 2;
    static constexpr int kRewardLife = 8;

    // Kinds of the level analytics event.
    static constexpr int kLevelStarted = 0;
    static constexpr int kLevelWon = 1;
    static constexpr int kLevelLost = 2;

    GGBridge() = delete;

    // Once at start-up; the host's answer (whether it bills in the app) is not acted on. A
    // game running without a host application (the desktop) gets the desktop host here.
    static void init();

    // Starts the purchase of a gold pack. The outcome arrives only through the host's
    // confirmation (buySuccess), possibly never.
    static void buyProduct(const char* productId);
    // Plays a rewarded video; the host reports an earned reward with the same id.
    static void showRewardVideoAds(int rewardId);
    // Whether a rewarded video can be shown now: video buttons are shown only then.
    static bool hasRewardVideoAds();
    // The fraction of the screen height the host reserves at the bottom; 75.0 without a host.
    static float getBannerInScreenRate();
    // Opens the store page where the game can be rated.
    static void rateApp();
    // Shows the host's own pop-up window; nothing comes back.
    static void showPopWindow();
    // Level analytics: kind kLevelStarted, kLevelWon or kLevelLost.
    static void sendUMEvent(int level, int kind);
    // Purchase analytics: the pack's price and gold.
    static void sendUmengPayInfo(float price, float gold);

    // The host confirmed a purchase. The pack with exactly this product id is granted: through
    // the open coin shop's receiver (gold, coin flight, extras) or, with the shop closed, the gold
    // alone; then the purchase is reported to analytics. An id of no pack is refused with a message
    // and changes nothing. Answers whether a pack was granted. Main thread.
    static bool buySuccess(std::string_view productId);

    // The host reports an earned video reward. kRewardMoves goes to the receiver the play
    // scene registered, kRewardLife to the one the open lives dialog registered; a reward for a
    // screen that is gone is dropped, any other id is refused with a message. Answers whether it
    // was delivered. Main thread.
    static bool videoRewarded(int rewardId);

    // The play scene registers how it takes the five-move reward while it exists, and clears
    // it (empty function) when it goes.
    static void setMoveRewardReceiver(std::function<void()> receiver);
    // The lives dialog registers how it takes the one-life reward while it is open.
    static void setLifeRewardReceiver(std::function<void()> receiver);
    // The coin shop registers how it grants a confirmed purchase (the pack's row in the
    // gold-pack table) while it is open; with none, buySuccess grants the gold alone.
    static void setPurchaseReceiver(std::function<void(int)> receiver);

    // The highest unlocked level, for the host. Safe from any thread: the host's thread reads
    // the value the main thread last published (at init and at every bridge call).
    static int topLevelForHost();
    static void publishTopLevel();
};
