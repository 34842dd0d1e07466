/*
 * Keeps the player's progress in the key-value store behind one instance made on first use. The
 * top level and booster stocks are also mirrored in memory, while gold, stars and scores are read
 * from the store on each call. Level results and stock changes are flushed at once; the other
 * setters here leave their writes to a later flush.
 */
#include "game/progress/GameData.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine/core/KeyValueStore.h"
#include "game/board/LevelManager.h"
#include "game/progress/WallClock.h"

GameData* GameData::_instance = nullptr;

namespace {

std::string levelKey(const char* prefix, int level) {
    return prefix + std::to_string(level);
}

// Gold and stocks only ever grow by small grants; saturating keeps a damaged or extreme
// value from wrapping round to a negative one.
int saturatingAdd(int a, int b) {
    // Widening one operand first makes the sum exact: 2147483647 + 1 is held as 2147483648 and
    // then clamped back to 2147483647.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

// "time_rate" holds the little-endian signed 64-bit time; anything but 8 bytes, or a time
// before the epoch, is not a time the game wrote.
bool decodeRateTime(const std::vector<std::uint8_t>& bytes, std::int64_t& out) {
    if (bytes.size() != 8) {
        return false;
    }
    // Built unsigned so a shift into the top bit is well defined. Bytes 1, 2 and six zeros give 1
    // + 2 * 256 = 513; a set top bit turns negative in the cast and is refused.
    std::uint64_t raw = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        raw |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    }
    out = static_cast<std::int64_t>(raw);
    return out >= 0;
}

std::vector<std::uint8_t> encodeRateTime(std::int64_t seconds) {
    std::vector<std::uint8_t> bytes(8);
    const auto raw = static_cast<std::uint64_t>(seconds);
    for (std::size_t i = 0; i < 8; ++i) {
        bytes[i] = static_cast<std::uint8_t>(raw >> (8 * i));
    }
    return bytes;
}

}  // namespace

GameData* GameData::getInstance() {
    if (!_instance) {
        // _instance is set only after the constructor returns, so nothing the constructor calls
        // may call getInstance(), or it would recurse.
        _instance = new GameData();
    }
    return _instance;
}

// Pointers taken from getInstance() earlier dangle after this; the next call builds a new object
// from the store.
void GameData::destroyInstance() {
    delete _instance;
    _instance = nullptr;
}

GameData::GameData() : store(engine::KeyValueStore::getInstance()) {
    loadMirrors();
    bannerHeight = kDefaultBannerHeight;
    initHeartLogic();
}

GameData::~GameData() {
    if (_instance == this) {
        _instance = nullptr;
    }
}

void GameData::loadMirrors() {
    topLevel = std::max(store->getInt(kTopLevelKey, 1), 1);
    // The cap applies to the mirror only and the stored value is not rewritten: a stored 40 with
    // 30 levels gives 30. With no catalogue loaded the value stays uncapped.
    if (const int count = levelCount(); count > 0) {
        topLevel = std::min(topLevel, count);
    }
    // The Bomb stock is only ever granted; it is read where it is granted.
    for (BoosterType type : {BoosterType::Fly, BoosterType::HV, BoosterType::Rubic}) {
        // A stocked type uses the slot one below its enum value, here and in kBoosterKeys, so the
        // enum's order and both arrays must stay in step.
        boosterCounts[static_cast<std::size_t>(type) - 1] = readBooster(type, kBoosterStartStock);
    }
}

int GameData::levelCount() {
    return LevelManager::getInstance()->getLevelCount();
}

void GameData::calBannerHight() {
    bannerHeight = kBannerHeightWithAds;
}

// ----- levels and score

void GameData::onLevelPass(int level, int score, int stars) {
    if (level < 1) {
        return;
    }
    recordLevelResult(level, score, stars);
    if (stars == kMaxStars) {
        setTotalGold(saturatingAdd(getTotalGold(), kThreeStarGold));
    }
    // recordLevelResult flushed before the gold was added, so this second flush is what saves the
    // gold.
    store->flush();
}

// Score and stars are each kept at their best on their own: a replay with a lower score but more
// stars keeps the old score and raises the stars.
void GameData::recordLevelResult(int level, int score, int stars) {
    if (level < 1) {
        return;
    }
    const std::string scoreKey = levelKey(kScoreKeyPrefix, level);
    if (store->getInt(scoreKey, 0) < score) {
        store->setInt(scoreKey, score);
    }
    const int clamped = std::clamp(stars, 0, kMaxStars);
    if (getLevelStar(level) < clamped) {
        store->setInt(levelKey(kStarKeyPrefix, level), clamped);
    }
    store->flush();
}

int GameData::getLevelStar(int level) {
    return std::clamp(store->getInt(levelKey(kStarKeyPrefix, level), 0), 0, kMaxStars);
}

int GameData::getLevelScore(int level) {
    return std::max(store->getInt(levelKey(kScoreKeyPrefix, level), 0), 0);
}

void GameData::incTopLevel() {
    const int count = levelCount();
    if (count < 1) {
        return;  // no catalogue: no level to unlock
    }
    // On the last level this changes nothing: with 30 levels, 30 stays 30.
    topLevel = std::min(topLevel + 1, count);
    store->setInt(kTopLevelKey, topLevel);
}

int GameData::getTotalGold() {
    return std::max(store->getInt(kTotalGoldKey, kInitialGold), 0);
}

void GameData::setTotalGold(int gold) {
    store->setInt(kTotalGoldKey, std::max(gold, 0));
}

int GameData::getTotalStar() {
    return std::max(store->getInt(kTotalStarKey, 0), 0);
}

void GameData::setTotalStar(int stars) {
    store->setInt(kTotalStarKey, std::max(stars, 0));
}

// ----- boosters

int GameData::getBoosterCount(BoosterType type) const {
    if (!isStockedBooster(type)) {
        return 0;
    }
    return boosterCounts[static_cast<std::size_t>(type) - 1];
}

int GameData::readBooster(BoosterType type, int fallback) {
    return std::max(store->getInt(kBoosterKeys[static_cast<std::size_t>(type) - 1], fallback), 0);
}

// The one place that changes a stock after loading; it writes mirror and store together so
// getBoosterCount agrees with what is saved.
void GameData::storeBooster(BoosterType type, int count) {
    const auto index = static_cast<std::size_t>(type) - 1;
    boosterCounts[index] = count;
    store->setInt(kBoosterKeys[index], count);
    store->flush();
}

void GameData::addBooster(BoosterType type, int n) {
    if (!isStockedBooster(type)) {
        return;
    }
    // Starts from the stored stock, not the mirror; the fallback counts only when the key is
    // absent. The outer max stops a negative n from taking the stock below zero.
    storeBooster(type, std::max(saturatingAdd(readBooster(type, kBoosterGrantDefault), n), 0));
}

void GameData::decreaseBooster(BoosterType type) {
    if (!isStockedBooster(type)) {
        return;
    }
    storeBooster(type, std::max(readBooster(type, kBoosterStartStock) - 1, 0));
}

// ----- rate prompt

int GameData::getLastRateAbsDays() {
    std::int64_t rated = 0;
    if (!decodeRateTime(store->getBytes(kRateTimeKey), rated)) {
        return kRateDaysWhenNeverRated;
    }
    // A time in the future (the clock was set back since) counts as rated today.
    const std::int64_t elapsed = std::max<std::int64_t>(WallClock::now() - rated, 0);
    // Division drops the part day, so 36 hours count as 1 day. The cap comes before the narrowing
    // cast, which could otherwise change the value.
    return static_cast<int>(std::min<std::int64_t>(elapsed / kSecondsPerDay, INT_MAX));
}

void GameData::setRateAbsDays() {
    store->setBytes(kRateTimeKey, encodeRateTime(WallClock::now()));
}

int GameData::getLastRateLevelId() {
    return store->getInt(kRateLevelKey, 0);
}

void GameData::setRateLevelId(int level) {
    store->setInt(kRateLevelKey, level);
}

bool GameData::isRateClickOk() {
    return store->getBool(kRateOkKey, false);
}

void GameData::clickRateOk() {
    store->setBool(kRateOkKey, true);
}

// ----- gift chests

int GameData::getNearGiftLevelIndex(int level) {
    // Returns the first match in list order, so giftLevels must ascend for it to be the nearest.
    // With chests at 10 and 20 and 10 opened, level 5 gives 20. A chest at the level itself
    // counts, and 0 means none is left.
    for (int gift : giftLevels) {
        if (gift >= level && !store->getBool(levelKey(kGiftKeyPrefix, gift), false)) {
            return gift;
        }
    }
    return 0;
}

void GameData::openGiftLevel(int giftLevel) {
    store->setBool(levelKey(kGiftKeyPrefix, giftLevel), true);
}

namespace {

// Lives outside the GameData instance, so the callbacks survive destroyInstance().
GameData::BoosterStockScreen& stockScreen() {
    static GameData::BoosterStockScreen screen;
    return screen;
}

}  // namespace

// Replaces all callbacks at once. They are held until the next call, so a screen that goes away
// must be replaced here before anything its callbacks capture is destroyed.
void GameData::setBoosterStockScreen(BoosterStockScreen screen) {
    stockScreen() = std::move(screen);
}

const GameData::BoosterStockScreen& GameData::boosterStockScreen() {
    return stockScreen();
}
