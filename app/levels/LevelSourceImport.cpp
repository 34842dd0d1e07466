/*
 * Turns a JSON level catalogue back into level source files. The catalogue is loaded through the
 * LevelManager singleton, each level object is copied field by field into a LevelSource, with
 * importBoard doing the grids, and writeLevelSource makes the text that goes to disk. The level
 * type comes from the manager, not from the level object, so both catalogue files have to load
 * before the first level is converted.
 */
#include "app/levels/LevelSourceImport.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "app/levels/LevelCatalogueFiles.h"
#include "game/board/JsonRead.h"
#include "game/board/Level.h"
#include "game/board/LevelManager.h"

namespace {

using jsonread::element;
using jsonread::intMember;
using jsonread::intOr;
using jsonread::member;

LevelSourceBoard importBoard(const rapidjson::Value& board) {
    LevelSourceBoard out;
    // Tested for presence first, because a direction that is left unset and one set to 0 are
    // different things in a source.
    if (member(board, "BoardDirection")) {
        out.direction = intMember(board, "BoardDirection");
    }
    const std::int32_t rows = intMember(board, "Height");
    const std::int32_t cols = intMember(board, "Width");
    const rapidjson::Value* cells = member(board, "cells");
    const rapidjson::Value* candies = member(board, "candies");
    for (std::int32_t r = 0; r < rows; ++r) {
        out.grid.cells.emplace_back();
        for (std::int32_t c = 0; c < cols; ++c) {
            const auto at = [&](const rapidjson::Value* grid) {
                return intOr(element(element(grid, static_cast<rapidjson::SizeType>(r)),
                                     static_cast<rapidjson::SizeType>(c)));
            };
            // Pairs the two grids cell by cell, the value from "cells" first and the one from
            // "candies" second. Both are indexed row first.
            out.grid.cells.back().push_back({at(cells), at(candies)});
        }
    }
    return out;
}

}  // namespace

LevelSource importLevel(const rapidjson::Value& level, int type, Difficulty difficulty) {
    LevelSource out;
    out.difficulty = difficulty;
    out.moves = intMember(level, "movecount");
    out.colourMask = intMember(level, "color");
    for (rapidjson::SizeType c = 0; c < out.weights.size(); ++c) {
        out.weights[c] = intOr(element(member(level, "prob_color"), c));
    }
    for (rapidjson::SizeType s = 0; s < out.stars.size(); ++s) {
        out.stars[s] = intOr(element(member(level, "scores"), s));
    }
    for (rapidjson::SizeType t = 0; t < 2; ++t) {
        const rapidjson::Value* target = element(member(level, "targets"), t);
        const LevelSourceTarget read{target ? intMember(*target, "target") : 0,
                                     target ? intMember(*target, "count") : 0};
        // A slot with both numbers 0 counts as unused and is dropped, so a target in the second
        // slot moves up: {0, 0} and {1, 12} give the single target {1, 12}. A slot with only one
        // of them 0 is kept.
        if (read.id != 0 || read.count != 0) {
            out.targets.push_back(read);
        }
    }
    out.candySource = intMember(level, "mLevelCandySource");
    const rapidjson::Value* rows = member(level, "sourceRows");
    out.sourceRows = rows && rows->IsString() ? rows->GetString() : "0";
    // Set for every imported level, so shownType() answers the catalogue's type even where the
    // targets would give another.
    out.type = type;
    const rapidjson::Value* boards = member(level, "board");
    for (rapidjson::SizeType b = 0; b < jsonread::arraySize(boards); ++b) {
        out.boards.push_back(importBoard((*boards)[b]));
    }
    return out;
}

int runLevelImport(const std::string& levelsFile, const std::string& outFolder, std::ostream& out) {
    const LevelCatalogueFiles files = LevelCatalogueFiles::fromArgument(levelsFile);
    LevelManager& catalogue = *LevelManager::getInstance();
    if (!catalogue.loadFrom(files.levels, files.types) || !catalogue.typesParsed()) {
        out << catalogue.loadError() << '\n';
        return 1;
    }
    std::error_code ec;
    // The error code is not looked at here: if the folder cannot be made, opening the first file
    // in it fails and is reported below.
    std::filesystem::create_directories(outFolder, ec);
    const rapidjson::Value& levels = catalogue.levelsDocument()["levels"];
    for (rapidjson::SizeType i = 0; i < levels.Size(); ++i) {
        const LevelSource source =
            importLevel(levels[i], catalogue.getLevelType(static_cast<int>(i)), Difficulty::Medium);
        char name[32];
        // The index counts from 0 and the names from 1, so index 6 becomes "007.level". The zero
        // padding keeps name order equal to level order up to 999, which matters because
        // readLevelSourceFolder numbers levels by sorted name.
        std::snprintf(name, sizeof name, "%03u.level", i + 1);
        std::ofstream file(std::filesystem::path(outFolder) / name, std::ios::binary);
        file << writeLevelSource(source);
        // Also catches a file that did not open, since writing to such a stream leaves it failed.
        // Sources written before the failure stay in the folder.
        if (!file) {
            out << outFolder << "/" << name << ": cannot be written\n";
            return 1;
        }
    }
    out << "wrote " << levels.Size() << " level sources into " << outFolder << '\n';
    return 0;
}
