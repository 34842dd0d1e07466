#pragma once

#include <rapidjson/document.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/board/Level.h"

// The process-wide level catalogue. It reads "level/levels.json" and "level/levelsType.json"
// once, keeps both documents for the life of the process and builds a fresh Level on
// demand. Nothing here throws: a level that cannot be built answers null or false, and
// lastError() says why in the level checker's words.
class LevelProblems;

class LevelManager {
public:
    static constexpr const char* kLevelsPath = "level/levels.json";
    static constexpr const char* kLevelTypesPath = "level/levelsType.json";

    // The catalogue, created (and loaded from the default files) on first use.
    static LevelManager* getInstance();
    // Deletes the catalogue; the next getInstance() creates and loads a new one.
    static void destroyInstance();

    ~LevelManager();
    LevelManager(const LevelManager&) = delete;
    LevelManager& operator=(const LevelManager&) = delete;

    // (Re)reads the default files through the engine's asset search paths.
    bool load();
    // (Re)reads the given files: a path starting with '/' is read as it stands, anything
    // else as a logical asset path. Answers whether the level file could be parsed.
    bool loadFrom(const std::string& levelsPath, const std::string& typesPath);
    // (Re)parses file contents held in memory; the names only label the messages.
    bool loadFromText(std::string_view levelsText, std::string_view typesText,
                      std::string levelsName = "levels.json",
                      std::string typesName = "levelsType.json");

    int getLevelCount() const { return levelCount_; }

    // A new Level for 0-based `index`, or null (reason in lastError()).
    std::unique_ptr<Level> getLevel(int index);
    // Makes a freshly built level `levelNumber` (1-based) current. On failure the previous
    // current level stays and the answer is false.
    bool setCurrentLevel(int levelNumber);
    Level* getCurrentLevel() const { return _currentLevel.get(); }
    // The kind 0-4 of 0-based `index` from the level-type file, or -1 (reason in lastError()).
    int getLevelType(int index);

    // Why the last load, getLevel, setCurrentLevel or getLevelType failed.
    const std::string& lastError() const { return lastError_; }
    // What was wrong with the files themselves when they were (re)loaded.
    const std::string& loadError() const { return loadError_; }

    const rapidjson::Document& levelsDocument() const { return levels_; }
    const rapidjson::Document& typesDocument() const { return types_; }
    const std::string& levelsName() const { return levelsName_; }
    const std::string& typesName() const { return typesName_; }
    // Whether the last (re)load could read and parse each file.
    bool levelsParsed() const { return levelsParsed_; }
    bool typesParsed() const { return typesParsed_; }

private:
    LevelManager();
    static std::optional<std::string> readFile(const std::string& path);
    static bool parseFile(const std::optional<std::string>& text, const std::string& path,
                          rapidjson::Document& into, LevelProblems& problems);
    bool loadDocuments(const std::optional<std::string>& levelsText,
                       const std::optional<std::string>& typesText, std::string levelsName,
                       std::string typesName, const std::string& levelsPath,
                       const std::string& typesPath);
    const rapidjson::Value* levelValue(int index) const;

    std::unique_ptr<Level> _currentLevel;
    rapidjson::Document levels_;
    rapidjson::Document types_;
    bool levelsParsed_ = false;
    bool typesParsed_ = false;
    int levelCount_ = 0;
    std::string levelsName_ = "levels.json";
    std::string typesName_ = "levelsType.json";
    std::string lastError_;
    std::string loadError_;

    static LevelManager* _instance;
};
