#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "game/base/BoosterType.h"
#include "game/progress/Lives.h"

namespace engine {
class KeyValueStore;
}

// Everything the player keeps between sessions: the highest unlocked level, each level's
// best score and stars, gold, the stars total, booster stocks, lives, the rate-prompt
// bookkeeping and the opened gift chests. Every other part of the game reads and changes
// progress through here.
//
// Some values are mirrored in the fields below when the object is created and written
// through on change; gold, stars and the per-level records are read from the store every
// time. Values written without a flush become durable at the next flush of any operation.
//
// The store is outside input: a value of the wrong type reads as its default, and a value out
// of its range (negative gold or stock, more than 5 lives, stars above 3, a save time in the
// future) is read as the nearest sensible value, so a damaged file never hands the player
// something absurd and never crashes the game.
class GameData {
public:
    static constexpr int kInitialGold = 25;
    static constexpr int kMaxStars = 3;
    static constexpr int kThreeStarGold = 2;
    static constexpr int kBoosterStartStock = 2;
    static constexpr int kBoosterGrantDefault = 3;
    static constexpr int kRateDaysWhenNeverRated = 7;
    static constexpr std::int64_t kSecondsPerDay = 86400;
    static constexpr float kDefaultBannerHeight = 50.0f;
    static constexpr float kBannerHeightWithAds = 80.0f;
    // Store keys. Per-level keys are these prefixes followed by the level number.
    static constexpr const char* kTopLevelKey = "toplevel";
    static constexpr const char* kTotalGoldKey = "TotalGold";
    static constexpr const char* kTotalStarKey = "TotalStar";
    static constexpr const char* kScoreKeyPrefix = "score";
    static constexpr const char* kStarKeyPrefix = "star";
    static constexpr const char* kGiftKeyPrefix = "gl";
    static constexpr const char* kRateLevelKey = "lastratelevelid";
    static constexpr const char* kRateTimeKey = "time_rate";
    static constexpr const char* kRateOkKey = "rateok";
    static constexpr const char* kHeartEntryTimeKey = "HeartEntryTime";
    static constexpr const char* kHeartCountKey = "HeartCount";
    static constexpr const char* kHeartTimeKey = "HeartTime";
    static constexpr const char* kHeartInfTimeKey = "HeartInfTime";
    // Indexed by BoosterType - 1.
    static constexpr std::array<const char*, 4> kBoosterKeys = {"boosterFly", "boosterHV",
                                                                "boosterRubic", "boosterBomb"};

    static constexpr std::array<int, 17> giftLevels = {8,   21,  41,  61,  101, 151, 201, 251, 301,
                                                       351, 401, 501, 601, 701, 801, 901, 1001};

    // The instance, created on first call: reads the level and booster mirrors and recovers
    // the lives from their snapshot.
    static GameData* getInstance();
    // Deletes the instance (application exit; tests). The next getInstance() reads the store
    // afresh.
    static void destroyInstance();

    ~GameData();
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    void calBannerHight();

    // ----- levels and score
    void onLevelPass(int level, int score, int stars);
    // The score and stars of a pass (each kept only when better than the stored one),
    // without the gold three stars pay: for a result recorded again later in the attempt.
    void recordLevelResult(int level, int score, int stars);
    int getLevelStar(int level);
    int getLevelScore(int level);
    void incTopLevel();
    int getTotalGold();
    void setTotalGold(int gold);
    int getTotalStar();
    void setTotalStar(int stars);

    // ----- boosters
    int getBoosterCount(BoosterType type) const;
    void addBooster(BoosterType type, int n);
    void decreaseBooster(BoosterType type);

    // ----- rate prompt
    int getLastRateAbsDays();
    void setRateAbsDays();
    int getLastRateLevelId();
    void setRateLevelId(int level);
    bool isRateClickOk();
    void clickRateOk();

    // ----- gift chests
    int getNearGiftLevelIndex(int level);
    void openGiftLevel(int giftLevel);

    // ----- lives (GameDataLives.cpp)
    void initHeartLogic();
    void saveHeartLogic();
    void updateHeartTime();
    void increaseHeart(bool restartTimer);
    void breakHeart();
    bool fillHeart();
    // Answers whether the time was granted; the five-hour purchase is refused, changing
    // nothing, when the gold does not cover it.
    bool buyInfiniteHeart(int hours);

    // What the play flow asks of lives.
    bool canStartLevel() const { return livesState().canStartLevel(); }
    // A restart costs a life unless lives are unlimited or none is left.
    void spendLifeOnRestart();
    // Leaving a level unfinished costs a life unless lives are unlimited.
    void spendLifeOnQuit();

    // The level map registers how its header (gold, stars, lives, timer) is refreshed; the
    // life operations call it after a change. Empty: nothing to refresh.
    void setHeaderRefresh(std::function<void()> refresh) { headerRefresh_ = std::move(refresh); }

    // How the play scene's booster bar shows a changed stock: the shop dialogs call these
    // after a purchase. The bar registers them while it lives (empty functions: no bar).
    // They outlive a reset of the store's instance, as the bar does.
    struct BoosterStockScreen {
        std::function<void(BoosterType)> showStock;  // one booster's node shows its stock
        std::function<void()> refresh;               // every node shows its stock again
        std::function<void()> enable;                // the bar takes touches again
    };
    static void setBoosterStockScreen(BoosterStockScreen screen);
    static const BoosterStockScreen& boosterStockScreen();

    LivesState livesState() const;

    // In-memory fields, in this order.
    engine::KeyValueStore* store = nullptr;
    std::int32_t topLevel = 1;
    std::int64_t heartEntryTime = 0;
    std::int32_t heartCount = LivesState::kMaxLives;
    std::int64_t heartTime = 0;
    std::int64_t infiniteHeartTime = 0;
    std::array<std::int32_t, 4> boosterCounts{};
    float bannerHeight = kDefaultBannerHeight;

private:
    GameData();
    void loadMirrors();
    void setLivesState(const LivesState& state);
    void refreshHeader();
    // The level count of the catalogue, or 0 when it has none.
    static int levelCount();
    int readBooster(BoosterType type, int fallback);
    void storeBooster(BoosterType type, int count);

    std::function<void()> headerRefresh_;

    static GameData* _instance;
};
