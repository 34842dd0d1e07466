#pragma once

#include <string>
#include <vector>

#include "app/levels/LevelSource.h"

// The two level files of a catalogue, in the one layout the build always writes (so a
// rebuild of unchanged sources gives the same bytes): "level/levels.json" and
// "level/levelsType.json" (docs/level-format.md).
std::string levelsJson(const std::vector<LevelSource>& levels);
std::string levelTypesJson(const std::vector<LevelSource>& levels);
