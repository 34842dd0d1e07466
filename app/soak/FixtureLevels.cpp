/*
 * Builds a few small levels as JSON text and turns one into a Level when asked. makeLevels writes
 * each board as rows of "cell:piece" tokens, boardJson spreads them over two number tables, and
 * levelJson wraps the boards in settings that every fixture shares. The list is made once, on
 * first use. A caller looks an entry up by name and passes its json to fixtureLevel, which parses
 * it anew on each call.
 */
#include "app/soak/FixtureLevels.h"

#include <rapidjson/document.h>

#include <sstream>

#include "game/board/Level.h"
#include "game/board/LevelProblems.h"

namespace {

constexpr int kGrid = 9;

// One board from rows of "cellCode:pieceCode" tokens (docs/level-format.md): 3 is a
// source, 10 a portal entry and 100 its exit, 12000 a belt cell moving right; piece 0 is
// a random colour, 150 no piece.
std::string boardJson(const std::vector<std::vector<std::string>>& rows) {
    // Both tables start at zero, so cells outside a smaller board read 0. The rows index the
    // arrays directly and must therefore fit in kGrid by kGrid.
    int cells[kGrid][kGrid] = {};
    int pieces[kGrid][kGrid] = {};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const std::string& token = rows[r][c];
            // "12000:111" splits at index 5 into cell 12000 and piece 111. Both halves must be
            // numbers, as std::stoi throws otherwise.
            const std::size_t colon = token.find(':');
            cells[r][c] = std::stoi(token.substr(0, colon));
            pieces[r][c] = std::stoi(token.substr(colon + 1));
        }
    }
    // Writes all nine rows and columns whatever the board's size. Taking the array by reference
    // keeps its dimensions in the type.
    const auto table = [](const int(&values)[kGrid][kGrid]) {
        std::ostringstream out;
        out << '[';
        for (int r = 0; r < kGrid; ++r) {
            // The comma goes before every row but the first, because JSON allows none after the
            // last.
            out << (r ? ",[" : "[");
            for (int c = 0; c < kGrid; ++c) {
                out << (c ? "," : "") << values[r][c];
            }
            out << ']';
        }
        out << ']';
        return out.str();
    };
    std::ostringstream out;
    // Height and Width tell how much of the 9 x 9 tables is board. The width comes from the first
    // row, so there must be one and the others should match it.
    out << R"({"Height": )" << rows.size() << R"(, "Width": )" << rows[0].size()
        << R"(, "BoardDirection": 1, "cells": )" << table(cells) << R"(, "candies": )"
        << table(pieces) << '}';
    return out.str();
}

std::string levelJson(const std::vector<std::vector<std::vector<std::string>>>& boards, int moves) {
    std::ostringstream out;
    out << R"({"movecount": )" << moves
        << R"(, "color": 31, "prob_color": [1,1,1,1,1,1], "scores": [1000,2000,3000], )"
        << R"("mLevelCandySource": 0, "sourceRows": "0", )"
        << R"("targets": [{"target": 1, "count": 40},{"target": 0, "count": 0}], "board": [)";
    for (std::size_t i = 0; i < boards.size(); ++i) {
        out << (i ? "," : "") << boardJson(boards[i]);
    }
    out << "]}";
    return out.str();
}

std::vector<std::string> sourceRow(int width) {
    return std::vector<std::string>(std::size_t(width), "3:0");
}

std::vector<std::string> plainRow(int width) {
    return std::vector<std::string>(std::size_t(width), "0:0");
}

// The names serve as keys: a recording stores one and the replay looks it up, so renaming a level
// orphans its recordings. An entry with more than one board must also give the count, as the last
// does with 2, since the field defaults to 1.
std::vector<FixtureLevel> makeLevels() {
    std::vector<FixtureLevel> levels;
    // Portals and specials: pieces fall from the entry in column 1 out of the exit in
    // column 5; flies and colour bombs wait to be swapped or struck.
    levels.push_back({"fixture portals, flies and colour bombs",
                      levelJson({{sourceRow(7),
                                  {"0:0", "0:51", "0:0", "0:0", "0:91", "0:0", "0:0"},
                                  plainRow(7),
                                  {"0:0", "10:0", "0:0", "0:53", "0:0", "100:150", "0:0"},
                                  {"0:0", "0:0", "0:91", "0:0", "0:0", "0:0", "0:55"},
                                  plainRow(7),
                                  {"0:0", "0:0", "0:0", "0:0", "0:54", "0:0", "0:0"}}},
                                20)});
    // A belt carrying a rotating bomb (2 x 2) that cannot travel with it.
    levels.push_back(
        {"fixture conveyor with a 2 x 2 piece",
         levelJson({{sourceRow(6),
                     plainRow(6),
                     {"12000:111", "12000:0", "12000:0", "12000:0", "12000:52", "12000:0"},
                     {"0:0", "0:150", "0:0", "0:0", "0:0", "0:0"},
                     plainRow(6),
                     plainRow(6)}},
                   20)});
    // Cannons charged by the candies of their colour, with a fly and a colour bomb near.
    levels.push_back(
        {"fixture cannons", levelJson({{sourceRow(7),
                                        {"0:71", "0:0", "0:0", "0:0", "0:0", "0:0", "0:72"},
                                        plainRow(7),
                                        {"0:0", "0:0", "0:56", "0:0", "0:91", "0:0", "0:0"},
                                        plainRow(7),
                                        {"0:73", "0:0", "0:0", "0:0", "0:0", "0:0", "0:74"},
                                        plainRow(7)}},
                                      20)});
    // Two boards played one after the other.
    levels.push_back({"fixture two boards",
                      levelJson({{sourceRow(6), plainRow(6), plainRow(6), plainRow(6), plainRow(6)},
                                 {sourceRow(6),
                                  plainRow(6),
                                  plainRow(6),
                                  {"0:0", "0:0", "0:91", "0:51", "0:0", "0:0"},
                                  plainRow(6)}},
                                15),
                      2});
    return levels;
}

}  // namespace

const std::vector<FixtureLevel>& fixtureLevels() {
    // Never changed after it is built, so the pointers findFixtureLevel gives out stay valid while
    // the program runs.
    static const std::vector<FixtureLevel> levels = makeLevels();
    return levels;
}

const FixtureLevel* findFixtureLevel(const std::string& name) {
    for (const FixtureLevel& level : fixtureLevels()) {
        if (level.name == name) {
            return &level;
        }
    }
    return nullptr;
}

std::unique_ptr<Level> fixtureLevel(const std::string& json) {
    rapidjson::Document document;
    document.Parse(json.c_str());
    LevelProblems problems;
    // The problems stay in this function; a caller that gets null learns only that the level did
    // not load.
    return document.HasParseError() ? nullptr : Level::create(1, document, &problems);
}
