#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/KeyValueStore.h"
#include "game/board/LevelManager.h"
#include "game/progress/GameData.h"
#include "game/progress/WallClock.h"
#include "support/TestStore.h"

namespace progress_test {

// A store of its own in a fresh folder (test cases run as parallel processes), a level
// catalogue of kLevels levels, and a wall clock the test sets and moves by hand. GameData is
// created on demand by data(), after the test has laid out what the store holds.
class ProgressTest : public ::testing::Test {
protected:
    static constexpr int kLevels = 30;
    static constexpr std::int64_t kStart = 1'800'000'000;  // an ordinary time in 2027

    void SetUp() override {
        storeDir_ = testsupport::useFreshStoreDirectory("progress");
        now_ = kStart;
        WallClock::setSource([this] { return now_; });
        loadCatalogue(kLevels);
    }

    void TearDown() override {
        GameData::destroyInstance();
        WallClock::setSource({});
        LevelManager::destroyInstance();
        store().setDirectory({});
        std::filesystem::remove_all(storeDir_);
    }

    static engine::KeyValueStore& store() { return *engine::KeyValueStore::getInstance(); }

    static void loadCatalogue(int levels) {
        std::string text = "{\"levels\":[";
        for (int i = 0; i < levels; ++i) {
            text += i ? ",{}" : "{}";
        }
        text += "]}";
        LevelManager::getInstance()->loadFromText(text, "[]");
    }

    GameData& data() { return *GameData::getInstance(); }

    // What a new process would find: GameData and the store's memory copy are dropped, so
    // only what was flushed to the file survives.
    GameData& restart() {
        GameData::destroyInstance();
        store().reload();
        return data();
    }

    void advanceClock(std::int64_t seconds) { now_ += seconds; }

    // Lays out (and flushes) a lives snapshot saved at time `at`.
    void storeLives(int count, int heartTime, int infiniteTime, std::int64_t at) {
        store().setString("HeartEntryTime", std::to_string(at));
        store().setInt("HeartCount", count);
        store().setInt("HeartTime", heartTime);
        store().setInt("HeartInfTime", infiniteTime);
        store().flush();
    }

    std::filesystem::path storeDir_;
    std::int64_t now_ = kStart;
};

}  // namespace progress_test
