#pragma once

#include <ostream>

#include "app/levels/LevelCatalogueFiles.h"

// `check`: prints one line per problem of the catalogue and its level-type file, then a
// summary. Answers the exit status: 0 when clean, 1 when there are problems.
int runLevelCheck(const LevelCatalogueFiles& files, std::ostream& out);
