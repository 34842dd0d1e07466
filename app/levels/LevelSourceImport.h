#pragma once

#include <iosfwd>
#include <string>

#include <rapidjson/document.h>

#include "app/levels/LevelSource.h"

// A level object of a levels.json as a level source (what the designer would have
// written): for bringing a catalogue that exists only as JSON under the sources. The
// level must have passed the checker; the planned difficulty is not in the JSON and is
// given by the caller.
LevelSource importLevel(const rapidjson::Value& level, int type, Difficulty difficulty);

// `vellomar-levels import FILE OUT_DIR`: writes one source per level of FILE (and the
// levelsType.json beside it) into OUT_DIR as NNN.level, every level planned "medium".
// Answers the exit code.
int runLevelImport(const std::string& levelsFile, const std::string& outFolder, std::ostream& out);
