#pragma once

// A level as its designer writes it: the settings as keyword lines, the boards as grids in
// the board notation of game/board/GridNotation.h (docs/level-source.md):
//
//     title First swap
//     difficulty easy
//     moves 15
//     colours r y b g
//     stars 500 1000 1500
//     target r 12
//     board
//       Sr Sr Sr Sr
//       ?  T4? ?  ?
//
// `vellomar-levels build` compiles a folder of such files into the two level files.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/GridNotation.h"

// How hard the designer means the level to be; the balance report checks the bot's win
// rate against the band of this difficulty.
enum class Difficulty { Easy, Medium, Hard };

const char* difficultyName(Difficulty difficulty);

struct LevelSourceTarget {
    std::int32_t id = 0;
    std::int32_t count = 0;
};

struct LevelSourceBoard {
    // The level file's "BoardDirection", written only when the source names one.
    std::optional<std::int32_t> direction;
    gridnotation::ParsedGrid grid;
};

struct LevelSource {
    std::string title;
    Difficulty difficulty = Difficulty::Medium;
    std::int32_t moves = 0;
    // Bit c - 1 allows colour c.
    std::int32_t colourMask = 0;
    std::array<std::int32_t, 6> weights{};
    std::array<std::int32_t, 3> stars{};
    std::vector<LevelSourceTarget> targets;  // at most two
    // 0, or 61: one new candy in ten is a paw.
    std::int32_t candySource = 0;
    std::string sourceRows = "0";
    // The kind the level-type file shows; by default the one the targets give.
    std::optional<std::int32_t> type;
    std::vector<LevelSourceBoard> boards;

    // The level kind the targets give (the last target that names a kind wins).
    std::int32_t kindFromTargets() const;
    // The kind the level dialog shows unless the source says otherwise: the targets' kind,
    // and for a fox level (the treasure it reaches, "building") "Uncover the Treasure".
    std::int32_t defaultType() const;
    std::int32_t shownType() const { return type.value_or(defaultType()); }
};

struct LevelSourceReading {
    LevelSource level;
    // One line per problem, "NAME:LINE: what is wrong"; empty when the source is good.
    std::vector<std::string> problems;
    bool ok() const { return problems.empty(); }
};

// Reads one level source; `name` names it in the messages.
LevelSourceReading readLevelSource(std::string_view text, const std::string& name);

// The source text of a level, as a designer would write it (readLevelSource reads it back
// to the same level).
std::string writeLevelSource(const LevelSource& level);

// The name of a target in a source ("r", "gold", "D2", "92"), and back (nullopt when the
// word names nothing).
std::string targetName(std::int32_t id);
std::optional<std::int32_t> targetId(std::string_view word);
