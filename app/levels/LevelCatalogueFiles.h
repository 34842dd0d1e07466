#pragma once

#include <string>

// Where the program reads a catalogue from: the shipped one by logical asset path, or a
// file named on the command line together with the levelsType.json beside it.
struct LevelCatalogueFiles {
    std::string levels;
    std::string types;

    static LevelCatalogueFiles shipped();
    static LevelCatalogueFiles fromArgument(const std::string& levelsFile);
};
