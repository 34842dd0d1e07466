// The life operations of GameData: the snapshot in the store, its recovery against the wall
// clock, and the changes the game makes to lives. The rules themselves are in Lives.cpp.
#include <algorithm>

#include "engine/core/KeyValueStore.h"
#include "game/progress/GameData.h"
#include "game/progress/WallClock.h"

namespace {

int storedSeconds(std::int64_t seconds) {
    return static_cast<int>(std::clamp<std::int64_t>(seconds, 0, LivesState::kMaxStoredSeconds));
}

}  // namespace

LivesState GameData::livesState() const {
    LivesState s;
    s.count = heartCount;
    s.heartTime = heartTime;
    s.infiniteTime = infiniteHeartTime;
    return s;
}

void GameData::setLivesState(const LivesState& state) {
    heartCount = state.count;
    heartTime = state.heartTime;
    infiniteHeartTime = state.infiniteTime;
}

void GameData::refreshHeader() {
    if (headerRefresh_) {
        headerRefresh_();
    }
}

// Always from the stored snapshot, so running it twice without a save in between gives what
// one run at the later moment gives. A save time that cannot be read is taken as "now":
// nothing is regained for the unknown time away, but nothing the player had (lives, bought
// unlimited time) is thrown away either.
void GameData::initHeartLogic() {
    const std::int64_t now = WallClock::now();
    heartEntryTime = parseEntryTime(store->getString(kHeartEntryTimeKey)).value_or(now);
    LivesState snapshot;
    snapshot.count = store->getInt(kHeartCountKey, LivesState::kMaxLives);
    snapshot.heartTime = store->getInt(kHeartTimeKey, 0);
    snapshot.infiniteTime = store->getInt(kHeartInfTimeKey, 0);
    setLivesState(snapshot.recovered(now - heartEntryTime));
}

void GameData::saveHeartLogic() {
    heartEntryTime = WallClock::now();
    store->setString(kHeartEntryTimeKey, formatEntryTime(heartEntryTime));
    store->setInt(kHeartCountKey, heartCount);
    store->setInt(kHeartTimeKey, storedSeconds(heartTime));
    store->setInt(kHeartInfTimeKey, storedSeconds(infiniteHeartTime));
    store->flush();
}

void GameData::updateHeartTime() {
    LivesState s = livesState();
    const bool lifeDue = s.tick();
    setLivesState(s);
    refreshHeader();
    if (lifeDue) {
        increaseHeart(true);
    }
}

void GameData::increaseHeart(bool restartTimer) {
    LivesState s = livesState();
    s.gainLife(restartTimer);
    setLivesState(s);
    refreshHeader();
    saveHeartLogic();
}

void GameData::breakHeart() {
    LivesState s = livesState();
    s.loseLife();
    setLivesState(s);
    saveHeartLogic();
}

bool GameData::fillHeart() {
    // An absent balance counts as no gold for this check.
    if (store->getInt(kTotalGoldKey, 0) < LivesState::kRefillCost) {
        return false;
    }
    LivesState s = livesState();
    s.refill();
    setLivesState(s);
    refreshHeader();
    setTotalGold(getTotalGold() - LivesState::kRefillCost);
    saveHeartLogic();
    return true;
}

bool GameData::buyInfiniteHeart(int hours) {
    const bool bought = hours == LivesState::kUnlimitedPurchaseHours;
    if (bought && getTotalGold() < LivesState::kUnlimitedPurchaseCost) {
        return false;  // never let the balance go below zero
    }
    LivesState s = livesState();
    if (!s.addUnlimitedHours(hours)) {
        return false;
    }
    setLivesState(s);
    if (bought) {
        setTotalGold(getTotalGold() - LivesState::kUnlimitedPurchaseCost);
    }
    refreshHeader();
    saveHeartLogic();
    return true;
}

void GameData::spendLifeOnRestart() {
    if (infiniteHeartTime < 1 && heartCount > 0) {
        breakHeart();
    }
}

void GameData::spendLifeOnQuit() {
    if (infiniteHeartTime < 1) {
        breakHeart();
    }
}
