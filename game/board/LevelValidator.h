#pragma once

#include <rapidjson/document.h>

#include <string_view>

#include "game/board/LevelProblems.h"

// The rules a level file must follow before a Level is built from it. The loader and the
// level checker share them, so whatever the checker passes loads, and whatever the loader
// refuses the checker explains. Each function adds its findings to `problems` and answers
// true when it found none.
namespace levelvalidator {

constexpr int kMaxBoards = 5;
constexpr int kGrid = 9;
constexpr int kMinColors = 3;
constexpr int kLastKind = 4;

// Parses `text`; a syntax error is reported with RapidJSON's reason and byte offset.
bool parse(std::string_view text, rapidjson::Document& document, LevelProblems& problems);

// The catalogue's outer shape: an object whose "levels" member is an array.
bool validateCatalogue(const rapidjson::Value& root, LevelProblems& problems);

// One level object; problems are reported under `levelNumber` (1-based).
bool validateLevel(const rapidjson::Value& level, int levelNumber, LevelProblems& problems);

// The level-type file: an array with one kind 0-4 per level. A negative `levelCount`
// (the level file itself could not be read) skips the length comparison.
bool validateLevelTypes(const rapidjson::Value& types, int levelCount, LevelProblems& problems);

}  // namespace levelvalidator
