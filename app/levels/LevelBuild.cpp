/*
 * Reads a folder of level sources, writes the two catalogue files from them and runs the level
 * checker on the result. The steps depend on their order: any source problem ends the run before
 * the output folder is touched, and the check needs both files in place because it reads them back
 * from disk. Problems and the summary go to the caller's stream, and the exit code comes from the
 * first step that fails or from the checker.
 */
#include "app/levels/LevelBuild.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "app/levels/LevelCatalogueFiles.h"
#include "app/levels/LevelCatalogueJson.h"
#include "app/levels/LevelCheck.h"
#include "app/levels/LevelSourceFolder.h"

namespace {

// Written beside the target and renamed over it, so a reader sees the old file or the new.
bool writeWhole(const std::filesystem::path& path, const std::string& text, std::ostream& out) {
    std::filesystem::path temporary = path;
    // Appends to the whole name, giving levels.json.new in the same folder, so the rename need not
    // cross file systems.
    temporary += ".new";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << text;
        // Pushes buffered bytes out now, so a failed write shows in the stream's state before the
        // test below.
        file.flush();
        if (!file) {
            out << path.string() << ": cannot be written\n";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        out << path.string() << ": cannot be replaced: " << ec.message() << '\n';
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

// The checker's lines about the built files: its problems and its summary, not the line
// of every level.
int checkBuilt(const std::filesystem::path& levels, std::ostream& out) {
    std::ostringstream report;
    const int status = runLevelCheck(LevelCatalogueFiles::fromArgument(levels.string()), report);
    std::istringstream lines(report.str());
    std::string line;
    while (std::getline(lines, line)) {
        // rfind from position 0 matches only at the start, so a line with "level " further in is
        // kept.
        if (line.rfind("level ", 0) != 0) {
            out << line << '\n';
        }
    }
    return status;
}

}  // namespace

int runLevelBuild(const std::string& sourceFolder, const std::string& outFolder,
                  std::ostream& out) {
    const LevelSourceFolder sources = readLevelSourceFolder(sourceFolder);
    if (!sources.ok()) {
        for (const std::string& problem : sources.problems) {
            out << problem << '\n';
        }
        out << "nothing written: " << sources.problems.size() << " problem"
            << (sources.problems.size() == 1 ? "" : "s") << " in the sources\n";
        return 1;
    }
    std::error_code ec;
    // The error code is not looked at here: without the folder, writeWhole cannot open its file
    // and reports that.
    std::filesystem::create_directories(outFolder, ec);
    const std::filesystem::path levels = std::filesystem::path(outFolder) / "levels.json";
    const std::filesystem::path types = std::filesystem::path(outFolder) / "levelsType.json";
    if (!writeWhole(levels, levelsJson(sources.levels), out) ||
        !writeWhole(types, levelTypesJson(sources.levels), out)) {
        return 1;
    }
    out << "built " << sources.levels.size() << " levels from " << sourceFolder << " into "
        << outFolder << '\n';
    return checkBuilt(levels, out);
}
