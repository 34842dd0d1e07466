/*
 * Loads a level catalogue, gathers what is wrong or doubtful about it, and prints a report with an
 * exit status. runLevelCheck drives the rest: it fills two separate lists of text, problems and
 * warnings, from the loader, the validator and the design review, and sums up the levels it can
 * build in a Totals. The findings are printed only after both lists are complete, because the
 * summary line needs their final sizes. Loading has to come first, since the later steps read the
 * catalogue through the same LevelManager.
 */
#include "app/levels/LevelCheck.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/levels/LevelMechanics.h"
#include "app/levels/LevelUsage.h"
#include "game/board/Level.h"
#include "game/board/LevelDesign.h"
#include "game/board/LevelKind.h"
#include "game/board/LevelManager.h"
#include "game/board/LevelProblems.h"
#include "game/board/LevelValidator.h"

LevelCatalogueFiles LevelCatalogueFiles::shipped() {
    return {LevelManager::kLevelsPath, LevelManager::kLevelTypesPath};
}

// The type file is not an argument of its own: it is expected beside the level file under a fixed
// name. With "/w/a/levels.json" the pair is that path and "/w/a/levelsType.json". If the absolute
// path cannot be worked out, the path is used as it was given.
LevelCatalogueFiles LevelCatalogueFiles::fromArgument(const std::string& levelsFile) {
    std::error_code ec;
    std::filesystem::path path = std::filesystem::absolute(levelsFile, ec);
    if (ec) {
        path = levelsFile;
    }
    return {path.string(), (path.parent_path() / "levelsType.json").string()};
}

namespace {

// levels counts each catalogue entry, also one that fails to build, while the other members grow
// only from levels that were built.
struct Totals {
    int levels = 0;
    int boards = 0;
    int targets = 0;
    std::map<int, int> kinds;
    LevelUsage usage;
};

// Splits a message text into one list entry per line, so that the later problem count is a count
// of lines. Empty text adds nothing, and a final newline adds no empty entry: "a\nb\n" gives "a"
// and "b".
void printLines(const std::string& text, std::vector<std::string>& problems) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        problems.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Only a count of exactly 1 stays singular, so 0 gives "0 boards". The plural just adds "s", so
// the noun must be one that allows this.
std::string counted(int count, const char* noun) {
    std::ostringstream text;
    text << count << ' ' << noun << (count == 1 ? "" : "s");
    return text.str();
}

// Sizes are rows by columns and targets are id by count. A level 3 of kind 1 with one board of 9
// rows and 7 columns, 20 moves and 12 pieces of target 5 begins "level 3: kind 1, 1 board (9x7),
// 20 moves, targets 5x12".
std::string levelLine(const Level& level) {
    std::ostringstream line;
    line << "level " << level.levelNumber << ": kind " << level.kind << ", "
         << counted(level.boardCount, "board") << " (";
    for (int b = 0; b < level.boardCount; ++b) {
        line << (b ? ", " : "") << level.height[b] << 'x' << level.width[b];
    }
    line << "), " << level.moveCount << " moves, targets";
    for (int k = 0; k < level.targetCount; ++k) {
        line << ' ' << level.targets[k].id << 'x' << level.targets[k].count;
    }
    if (level.targetCount == 0) {
        line << " none";
    }
    line << "; uses:";
    const std::vector<std::string> mechanics = levelMechanics(level);
    for (std::size_t i = 0; i < mechanics.size(); ++i) {
        line << (i ? ", " : " ") << mechanics[i];
    }
    if (mechanics.empty()) {
        line << " plain board";
    }
    return line.str();
}

void printSummary(const LevelManager& catalogue, const Totals& totals,
                  const std::vector<std::string>& levelLines, std::size_t problemCount,
                  std::size_t warningCount, std::ostream& out) {
    for (const std::string& line : levelLines) {
        out << line << '\n';
    }
    out << catalogue.levelsName() << ": " << counted(totals.levels, "level") << ", "
        << counted(totals.boards, "board") << ", " << counted(totals.targets, "target") << '\n';
    out << "kinds:";
    // Walks the range of kinds and not the map, so a kind that no level has is still listed, with
    // 0.
    for (int kind = 0; kind <= levelvalidator::kLastKind; ++kind) {
        auto it = totals.kinds.find(kind);
        out << (kind ? ", " : " ") << (it == totals.kinds.end() ? 0 : it->second) << " \""
            << levelKindLabel(kind) << "\"";
    }
    out << '\n';
    totals.usage.print(out);
    out << (problemCount == 0 ? std::string("no problems")
                              : counted(static_cast<int>(problemCount), "problem"));
    if (warningCount > 0) {
        out << ", " << counted(static_cast<int>(warningCount), "warning");
    }
    out << '\n';
}

// Looks at the catalogue as a whole, which the loop over single levels cannot do. It needs the
// parsed document, so it adds nothing when the level file did not parse.
void reviewCatalogue(const LevelManager& catalogue, std::vector<std::string>& warnings) {
    if (!catalogue.levelsParsed()) {
        return;
    }
    LevelProblems problems(catalogue.levelsName());
    if (catalogue.getLevelCount() == 0) {
        problems.note("warning: the catalogue holds no levels");
    }
    leveldesign::reviewDuplicateKeys(catalogue.levelsDocument(), problems);
    warnings.insert(warnings.end(), problems.messages().begin(), problems.messages().end());
}

// A kind the level's targets contradict (level 26, a fox level, once read "Match the
// Fish"): the start dialog would tell the player the wrong task. The level plays all the
// same, so it is a warning.
void noteKindMismatch(const std::string& typesName, std::int32_t kind, const Level& level,
                      std::vector<std::string>& warnings) {
    // The targets are copied to a plain array of ids for levelKindFitsTargets. Both the loop and
    // the count below are capped at kMaxTargets, so the array cannot be overrun.
    std::int32_t ids[Level::kMaxTargets] = {};
    std::string listed;
    for (int i = 0; i < level.targetCount && i < Level::kMaxTargets; ++i) {
        ids[i] = level.targets[i].id;
        listed += (i ? ", " : "") + std::to_string(ids[i]);
    }
    const int count = std::min(level.targetCount, Level::kMaxTargets);
    if (levelKindFitsTargets(kind, ids, count)) {
        return;
    }
    // Tries each kind on the same targets to offer the ones that would fit. If 1 and 3 fit, the
    // text ends in "; kind 1 or 3 does"; if none fits, that ending is left out.
    std::string fits;
    for (std::int32_t k = 0; k <= levelvalidator::kLastKind; ++k) {
        if (levelKindFitsTargets(k, ids, count)) {
            fits += (fits.empty() ? "" : " or ") + std::to_string(k);
        }
    }
    warnings.push_back(typesName + ": level " + std::to_string(level.levelNumber) +
                       ": warning: kind " + std::to_string(kind) + " (\"" +
                       std::string(levelKindLabel(kind)) + "\") does not fit its targets (" +
                       listed + ")" + (fits.empty() ? "" : "; kind " + fits + " does"));
}

}  // namespace

int runLevelCheck(const LevelCatalogueFiles& files, std::ostream& out, bool strict) {
    LevelManager& catalogue = *LevelManager::getInstance();
    catalogue.loadFrom(files.levels, files.types);

    std::vector<std::string> problems;
    // Load errors go in first, so they head the report. The validator runs only on a document that
    // parsed.
    printLines(catalogue.loadError(), problems);
    if (catalogue.levelsParsed()) {
        LevelProblems shape(catalogue.levelsName());
        levelvalidator::validateCatalogue(catalogue.levelsDocument(), shape);
        problems.insert(problems.end(), shape.messages().begin(), shape.messages().end());
    }

    Totals totals;
    std::vector<std::string> levelLines;
    std::vector<std::string> warnings;
    reviewCatalogue(catalogue, warnings);
    for (int i = 0; i < catalogue.getLevelCount(); ++i) {
        std::unique_ptr<Level> level = catalogue.getLevel(i);
        ++totals.levels;
        // A level that cannot be built has its error text taken at once, before the next getLevel
        // call, and the remaining levels are still checked.
        if (!level) {
            printLines(catalogue.lastError(), problems);
            continue;
        }
        // A kind that is missing or out of range is a problem reported already.
        const std::int32_t kind = catalogue.typesParsed() ? catalogue.getLevelType(i) : -1;
        if (kind >= 0) {
            noteKindMismatch(catalogue.typesName(), kind, *level, warnings);
        }
        totals.boards += level->boardCount;
        totals.targets += level->targetCount;
        ++totals.kinds[level->kind];
        totals.usage.add(*level);
        levelLines.push_back(levelLine(*level));
        // Errors and advice use separate collectors because they end in different lists: errors
        // fail the check, advice does so only when strict is set.
        LevelProblems design(catalogue.levelsName());
        leveldesign::reviewErrors(*level, design);
        problems.insert(problems.end(), design.messages().begin(), design.messages().end());
        LevelProblems advice(catalogue.levelsName());
        leveldesign::reviewWarnings(*level, advice);
        warnings.insert(warnings.end(), advice.messages().begin(), advice.messages().end());
    }

    if (catalogue.typesParsed()) {
        LevelProblems types(catalogue.typesName());
        // The number of types is compared with the number of levels only if the levels parsed;
        // otherwise -1 is passed in place of a count.
        const int expected = catalogue.levelsParsed() ? catalogue.getLevelCount() : -1;
        levelvalidator::validateLevelTypes(catalogue.typesDocument(), expected, types);
        problems.insert(problems.end(), types.messages().begin(), types.messages().end());
    }

    for (const std::string& problem : problems) {
        out << problem << '\n';
    }
    for (const std::string& warning : warnings) {
        out << warning << '\n';
    }
    printSummary(catalogue, totals, levelLines, problems.size(), warnings.size(), out);
    // Two warnings and no problem give 0, or 1 with strict; a single problem gives 1 either way.
    return problems.empty() && (warnings.empty() || !strict) ? 0 : 1;
}
