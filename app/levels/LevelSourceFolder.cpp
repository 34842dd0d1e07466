/*
 * Collects the ".level" files lying directly in one folder, sorts them and runs each through
 * readLevelSource, gathering the problems of all files in one list instead of stopping at the
 * first bad source.
 */
#include "app/levels/LevelSourceFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

LevelSourceFolder readLevelSourceFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    LevelSourceFolder result;
    std::error_code ec;
    std::vector<fs::path> paths;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".level") {
            paths.push_back(entry.path());
        }
    }
    if (ec) {
        result.problems.push_back(folder + ": cannot read the folder: " + ec.message());
        return result;
    }
    if (paths.empty()) {
        result.problems.push_back(folder + ": holds no level source (*.level)");
        return result;
    }
    // Directory iteration has no set order, and a level's number is its place after this sort.
    // Names compare as text: "010.level" follows "009.level", but "10.level" would come before
    // "9.level".
    std::sort(paths.begin(), paths.end());
    for (const fs::path& path : paths) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const std::string name = path.filename().string();
        if (!in) {
            result.problems.push_back(name + ": cannot be read");
            continue;
        }
        LevelSourceReading reading = readLevelSource(text.str(), name);
        result.problems.insert(result.problems.end(), reading.problems.begin(),
                               reading.problems.end());
        // Pushed even when the source has problems, so levels and files stay matched index for
        // index.
        result.levels.push_back(std::move(reading.level));
        result.files.push_back(name);
    }
    return result;
}
