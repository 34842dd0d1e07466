/*
 * Names a failed game's replay after its mode, level or fixture, board and seed, and writes it
 * into a directory made on demand. The same game therefore gets the same path each time.
 */
#include "app/soak/FailedGameFile.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace vellomar::app {

std::string failedGamePath(const Recording& recording, const std::string& directory) {
    std::string name = recording.mode + "-";
    if (recording.fixture.empty()) {
        name += "level-" + std::to_string(recording.level);
    } else {
        // A fixture's name as a file name: its letters and digits, dashes between words.
        for (const char c : recording.fixture) {
            // isalnum is undefined for negative values, which a plain char may hold.
            const bool word = std::isalnum(static_cast<unsigned char>(c)) != 0;
            // A run of other characters becomes one dash: "Ice & Snow" gives "Ice-Snow".
            if (word || (!name.empty() && name.back() != '-')) {
                name += word ? c : '-';
            }
        }
    }
    name += "-board-" + std::to_string(recording.boardIndex) + "-seed-" +
            std::to_string(recording.seed) + ".replay";
    return (std::filesystem::path(directory) / name).string();
}

std::string saveFailedGame(const Recording& recording, const std::string& directory,
                           bool* written) {
    *written = false;
    // An empty directory means no replay is wanted, so there is nothing to report.
    if (directory.empty()) {
        return {};
    }
    std::error_code failed;
    // A directory that already exists is not an error.
    std::filesystem::create_directories(directory, failed);
    if (failed) {
        return " (no replay: " + directory + ": cannot be created: " + failed.message() + ")";
    }
    const std::string path = failedGamePath(recording, directory);
    std::string error;
    if (!writeRecording(recording, path, &error)) {
        return " (no replay: " + error + ")";
    }
    *written = true;
    return " (replay: " + path + ")";
}

}  // namespace vellomar::app
