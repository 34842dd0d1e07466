// vellomar-levels: checks a level catalogue and shows its levels as text.
//
//   vellomar-levels check [--strict] [FILE]
//                                   validate FILE (default: the shipped catalogue) and the
//                                   levelsType.json beside it; exit 1 on any problem, and
//                                   with --strict also on any warning
//   vellomar-levels show N [FILE]   print level N with its boards
//   vellomar-levels build SRC OUT   compile the level sources of SRC into OUT
//   vellomar-levels import FILE OUT write a level source for every level of FILE
//
// A wrong command line prints the usage and exits 2.

#include <charconv>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "app/levels/LevelBuild.h"
#include "app/levels/LevelCheck.h"
#include "app/levels/LevelShow.h"
#include "app/levels/LevelSourceImport.h"
#include "game/board/LevelManager.h"

namespace {

constexpr int kUsageError = 2;

int usage(std::string_view problem) {
    if (!problem.empty()) {
        std::cerr << "vellomar-levels: " << problem << '\n';
    }
    std::cerr << "usage: vellomar-levels check [--strict] [FILE]\n"
                 "       vellomar-levels show N [FILE]\n"
                 "       vellomar-levels build SRC_DIR OUT_DIR\n"
                 "       vellomar-levels import FILE OUT_DIR\n"
                 "FILE is a levels.json; its levelsType.json is read from the same folder.\n"
                 "Without FILE the shipped catalogue (level/levels.json) is used.\n"
                 "build compiles the level sources (*.level) of SRC_DIR into\n"
                 "OUT_DIR/levels.json and OUT_DIR/levelsType.json and checks them;\n"
                 "import writes the levels of FILE as sources into OUT_DIR.\n";
    return kUsageError;
}

std::optional<int> parseLevelNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1) {
        return std::nullopt;
    }
    return value;
}

LevelCatalogueFiles filesFor(int argc, char** argv, int fileIndex) {
    return argc > fileIndex ? LevelCatalogueFiles::fromArgument(argv[fileIndex])
                            : LevelCatalogueFiles::shipped();
}

int run(int argc, char** argv) {
    if (argc < 2) {
        return usage("no command given");
    }
    const std::string_view command = argv[1];
    if (command == "check") {
        const bool strict = argc > 2 && std::string_view(argv[2]) == "--strict";
        const int fileIndex = strict ? 3 : 2;
        if (argc > fileIndex + 1) {
            return usage("check takes --strict and at most one FILE");
        }
        return runLevelCheck(filesFor(argc, argv, fileIndex), std::cout, strict);
    }
    if (command == "show") {
        if (argc < 3 || argc > 4) {
            return usage("show takes a level number and at most one FILE");
        }
        const std::optional<int> number = parseLevelNumber(argv[2]);
        if (!number) {
            return usage("the level number must be a whole number of 1 or more");
        }
        return runLevelShow(filesFor(argc, argv, 3), *number, std::cout);
    }
    if (command == "build") {
        if (argc != 4) {
            return usage("build takes a source folder and an output folder");
        }
        return runLevelBuild(argv[2], argv[3], std::cout);
    }
    if (command == "import") {
        if (argc != 4) {
            return usage("import takes a levels.json and an output folder");
        }
        return runLevelImport(argv[2], argv[3], std::cout);
    }
    if (command == "--help" || command == "-h" || command == "help") {
        usage("");
        return 0;
    }
    return usage("unknown command \"" + std::string(command) + "\"");
}

}  // namespace

int main(int argc, char** argv) {
    const int status = run(argc, argv);
    LevelManager::destroyInstance();
    return status;
}
