#pragma once

#include <ostream>

#include "app/levels/LevelCatalogueFiles.h"

// `show N`: prints level N's moves, colours, targets, star scores and each board as a grid
// of decoded cells and pieces. Answers 0, or 1 when the level cannot be built.
int runLevelShow(const LevelCatalogueFiles& files, int levelNumber, std::ostream& out);
