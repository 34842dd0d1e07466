/*
 * Finds and reads asset files by logical path, a relative path with forward slashes that is tried
 * against a list of search directories in order. Lookups go through a cache that also remembers
 * misses, and each change of the search paths made here empties it. The read functions resolve the
 * path first and then load the whole file; the absolute variants skip both the search and the path
 * rules.
 */
#include "engine/core/FileSystem.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

template <typename Container>
std::optional<Container> readWhole(const std::string& path) {
    std::error_code ec;
    // Directories and other special files are turned away before opening. An empty file is not a
    // failure: it gives an empty container, not nullopt.
    if (!std::filesystem::is_regular_file(path, ec)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    Container data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return data;
}

}  // namespace

FileSystem& FileSystem::instance() {
    static FileSystem fs;
    return fs;
}

FileSystem::FileSystem() {
    resetToDefaults();
}

void FileSystem::resetToDefaults() {
    // The first directory with a match wins, so a generated asset hides a source asset of the same
    // logical path.
    paths_ = {VELLOMAR_GENERATED_ASSETS, VELLOMAR_SOURCE_ASSETS};
    resolved_.clear();
}

void FileSystem::setSearchPaths(std::vector<std::string> paths) {
    paths_ = std::move(paths);
    resolved_.clear();
}

void FileSystem::addSearchPath(std::string path, bool front) {
    // A new directory can supply files that were cached as missing or, at the front, hide ones
    // already found.
    resolved_.clear();
    if (front) {
        paths_.insert(paths_.begin(), std::move(path));
    } else {
        paths_.push_back(std::move(path));
    }
}

bool FileSystem::isSafeLogicalPath(std::string_view logicalPath) {
    if (logicalPath.empty() || logicalPath.front() == '/' || logicalPath.front() == '\\') {
        return false;
    }
    size_t start = 0;
    // The bound includes size() so that a trailing slash is seen: "ui/" yields "ui" and then an
    // empty part, which is refused, as are "a//b" and "a/../b".
    while (start <= logicalPath.size()) {
        size_t end = logicalPath.find('/', start);
        if (end == std::string_view::npos) {
            end = logicalPath.size();
        }
        std::string_view part = logicalPath.substr(start, end - start);
        if (part.empty() || part == "." || part == ".." ||
            part.find('\\') != std::string_view::npos) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

const std::string* FileSystem::resolve(std::string_view logicalPath) const {
    auto it = resolved_.find(logicalPath);
    if (it == resolved_.end()) {
        // A miss is stored as an empty string, so a file created later under that path is not
        // noticed until the cache is cleared.
        it = resolved_.emplace(std::string(logicalPath), lookUp(logicalPath)).first;
    }
    // The pointer leads into the cache and must not be kept across a change of the search paths.
    return it->second.empty() ? nullptr : &it->second;
}

std::string FileSystem::fullPathFor(std::string_view logicalPath) const {
    const std::string* full = resolve(logicalPath);
    return full ? *full : std::string();
}

std::string FileSystem::lookUp(std::string_view logicalPath) const {
    if (!isSafeLogicalPath(logicalPath)) {
        return {};
    }
    std::error_code ec;
    for (const std::string& dir : paths_) {
        std::filesystem::path candidate = std::filesystem::path(dir) / logicalPath;
        // With the error code given, a directory that is absent or unreadable does not throw; it
        // counts as no match and the search moves on.
        if (std::filesystem::is_regular_file(candidate, ec)) {
            return candidate.string();
        }
    }
    return {};
}

bool FileSystem::exists(std::string_view logicalPath) const {
    return !fullPathFor(logicalPath).empty();
}

// Lists the files directly inside the folder across all search directories, without going into
// subfolders or using the cache. An empty suffix matches every name.
std::vector<std::string> FileSystem::listFolder(std::string_view logicalFolder,
                                                std::string_view suffix) const {
    std::vector<std::string> found;
    if (!isSafeLogicalPath(logicalFolder)) {
        return found;
    }
    const std::string folder(logicalFolder);
    for (const std::string& dir : paths_) {
        std::error_code ec;
        // A search directory without this folder sets ec, so the loop is skipped and the next
        // directory is tried.
        std::filesystem::directory_iterator it(std::filesystem::path(dir) / folder, ec);
        for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
            const std::string name = it->path().filename().string();
            // An entry whose kind cannot be read is skipped; it does not end the listing.
            std::error_code kind;
            if (name.ends_with(suffix) && it->is_regular_file(kind)) {
                found.push_back(folder + "/" + name);
            }
        }
    }
    std::sort(found.begin(), found.end());
    // A file present in two directories is listed once; unique() only drops neighbours, hence the
    // sort before it. The names are logical paths, so reading one picks the first directory that
    // has it.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

std::optional<std::string> FileSystem::readText(std::string_view logicalPath) const {
    std::string path = fullPathFor(logicalPath);
    if (path.empty()) {
        return std::nullopt;
    }
    return readTextAbsolute(path);
}

std::optional<std::vector<std::uint8_t>> FileSystem::readBytes(std::string_view logicalPath) const {
    std::string path = fullPathFor(logicalPath);
    if (path.empty()) {
        return std::nullopt;
    }
    return readBytesAbsolute(path);
}

// Takes the path as it is, with no search directories, path rules or cache involved.
std::optional<std::string> FileSystem::readTextAbsolute(const std::string& path) {
    return readWhole<std::string>(path);
}

std::optional<std::vector<std::uint8_t>> FileSystem::readBytesAbsolute(const std::string& path) {
    return readWhole<std::vector<std::uint8_t>>(path);
}

}  // namespace engine
