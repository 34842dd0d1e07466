#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <memory>

#include "game/base/List.h"
#include "game/board/CandyAndTargetID.h"
#include "game/board/Cell.h"

class CandyCounter;
class LevelProblems;

// One level's definition as read from the level file, plus the few values that change
// while it is played (moves and targets left, score, stars, the debug flags). The level owns its
// cells; the boards built from it only link them.
class Level {
public:
    static constexpr int kMaxBoards = 5;
    static constexpr int kGrid = 9;
    static constexpr int kMaxTargets = 2;

    struct Target {
        std::int32_t id = 0;
        std::int32_t count = 0;
    };

    // A level built from one level object, or null when the object breaks a rule of the
    // level format; the reasons go to `problems` when given.
    static std::unique_ptr<Level> create(int levelNumber, const rapidjson::Value& value,
                                         LevelProblems* problems = nullptr);

    Level();
    ~Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    // Validates `value` and decodes it. On failure the level is left as it was and the
    // reasons go to `problems`; nothing is half-built.
    bool init(int levelNumber, const rapidjson::Value& value, LevelProblems* problems = nullptr);

    // Back to the start values for a new attempt.
    void reset();

    bool isEnded() const;
    bool isSuccess() const;

    // A colour 1-6 drawn by weight among the allowed colours.
    std::int32_t generateNewColor() const;
    // The colour of `id` when it has one, else a drawn colour that is neither a nor b.
    std::int32_t generateNewColor(std::int32_t a, std::int32_t b, std::int32_t id) const;
    // The next piece of a candy source. `board` answers how many pieces of a kind it holds
    // (a drop item is only offered while none is on the board).
    CandyAndTargetID generateNewDropCandy(const CandyCounter& board) const;

    Cell* cell(int row, int col, int board) const;

    bool forceWin = false;
    std::int32_t outOfMoveCount = 0;
    std::int32_t levelNumber = 0;
    std::int32_t kind = 0;
    std::int32_t boardCount = 0;
    std::int32_t boardDirection[kMaxBoards] = {};
    std::int32_t height[kMaxBoards] = {};
    std::int32_t width[kMaxBoards] = {};
    std::int32_t targetCount = 0;
    std::int32_t moveCount = 0;
    // cells[row][col][board]; null for boards the level does not have.
    std::unique_ptr<Cell> cells[kGrid][kGrid][kMaxBoards];
    std::int32_t colorMask = 0;
    bool forceEnd = false;
    std::int32_t movesLeft = 0;
    Target targets[kMaxTargets];
    Target targetsLeft[kMaxTargets];
    std::int32_t starScores[3] = {};
    std::int32_t stars = 0;
    // The points of this attempt: the rules add them through the target sink, the target bar
    // shows them and awards the stars from them, the play scene records them at the win.
    std::int32_t score = 0;
    std::int32_t colorBounds[7] = {};
    std::int32_t candySource = 0;
    List<std::int32_t> sourceRows;

private:
    void decode(int number, const rapidjson::Value& value);
    void decodeBoards(const rapidjson::Value& boards);
    void decodeTargets(const rapidjson::Value& value);
    void decodeSourceRows(const rapidjson::Value& value);
    void decodeKind();
    void decodeColorBounds(const rapidjson::Value& value);
    bool canDrawColor(std::int32_t color) const;
};
