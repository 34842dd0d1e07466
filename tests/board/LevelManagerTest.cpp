/*
 * Exercises the level catalogue singleton from loading to lookup: the shipped levels, small
 * fixture folders with known damage, and paths resolved through the asset search paths. The
 * fixture destroys the singleton around each test, so the next getInstance() starts from the
 * shipped catalogue, and load() then replaces that with a fixture folder. Two numberings meet
 * here: getLevel() and getLevelType() take an index from 0, while setCurrentLevel() and the
 * messages use level numbers from 1.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <string>

#include "engine/core/FileSystem.h"
#include "game/board/LevelKind.h"
#include "game/board/LevelManager.h"

namespace {

std::string fixture(const std::string& folder, const std::string& file = "levels.json") {
    return std::string(VELLOMAR_TEST_DATA) + "/levels/" + folder + "/" + file;
}

// The catalogue and the file system are both process-wide, so whatever a test changes in them
// would leak into the next one without this cleanup. The search paths are put back because one
// test replaces them.
class LevelManagerTest : public ::testing::Test {
protected:
    void SetUp() override { LevelManager::destroyInstance(); }
    void TearDown() override {
        LevelManager::destroyInstance();
        engine::FileSystem::instance().resetToDefaults();
    }

    // The result of loadFrom() is dropped here, so tests judge the load by the counts and messages
    // they read afterwards.
    LevelManager& load(const std::string& folder) {
        LevelManager& catalogue = *LevelManager::getInstance();
        catalogue.loadFrom(fixture(folder), fixture(folder, "levelsType.json"));
        return catalogue;
    }
};

TEST_F(LevelManagerTest, ShippedCatalogueLoadsEveryLevel) {
    LevelManager& catalogue = *LevelManager::getInstance();
    EXPECT_EQ(catalogue.loadError(), "");
    ASSERT_GE(catalogue.getLevelCount(), 12);
    for (int i = 0; i < catalogue.getLevelCount(); ++i) {
        std::unique_ptr<Level> level = catalogue.getLevel(i);
        ASSERT_TRUE(level) << catalogue.lastError();
        EXPECT_EQ(level->levelNumber, i + 1);
        // The kind the start dialog names must be the task the targets set.
        std::int32_t ids[Level::kMaxTargets] = {};
        // The ids are copied into a plain array because the kind check takes ids and a count. Both
        // the loop and the count passed on are capped at kMaxTargets, the size of the array.
        for (int t = 0; t < level->targetCount && t < Level::kMaxTargets; ++t) {
            ids[t] = level->targets[t].id;
        }
        EXPECT_TRUE(levelKindFitsTargets(catalogue.getLevelType(i), ids,
                                         std::min(level->targetCount, Level::kMaxTargets)))
            << "level " << i + 1 << " has kind " << catalogue.getLevelType(i);
    }
}

TEST_F(LevelManagerTest, GetLevelBuildsAFreshLevelEachTime) {
    LevelManager& catalogue = load("valid");
    ASSERT_EQ(catalogue.getLevelCount(), 3);
    std::unique_ptr<Level> first = catalogue.getLevel(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->kind, 4);
    // Changing the first level must not show in the second, which starts again with 20 moves.
    first->movesLeft = 1;
    std::unique_ptr<Level> second = catalogue.getLevel(1);
    EXPECT_EQ(second->movesLeft, 20);
    EXPECT_EQ(catalogue.getLevelType(2), 3);
}

TEST_F(LevelManagerTest, SetCurrentLevelReplacesOnlyOnSuccess) {
    LevelManager& catalogue = load("valid");
    EXPECT_EQ(catalogue.getCurrentLevel(), nullptr);
    ASSERT_TRUE(catalogue.setCurrentLevel(2));
    Level* current = catalogue.getCurrentLevel();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->levelNumber, 2);
    // Zero moves marks this object, so the restart below can be told from a level that was merely
    // kept.
    current->movesLeft = 0;

    // The catalogue has levels 1 to 3, so 4 and 0 are the nearest numbers outside it. Both fail
    // and leave the current level's pointer as it was.
    EXPECT_FALSE(catalogue.setCurrentLevel(4));
    EXPECT_EQ(catalogue.lastError(),
              "levels.json: level 4 does not exist (the catalogue has 3 levels)");
    EXPECT_FALSE(catalogue.setCurrentLevel(0));
    EXPECT_EQ(catalogue.getCurrentLevel(), current);

    ASSERT_TRUE(catalogue.setCurrentLevel(2));  // a restart builds the level anew
    EXPECT_EQ(catalogue.getCurrentLevel()->movesLeft, 20);
}

// One bad level does not spoil its neighbours: the count stays 3 and level 1 still builds. The
// text of lastError() is replaced by each failure, so level 3 shows its own two reasons, joined by
// a newline, and nothing of level 2.
TEST_F(LevelManagerTest, InvalidLevelsFailWithTheirReason) {
    LevelManager& catalogue = load("broken");
    EXPECT_EQ(catalogue.getLevelCount(), 3);
    EXPECT_TRUE(catalogue.getLevel(0));
    EXPECT_FALSE(catalogue.getLevel(1));
    EXPECT_EQ(catalogue.lastError(),
              "levels.json: level 2: \"prob_color\" must be an array of 6 integers");
    EXPECT_FALSE(catalogue.setCurrentLevel(3));
    EXPECT_EQ(catalogue.lastError(),
              "levels.json: level 3: \"board[0].Height\" must be an integer from 1 to 9\n"
              "levels.json: level 3: \"scores\" must be an array of 3 integers");
    EXPECT_EQ(catalogue.getCurrentLevel(), nullptr);
}

TEST_F(LevelManagerTest, LevelTypesOutsideTheKindsAreRefused) {
    LevelManager& catalogue = load("bad_types");
    EXPECT_EQ(catalogue.getLevelType(0), 0);
    EXPECT_EQ(catalogue.getLevelType(1), -1);
    EXPECT_EQ(catalogue.lastError(), "levelsType.json: level 2: has no level kind from 0 to 4");
    // An index past the end of the type list gives -1 as well.
    EXPECT_EQ(catalogue.getLevelType(5), -1);
}

// A failed load drops the levels held before, so three become none. The two files are judged
// separately: types stay readable beside broken levels, and when both files are missing
// loadError() names both.
TEST_F(LevelManagerTest, BrokenOrMissingFilesLeaveAnEmptyCatalogue) {
    LevelManager& catalogue = load("valid");
    ASSERT_EQ(catalogue.getLevelCount(), 3);
    EXPECT_FALSE(catalogue.loadFrom(fixture("not_json"), fixture("not_json", "levelsType.json")));
    EXPECT_EQ(catalogue.getLevelCount(), 0);
    EXPECT_EQ(catalogue.loadError(),
              "levels.json: not valid JSON: Missing a name for object member. (at offset 39)");
    EXPECT_FALSE(catalogue.getLevel(0));
    EXPECT_EQ(catalogue.getLevelType(0), 0);  // the type file itself was fine

    EXPECT_FALSE(catalogue.loadFrom(fixture("nowhere"), fixture("nowhere", "levelsType.json")));
    EXPECT_NE(catalogue.loadError().find("levels.json: cannot read \"" + fixture("nowhere")),
              std::string::npos)
        << catalogue.loadError();
    EXPECT_NE(catalogue.loadError().find("levelsType.json: cannot read"), std::string::npos);
    EXPECT_EQ(catalogue.getLevelType(0), -1);
}

TEST_F(LevelManagerTest, LogicalPathsGoThroughTheAssetSearchPaths) {
    // The search paths must be set before getInstance(), because the first access already loads
    // the shipped catalogue through them.
    engine::FileSystem::instance().setSearchPaths({std::string(VELLOMAR_TEST_DATA) + "/levels"});
    LevelManager& catalogue = *LevelManager::getInstance();
    EXPECT_EQ(catalogue.getLevelCount(), 0);  // no level/ folder there
    EXPECT_TRUE(catalogue.loadFrom("valid/levels.json", "valid/levelsType.json"));
    EXPECT_EQ(catalogue.getLevelCount(), 3);
    // A logical path may not climb out of the search paths.
    EXPECT_FALSE(catalogue.loadFrom("../levels/valid/levels.json", "valid/levelsType.json"));
}

TEST_F(LevelManagerTest, DestroyInstanceClearsTheSingleton) {
    LevelManager* first = LevelManager::getInstance();
    first->loadFrom(fixture("valid"), fixture("valid", "levelsType.json"));
    ASSERT_TRUE(first->setCurrentLevel(1));
    LevelManager::destroyInstance();
    LevelManager* second = LevelManager::getInstance();
    EXPECT_EQ(second->getCurrentLevel(), nullptr);
    EXPECT_GE(second->getLevelCount(), 12);  // the shipped catalogue again
}

}  // namespace
