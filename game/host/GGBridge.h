#pragma once

#include <functional>
#include <string_view>

#include "game/progress/GrantLedger.h"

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

    // Starts the purchase of a gold pack. The outcome arrives through the host's confirmation
    // (buySuccess) or its cancellation (buyCancelled), possibly never.
    static void buyProduct(const char* productId);
    // Plays a rewarded video; the host reports an earned reward with the same id. A second
    // call before the first video's reward came changes nothing owed: one reward in all.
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

    // The host confirmed a purchase. The pack with exactly this product id is granted whole,
    // once per confirmation: through the open coin shop's receiver (gold, coin flight, the reward
    // dialog for its extras) or, with the shop closed, gold and extras at once; then the purchase
    // is reported to analytics. An id of no pack is refused with a message and changes nothing.
    // Answers whether a pack was granted. Main thread.
    static bool buySuccess(std::string_view productId);

    // The host reports that the purchase of `productId` ended unpaid. Nothing is granted; the
    // open coin shop's cancellation receiver frees its buy buttons. An id of no pack is refused
    // with a message. Answers whether it named a pack. Main thread.
    static bool buyCancelled(std::string_view productId);

    // The host reports an earned video reward. Each video asked for (showRewardVideoAds) is
    // rewarded once: a report repeated, or for no video asked, is dropped. kRewardMoves goes to
    // the receiver the play scene registered (dropped when the level is over), kRewardLife is
    // one life, shown by the open lives dialog's reward dialog or given at once without one.
    // Any other id is refused with a message. Answers whether a reward was due. Main thread.
    static bool videoRewarded(int rewardId);

    // The play scene registers how it takes the five-move reward while it exists, and clears
    // it (empty function) when it goes.
    static void setMoveRewardReceiver(std::function<void()> receiver);
    // The lives dialog registers, while it is open, how it shows the life a video earned: a
    // reward dialog that hands out `life` (a grant open in the ledger). With none the life is
    // given at once.
    static void setLifeRewardReceiver(std::function<void(GrantLedger::Ticket life)> receiver);
    // The coin shop registers how it grants a confirmed purchase (the pack's row in the
    // gold-pack table) while it is open; with none, buySuccess grants the whole pack at once.
    static void setPurchaseReceiver(std::function<void(int)> receiver);
    // The coin shop registers, while it is open, what it does when the purchase of a row ends
    // unpaid.
    static void setPurchaseCancelReceiver(std::function<void(int)> receiver);

    // The highest unlocked level, for the host. Safe from any thread: the host's thread reads
    // the value the main thread last published (at init and at every bridge call).
    static int topLevelForHost();
    static void publishTopLevel();
};
