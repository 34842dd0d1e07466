/*
 * Builds each line of text as a problem is added, so a message keeps the level number set at that
 * moment and a later setLevel affects only the lines after it.
 */
#include "game/board/LevelProblems.h"

LevelProblems::LevelProblems(std::string fileName) : fileName_(std::move(fileName)) {}

std::string LevelProblems::prefix() const {
    std::string text = fileName_ + ": ";
    if (level_ > 0) {
        text += "level " + std::to_string(level_) + ": ";
    }
    return text;
}

void LevelProblems::mustBe(std::string_view key, std::string_view requirement) {
    std::string text = prefix();
    text += '"';
    text += key;
    text += "\" must ";
    text += requirement;
    messages_.push_back(std::move(text));
}

void LevelProblems::note(std::string_view text) {
    messages_.push_back(prefix() + std::string(text));
}

std::string LevelProblems::joined() const {
    std::string all;
    for (const std::string& message : messages_) {
        // The prefix keeps messages from being empty, so an empty `all` means the first one.
        if (!all.empty()) {
            all += '\n';
        }
        all += message;
    }
    return all;
}
