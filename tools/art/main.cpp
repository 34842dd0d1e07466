// vellomar-art: draws the game's sprite sheets, standalone images and board background.
//
//   vellomar-art --out DIR [--font FILE.ttf] [--check NAMES.txt]   write everything under DIR
//   vellomar-art --list                                          print every frame and image name
//   vellomar-art --check NAMES.txt                               only verify the names
//   vellomar-art --contact FILE.png [--sheet NAME]               a review picture of the frames
//
// --check reads one logical name per line (blank lines and '#' comments skipped) and fails
// when any of them is neither a frame of some sheet nor a standalone image.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/art/ContactSheet.h"
#include "tools/art/FrameTable.h"
#include "tools/art/Paint.h"
#include "tools/art/SheetWriter.h"

namespace {

struct Options {
    std::string outDir;
    std::string font;
    std::string checkFile;
    std::string contactFile;
    std::string contactSheet;
    bool list = false;
};

void usage() {
    std::fprintf(stderr,
                 "usage: vellomar-art --out DIR [--font FILE.ttf] [--check NAMES.txt]\n"
                 "       vellomar-art --list\n"
                 "       vellomar-art --check NAMES.txt\n"
                 "       vellomar-art --contact FILE.png [--sheet NAME] [--font FILE.ttf]\n");
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == "--list") {
            o.list = true;
        } else if (a == "--out" && hasValue) {
            o.outDir = argv[++i];
        } else if (a == "--font" && hasValue) {
            o.font = argv[++i];
        } else if (a == "--contact" && hasValue) {
            o.contactFile = argv[++i];
        } else if (a == "--sheet" && hasValue) {
            o.contactSheet = argv[++i];
        } else if (a == "--check" && hasValue) {
            o.checkFile = argv[++i];
        } else {
            std::fprintf(stderr, "vellomar-art: unknown or incomplete argument '%s'\n", argv[i]);
            return false;
        }
    }
    return o.list || !o.outDir.empty() || !o.checkFile.empty() || !o.contactFile.empty();
}

std::set<std::string> producedNames(const art::FrameTable& table) {
    std::set<std::string> names;
    for (const auto& f : table.frames()) {
        names.insert(f.name);
    }
    for (const auto& img : table.images()) {
        names.insert(img.path);
    }
    for (const auto& atlas : table.atlases()) {
        names.insert(atlas.path + ".atlas");
    }
    return names;
}

// Answers false (after naming them) when some referenced names are not produced.
bool checkNames(const art::FrameTable& table, const std::string& file) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "vellomar-art: cannot read name list %s\n", file.c_str());
        return false;
    }
    const std::set<std::string> produced = producedNames(table);
    int missing = 0;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (produced.count(line) == 0) {
            std::fprintf(stderr, "vellomar-art: no frame or image named %s\n", line.c_str());
            ++missing;
        }
    }
    return missing == 0;
}

// Fails on two frames of one name or a frame naming a sheet the game does not load.
bool checkTable(const art::FrameTable& table) {
    const auto& sheets = art::FrameTable::sheetNames();
    std::set<std::string> seen;
    bool ok = true;
    for (const auto& f : table.frames()) {
        if (!seen.insert(f.name).second) {
            std::fprintf(stderr, "vellomar-art: frame %s is drawn twice\n", f.name.c_str());
            ok = false;
        }
        if (std::find(sheets.begin(), sheets.end(), f.sheet) == sheets.end()) {
            std::fprintf(stderr, "vellomar-art: frame %s names unknown sheet %s\n", f.name.c_str(),
                         f.sheet.c_str());
            ok = false;
        }
    }
    return ok;
}

void writeAll(const art::FrameTable& table, const std::string& outDir) {
    std::map<std::string, std::vector<const art::FrameRecipe*>> bySheet;
    for (const auto& f : table.frames()) {
        bySheet[f.sheet].push_back(&f);
    }
    for (const auto& sheet : art::FrameTable::sheetNames()) {
        art::writeSheet(outDir, sheet, bySheet[sheet]);
    }
    for (const auto& img : table.images()) {
        art::writeImage(outDir, img);
    }
    for (const auto& atlas : table.atlases()) {
        art::writeAtlas(outDir, atlas);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        usage();
        return 2;
    }
    if (!o.font.empty()) {
        art::setGameFont(o.font);
    }
    try {
        const art::FrameTable table = art::buildArtTable();
        if (!checkTable(table)) {
            return 1;
        }
        if (o.list) {
            for (const auto& name : producedNames(table)) {
                std::printf("%s\n", name.c_str());
            }
        }
        if (!o.checkFile.empty() && !checkNames(table, o.checkFile)) {
            return 1;
        }
        if (!o.outDir.empty()) {
            writeAll(table, o.outDir);
        }
        if (!o.contactFile.empty()) {
            art::writeContactSheet(table, o.contactSheet, o.contactFile);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vellomar-art: %s\n", e.what());
        return 1;
    }
    return 0;
}
