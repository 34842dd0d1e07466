#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/StringMap.h"

namespace engine {

// Finds assets by logical path ("level/levels.json", "dialog/OpenLevelDlg.csb") through an
// ordered list of search paths: the first folder that holds the file wins. By default the
// generated assets of the build tree come first, then the hand-written assets/ folder.
//
// Logical paths are relative and may not climb out of a search path ("..", absolute paths
// and empty components are refused), so a name read from a data file can never reach a file
// outside the asset folders. An absolute path given by a program (a command-line argument)
// is read as it stands through the *Absolute functions.
//
// The answer for a logical path (found where, or not found) is asked of the disk once and
// then remembered, so that play never waits on the disk: sprites and effects name their
// assets every time they are made. Changing the search paths forgets every answer; a program
// that writes assets into a search folder while it runs calls forgetResolvedPaths().
class FileSystem {
public:
    static FileSystem& instance();

    // Search paths, first match wins.
    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(std::string path, bool front = false);
    const std::vector<std::string>& searchPaths() const { return paths_; }
    void resetToDefaults();

    // The full path of a logical path, or empty when no search path holds it.
    std::string fullPathFor(std::string_view logicalPath) const;
    // The same without a copy: the remembered full path, or null. The pointer stays valid
    // until the search paths change or the answers are forgotten.
    const std::string* resolve(std::string_view logicalPath) const;
    void forgetResolvedPaths() { resolved_.clear(); }
    bool exists(std::string_view logicalPath) const;
    // The logical paths of the files directly in a logical folder whose names end with
    // `suffix`, over every search path, sorted and each once; empty for an unsafe folder.
    std::vector<std::string> listFolder(std::string_view logicalFolder,
                                        std::string_view suffix) const;

    std::optional<std::string> readText(std::string_view logicalPath) const;
    std::optional<std::vector<std::uint8_t>> readBytes(std::string_view logicalPath) const;

    // Plain file-system access for paths that a user named on purpose.
    static std::optional<std::string> readTextAbsolute(const std::string& path);
    static std::optional<std::vector<std::uint8_t>> readBytesAbsolute(const std::string& path);

    // A logical path is safe when it is relative and has no "." or ".." component.
    static bool isSafeLogicalPath(std::string_view logicalPath);

private:
    FileSystem();
    std::string lookUp(std::string_view logicalPath) const;

    std::vector<std::string> paths_;
    // Logical path -> full path, empty for a path that no search folder holds.
    mutable StringMap<std::string> resolved_;
};

}  // namespace engine
