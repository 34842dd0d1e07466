#pragma once

#include <iosfwd>
#include <string>

// `vellomar-levels build SRC_DIR OUT_DIR`: compiles the level sources of SRC_DIR into
// OUT_DIR/levels.json and OUT_DIR/levelsType.json, then checks what it wrote. Nothing is
// written when a source has a problem; the files are replaced whole, never half written.
// Answers the exit code: 0 built and clean, 1 a problem.
int runLevelBuild(const std::string& sourceFolder, const std::string& outFolder, std::ostream& out);
