/*
 * Feeds thousands of damaged copies of a valid catalogue to the loader and checks the answers it
 * gives afterwards. Each round mutates the level text, and every tenth round the type text as
 * well, loads both into the one singleton and walks its levels and types. The fixed seeds make a
 * failing round repeatable.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/core/FileSystem.h"
#include "game/base/Math.h"
#include "game/board/LevelManager.h"

namespace {

// Every answer of the loader for a damaged file must be clean: a level that is built is
// usable, and a level that is not says why. AddressSanitizer and UBSan watch the reads.
void expectCleanAnswers(LevelManager& catalogue) {
    for (int i = 0; i < catalogue.getLevelCount(); ++i) {
        std::unique_ptr<Level> level = catalogue.getLevel(i);
        if (!level) {
            ASSERT_FALSE(catalogue.lastError().empty());
            continue;
        }
        ASSERT_GE(level->boardCount, 1);
        ASSERT_LE(level->boardCount, 5);
        for (int b = 0; b < level->boardCount; ++b) {
            ASSERT_GE(level->height[b], 1);
            ASSERT_LE(level->width[b], 9);
        }
        // The neighbours are colours 1 and 2. A built level must still have a colour to give, so
        // the answer 0 for "none" fails here.
        const int color = level->generateNewColor(1, 2, 0);
        ASSERT_GE(color, 1);
        ASSERT_LE(color, 6);
    }
    // The bound runs one past the last level, so an index without a level is asked for too.
    for (int i = 0; i <= catalogue.getLevelCount(); ++i) {
        const int type = catalogue.getLevelType(i);
        if (type < 0) {
            ASSERT_FALSE(catalogue.lastError().empty());
        } else {
            ASSERT_LE(type, 4);
        }
    }
}

// About one call in three truncates the text. The others overwrite one to four bytes, half of them
// from a set of characters that matter to a JSON parser.
std::string mutate(const std::string& text, std::mt19937& rng) {
    static const std::string kInteresting = "0123456789-+.eE\"[]{},: \\\n\x01\xff";
    std::string copy = text;
    if (rng() % 3 == 0) {
        // The + 1 lets the full length be drawn and keeps the modulus above zero for empty text.
        copy.resize(rng() % (copy.size() + 1));  // truncated
        return copy;
    }
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits && !copy.empty(); ++e) {
        const std::size_t at = rng() % copy.size();
        copy[at] =
            rng() % 2 ? kInteresting[rng() % kInteresting.size()] : static_cast<char>(rng() % 256);
    }
    return copy;
}

TEST(LevelFileRobustnessTest, TruncatedAndMutatedFilesAnswerCleanly) {
    const std::string dir = std::string(VELLOMAR_TEST_DATA) + "/levels/valid/";
    const std::string levels = *engine::FileSystem::readTextAbsolute(dir + "levels.json");
    const std::string types = *engine::FileSystem::readTextAbsolute(dir + "levelsType.json");
    LevelManager::destroyInstance();
    LevelManager& catalogue = *LevelManager::getInstance();
    Math::seed(1);
    std::mt19937 rng(20240611);
    int built = 0;
    for (int round = 0; round < 3000; ++round) {
        catalogue.loadFromText(mutate(levels, rng), round % 10 == 0 ? mutate(types, rng) : types);
        expectCleanAnswers(catalogue);
        // An ASSERT inside the helper leaves just the helper, so the loop has to stop itself and
        // name the round.
        if (HasFatalFailure()) {
            FAIL() << "round " << round;
        }
        built += catalogue.getLevelCount() > 0 && catalogue.getLevel(0) ? 1 : 0;
    }
    // Single-byte damage mostly hits grid digits, so many copies still load.
    EXPECT_GT(built, 100);
    LevelManager::destroyInstance();
}

}  // namespace
