#pragma once

#include <string>
#include <string_view>
#include <vector>

// Collects what is wrong with a level file as one line per problem, each naming the file,
// the level (when there is one) and the key:
//   levels.json: level 12: "prob_color" must be an array of 6 integers
class LevelProblems {
public:
    explicit LevelProblems(std::string fileName = "levels.json");

    const std::string& fileName() const { return fileName_; }

    // The level later problems belong to (1-based); 0 for problems of the whole file.
    void setLevel(int levelNumber) { level_ = levelNumber; }
    int level() const { return level_; }

    // `<file>: level <n>: "<key>" must <requirement>`.
    void mustBe(std::string_view key, std::string_view requirement);
    // `<file>: level <n>: <text>` for problems that are not about one key.
    void note(std::string_view text);

    bool empty() const { return messages_.empty(); }
    std::size_t size() const { return messages_.size(); }
    const std::vector<std::string>& messages() const { return messages_; }
    // Every message, one per line.
    std::string joined() const;

private:
    std::string prefix() const;

    std::string fileName_;
    int level_ = 0;
    std::vector<std::string> messages_;
};
