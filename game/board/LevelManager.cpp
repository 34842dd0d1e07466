/*
 * Keeps the parsed level and level-type documents and builds a new Level from them on each
 * request. Every way of loading ends in one routine that replaces both documents, recounts the
 * levels and records what went wrong. Load errors are kept apart from the last error, so a later
 * failed request can still quote them. A reload leaves the current level alone; it remains the one
 * built from the earlier document until another is set.
 */
#include "game/board/LevelManager.h"

#include <filesystem>

#include "engine/core/FileSystem.h"
#include "game/board/LevelProblems.h"
#include "game/board/LevelValidator.h"

LevelManager* LevelManager::_instance = nullptr;

// The result of load() is not passed on: after a failed load the caller still gets a catalogue,
// and loadError() holds the reason.
LevelManager* LevelManager::getInstance() {
    if (!_instance) {
        _instance = new LevelManager();
        _instance->load();
    }
    return _instance;
}

// The destructor clears _instance, and deleting null does nothing, so a repeated call is harmless.
// Pointers obtained from the old catalogue, including its current level, end here.
void LevelManager::destroyInstance() {
    delete _instance;
}

LevelManager::LevelManager() = default;

LevelManager::~LevelManager() {
    if (_instance == this) {
        _instance = nullptr;
    }
}

bool LevelManager::load() {
    return loadFrom(kLevelsPath, kLevelTypesPath);
}

std::optional<std::string> LevelManager::readFile(const std::string& path) {
    // The emptiness test comes first because front() on an empty string is undefined.
    if (!path.empty() && path.front() == '/') {
        return engine::FileSystem::readTextAbsolute(path);
    }
    return engine::FileSystem::instance().readText(path);
}

bool LevelManager::loadFrom(const std::string& levelsPath, const std::string& typesPath) {
    // Messages are labelled with the bare file names; the full paths are passed along for the
    // "cannot read" message.
    return loadDocuments(readFile(levelsPath), readFile(typesPath),
                         std::filesystem::path(levelsPath).filename().string(),
                         std::filesystem::path(typesPath).filename().string(), levelsPath,
                         typesPath);
}

bool LevelManager::loadFromText(std::string_view levelsText, std::string_view typesText,
                                std::string levelsName, std::string typesName) {
    // Both texts are always present here, so the unreadable-file branch of parseFile cannot run
    // and the empty paths are never shown.
    return loadDocuments(std::string(levelsText), std::string(typesText), std::move(levelsName),
                         std::move(typesName), "", "");
}

// Fresh documents each time, so a reload neither keeps old values nor grows the old
// documents' memory pools. A file that cannot be read is reported as such rather than as
// an empty document, and leaves an empty document behind.
bool LevelManager::parseFile(const std::optional<std::string>& text, const std::string& path,
                             rapidjson::Document& into, LevelProblems& problems) {
    rapidjson::Document fresh;
    bool parsed = false;
    if (!text) {
        problems.note("cannot read \"" + path + "\"");
    } else {
        parsed = levelvalidator::parse(*text, fresh, problems);
    }
    // A failed parse may leave partial content, so the document is made null before it is handed
    // over.
    if (!parsed) {
        fresh.SetNull();
    }
    // The old content moves into `fresh` and is freed on return. Pointers and references to values
    // of the previous document are invalid from then on.
    into.Swap(fresh);
    return parsed;
}

bool LevelManager::loadDocuments(const std::optional<std::string>& levelsText,
                                 const std::optional<std::string>& typesText,
                                 std::string levelsName, std::string typesName,
                                 const std::string& levelsPath, const std::string& typesPath) {
    levelsName_ = std::move(levelsName);
    typesName_ = std::move(typesName);
    // Cleared first, so a level file that fails to parse leaves an empty catalogue rather than the
    // old count.
    levelCount_ = 0;

    LevelProblems levelProblems(levelsName_);
    levelsParsed_ = parseFile(levelsText, levelsPath, levels_, levelProblems);
    const rapidjson::Value& levels = levels_;
    // A file that parses but has no "levels" array leaves the count at 0, yet the load still
    // reports success.
    if (levelsParsed_ && levels.IsObject()) {
        auto it = levels.FindMember("levels");
        if (it != levels.MemberEnd() && it->value.IsArray()) {
            levelCount_ = static_cast<int>(it->value.Size());
        }
    }

    LevelProblems typeProblems(typesName_);
    typesParsed_ = parseFile(typesText, typesPath, types_, typeProblems);

    loadError_ = levelProblems.joined();
    if (!typeProblems.empty()) {
        if (!loadError_.empty()) {
            loadError_ += '\n';
        }
        loadError_ += typeProblems.joined();
    }
    lastError_ = loadError_;
    // Trouble in the level-type file shows up in loadError_ but does not change this answer.
    return levelsParsed_;
}

const rapidjson::Value* LevelManager::levelValue(int index) const {
    // The count is above 0 only when "levels" was found as an array, so this test also protects
    // the lookup below from a missing key.
    if (index < 0 || index >= levelCount_) {
        return nullptr;
    }
    return &levels_["levels"][static_cast<rapidjson::SizeType>(index)];
}

std::unique_ptr<Level> LevelManager::getLevel(int index) {
    const rapidjson::Value* value = levelValue(index);
    if (!value) {
        // Messages count from 1: index 120 in a catalogue of 120 is reported as level 121. The
        // load errors are added because a failed load may be why the level is missing.
        lastError_ = levelsName_ + ": level " + std::to_string(index + 1) +
                     " does not exist (the catalogue has " + std::to_string(levelCount_) +
                     " levels)";
        if (!loadError_.empty()) {
            lastError_ += "\n" + loadError_;
        }
        return nullptr;
    }
    LevelProblems problems(levelsName_);
    std::unique_ptr<Level> level = Level::create(index + 1, *value, &problems);
    lastError_ = problems.joined();
    return level;
}

bool LevelManager::setCurrentLevel(int levelNumber) {
    // Built into a local first, so that a failure leaves _currentLevel untouched.
    std::unique_ptr<Level> level = getLevel(levelNumber - 1);
    if (!level) {
        return false;
    }
    // Destroys the previous current level; pointers from an earlier getCurrentLevel() must not be
    // used afterwards.
    _currentLevel = std::move(level);
    return true;
}

int LevelManager::getLevelType(int index) {
    // Bounded by the type file's own length, not by the level count, as the two files may differ
    // in size.
    if (typesParsed_ && types_.IsArray() && index >= 0 && index < static_cast<int>(types_.Size())) {
        const rapidjson::Value& kind = types_[static_cast<rapidjson::SizeType>(index)];
        if (kind.IsInt() && kind.GetInt() >= 0 && kind.GetInt() <= levelvalidator::kLastKind) {
            return kind.GetInt();
        }
    }
    // Reached for an unparsed file, an index out of range and an unusable entry alike. A
    // successful call leaves lastError_ as it was.
    LevelProblems problems(typesName_);
    problems.setLevel(index + 1);
    problems.note("has no level kind from 0 to 4");
    lastError_ = problems.joined();
    return -1;
}
