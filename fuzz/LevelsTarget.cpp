/*
 * Splits the input into catalogue text and types text, loads both into the shared LevelManager,
 * and runs the validators and design reviews over what parsed. Their findings are collected and
 * dropped: only the promises passed to require can stop the run.
 */
#include <algorithm>

#include "fuzz/Text.h"
#include "game/board/Level.h"
#include "game/board/LevelDesign.h"
#include "game/board/LevelManager.h"
#include "game/board/LevelValidator.h"

namespace fuzz {

namespace {

// More levels only repeat the same work.
constexpr int kMaxLevels = 64;

void checkLevel(LevelManager& catalogue, int index) {
    std::unique_ptr<Level> level = catalogue.getLevel(index);
    if (!level) {
        require(!catalogue.lastError().empty(), "a refused level says why");
        return;
    }
    require(level->boardCount >= 1 && level->boardCount <= 5, "a built level has 1-5 boards");
    const int colour = level->generateNewColor(0, 0, 0);
    require(colour >= 1 && colour <= 6, "a built level draws colours 1-6");
    LevelProblems errors;
    LevelProblems warnings;
    leveldesign::reviewErrors(*level, errors);
    leveldesign::reviewWarnings(*level, warnings);
}

}  // namespace

void levels(Input input) {
    const std::string all = text(input);
    const std::size_t zero = all.find('\0');
    const std::string levelsText = all.substr(0, zero);
    // Without a zero byte the position is npos, so substr above takes the whole text and the types
    // fall back to a one-element array.
    const std::string typesText = zero == std::string::npos ? "[0]" : all.substr(zero + 1);

    LevelManager& catalogue = *LevelManager::getInstance();
    catalogue.loadFromText(levelsText, typesText);
    if (catalogue.levelsParsed()) {
        LevelProblems shape;
        levelvalidator::validateCatalogue(catalogue.levelsDocument(), shape);
        leveldesign::reviewDuplicateKeys(catalogue.levelsDocument(), shape);
    } else {
        require(!catalogue.loadError().empty(), "an unreadable catalogue says why");
    }
    // The cap also bounds the type checks below, not just the building of levels.
    const int count = std::min(catalogue.getLevelCount(), kMaxLevels);
    for (int i = 0; i < count; ++i) {
        checkLevel(catalogue, i);
    }
    if (catalogue.typesParsed()) {
        LevelProblems types;
        levelvalidator::validateLevelTypes(catalogue.typesDocument(), count, types);
    }
    // Goes one step beyond each end of the count: for 2 levels it asks for -1, 0, 1 and 2, and the
    // answer must stay in range for all four.
    for (int i = -1; i <= count; ++i) {
        const int type = catalogue.getLevelType(i);
        require(type >= -1 && type <= 4, "a level type is a kind or -1");
    }
    if (count > 0) {
        catalogue.setCurrentLevel(1);
    }
}

}  // namespace fuzz
