#pragma once

#include <string>
#include <vector>

#include "app/levels/LevelSource.h"

// Every level source of a folder ("*.level"), in the order of their file names: the first
// file is level 1. Level 7 of the catalogue is the seventh file, whatever it is called, so
// the names carry the number ("007-first-bomb.level") to keep the order plain to see.
struct LevelSourceFolder {
    std::vector<LevelSource> levels;
    std::vector<std::string> files;  // the file name of each level
    // One line per problem, naming the file (and line); empty when every source is good.
    std::vector<std::string> problems;

    bool ok() const { return problems.empty(); }
};

LevelSourceFolder readLevelSourceFolder(const std::string& folder);
