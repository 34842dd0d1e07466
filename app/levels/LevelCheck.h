#pragma once

#include <ostream>

#include "app/levels/LevelCatalogueFiles.h"

// `check`: prints one line per problem of the catalogue and its level-type file, one per
// warning (a design that loads but cannot be played or won), then a summary. Answers the
// exit status: 1 when there are problems, or warnings and `strict`; 0 otherwise.
int runLevelCheck(const LevelCatalogueFiles& files, std::ostream& out, bool strict = false);
