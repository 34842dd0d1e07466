/*
 * Turns one JSON level object into a playable Level, then answers the questions a running game
 * asks of it: whether it is over, whether it is won and which piece comes next. Creation validates
 * first and decodes second, and decoding writes straight into the members. Its steps depend on
 * each other: the kept targets decide the kind, and the final reset copies the decoded moves and
 * target counts into the values that play changes. Colour draws rest on running weight sums built
 * during decoding, combined with the colour mask.
 */
#include "game/board/Level.h"

#include "game/base/Math.h"
#include "game/board/CandyCounter.h"
#include "game/board/JsonRead.h"
#include "game/board/LevelKind.h"
#include "game/board/LevelProblems.h"
#include "game/board/LevelValidator.h"

namespace {

using jsonread::element;
using jsonread::intMember;
using jsonread::member;
using rapidjson::SizeType;
using rapidjson::Value;

// Reads entry [row][col] of the grid stored under `key`. Each lookup hands its pointer to the
// next, so the fallback for a missing entry is applied once, at the end.
std::int32_t gridCode(const Value& board, const char* key, int row, int col) {
    const Value* line = element(member(board, key), static_cast<SizeType>(row));
    return jsonread::intOr(element(line, static_cast<SizeType>(col)));
}

}  // namespace

std::unique_ptr<Level> Level::create(int levelNumber, const rapidjson::Value& value,
                                     LevelProblems* problems) {
    auto level = std::make_unique<Level>();
    if (!level->init(levelNumber, value, problems)) {
        return nullptr;
    }
    return level;
}

Level::Level() = default;
Level::~Level() = default;

bool Level::init(int number, const rapidjson::Value& value, LevelProblems* problems) {
    LevelProblems local;
    // Validation needs somewhere to write its findings, so a caller that passes no collector gets
    // a local one that is dropped on return.
    LevelProblems& report = problems ? *problems : local;
    // Must come before decode, which overwrites members as it goes and has no way to undo a
    // partial read.
    if (!levelvalidator::validateLevel(value, number, report)) {
        return false;
    }
    decode(number, value);
    return true;
}

// The steps keep the order of the level format's definition; the validator has already
// checked every type, and the reads below still fall back to 0 rather than trust it.
void Level::decode(int number, const rapidjson::Value& value) {
    levelNumber = number;
    // decodeKind assigns only when a target names a special kind, so this 0 is the answer for
    // levels without one.
    kind = 0;
    forceWin = false;

    const Value* boards = member(value, "board");
    boardCount = static_cast<std::int32_t>(jsonread::arraySize(boards));
    // Runs over all slots rather than boardCount, so that a second init on the same object clears
    // the sizes of boards the new level lacks.
    for (int i = 0; i < kMaxBoards; ++i) {
        const Value* board = element(boards, static_cast<SizeType>(i));
        height[i] = board ? intMember(*board, "Height") : 0;
        width[i] = board ? intMember(*board, "Width") : 0;
    }

    // decodeTargets uses this as its write position and counts up from it, so it has to be 0 by
    // then.
    targetCount = 0;
    moveCount = intMember(value, "movecount");
    colorMask = intMember(value, "color");
    stars = 0;

    // The dereference needs "board" to be present, which is why decode may only run after
    // validation has passed.
    decodeBoards(*boards);

    const Value* scores = member(value, "scores");
    for (int i = 0; i < 3; ++i) {
        starScores[i] = jsonread::intOr(element(scores, static_cast<SizeType>(i)));
    }

    decodeTargets(value);
    candySource = intMember(value, "mLevelCandySource");
    decodeSourceRows(value);
    decodeKind();
    decodeColorBounds(value);
    // Has to follow the reading of "movecount" and the targets, because it copies both into
    // movesLeft and targetsLeft.
    reset();
}

void Level::decodeBoards(const rapidjson::Value& boards) {
    for (int i = 0; i < kMaxBoards; ++i) {
        const Value* board = element(&boards, static_cast<SizeType>(i));
        boardDirection[i] = board ? intMember(*board, "BoardDirection") : 0;
        // Fills the whole 9 x 9 grid of a present board, whatever its Height and Width say. Code
        // that cares about the used area must compare against those itself.
        for (int row = 0; row < kGrid; ++row) {
            for (int col = 0; col < kGrid; ++col) {
                if (!board) {
                    cells[row][col][i].reset();
                    continue;
                }
                auto decoded = std::make_unique<Cell>();
                decoded->initWithValue(row, col, gridCode(*board, "cells", row, col),
                                       gridCode(*board, "candies", row, col));
                cells[row][col][i] = std::move(decoded);
            }
        }
    }
}

// Keeps only targets with a count of at least 1 and closes the gaps: with counts 0 and 12, the
// second entry lands in targets[0] and targetCount becomes 1. Slots past targetCount stay zeroed.
void Level::decodeTargets(const rapidjson::Value& value) {
    const Value* list = member(value, "targets");
    for (int k = 0; k < kMaxTargets; ++k) {
        targets[k] = Target{};
        targetsLeft[k] = Target{};
    }
    for (int k = 0; k < kMaxTargets; ++k) {
        const Value* target = element(list, static_cast<SizeType>(k));
        if (!target) {
            continue;
        }
        const Target read{intMember(*target, "target"), intMember(*target, "count")};
        if (read.count >= 1) {
            targets[targetCount] = read;
            targetsLeft[targetCount] = read;
            ++targetCount;
        }
    }
}

void Level::decodeSourceRows(const rapidjson::Value& value) {
    sourceRows = List<std::int32_t>();
    const Value* text = member(value, "sourceRows");
    if (!text || !text->IsString()) {
        return;
    }
    const char* chars = text->GetString();
    for (SizeType i = 0; i < text->GetStringLength(); ++i) {
        // Every digit is a row of its own and other characters are skipped, so "0,3,12" yields 0,
        // 3, 1, 2.
        if (chars[i] >= '0' && chars[i] <= '9') {
            sourceRows.add(chars[i] - '0');
        }
    }
}

// The last kept target that names a special kind decides the level's kind.
void Level::decodeKind() {
    for (int k = 0; k < targetCount; ++k) {
        const std::int32_t id = targets[k].id;
        if (id == idValue(CandyAndTargetID::TargetGold)) {
            kind = static_cast<std::int32_t>(LevelKind::CollectGolds);
        } else if (id == idValue(CandyAndTargetID::TargetTreasure)) {
            kind = static_cast<std::int32_t>(LevelKind::UncoverTreasure);
        } else if (candyFamily(id) == CandyAndTargetID::Drop) {
            kind = static_cast<std::int32_t>(LevelKind::CollectDrops);
        } else if (id == idValue(CandyAndTargetID::TargetKey)) {
            kind = static_cast<std::int32_t>(LevelKind::CollectKey);
        }
    }
}

// Builds running sums so that colour c owns the range from colorBounds[c - 1] up to, but not
// including, colorBounds[c]. Weights 10, 20, 0, 30 give 0, 10, 30, 30, 60; colour 3 gets an empty
// range.
void Level::decodeColorBounds(const rapidjson::Value& value) {
    const Value* weights = member(value, "prob_color");
    colorBounds[0] = 0;
    for (int c = 1; c <= kColorCount; ++c) {
        colorBounds[c] =
            colorBounds[c - 1] + jsonread::intOr(element(weights, static_cast<SizeType>(c - 1)));
    }
}

// Copies only the target counts; the ids in targetsLeft were set by decodeTargets and do not
// change here.
void Level::reset() {
    forceEnd = false;
    movesLeft = moveCount;
    for (int k = 0; k < kMaxTargets; ++k) {
        targetsLeft[k].count = targets[k].count;
    }
    outOfMoveCount = 0;
    score = 0;
}

bool Level::isEnded() const {
    return movesLeft < 1 || forceEnd;
}

bool Level::isSuccess() const {
    if (forceWin) {
        return true;
    }
    // With no kept targets the loop is skipped and the level counts as won at once. Remaining
    // moves play no part here; isEnded judges those.
    for (int k = 0; k < targetCount; ++k) {
        if (targetsLeft[k].count >= 1) {
            return false;
        }
    }
    return true;
}

// A colour needs both its mask bit and a non-empty weight range. Mask 5 (binary 101) allows
// colours 1 and 3. `color` must be at least 1, as 0 would shift by -1 and index before the array.
bool Level::canDrawColor(std::int32_t color) const {
    return ((colorMask >> (color - 1)) & 1) != 0 && colorBounds[color] > colorBounds[color - 1];
}

std::int32_t Level::generateNewColor() const {
    // A validated level always has drawable colours; a default-constructed one has none,
    // and answers 0 rather than draw forever.
    bool any = false;
    for (int c = 1; c <= kColorCount; ++c) {
        any = any || canDrawColor(c);
    }
    if (!any) {
        return 0;
    }
    for (;;) {
        const std::int32_t r = Math::random(colorBounds[kColorCount]);
        std::int32_t c = 1;
        // Finds the range holding r. With bounds 0, 10, 30, 30, 60, r = 10 stops at colour 2 and r
        // = 30 passes the empty range of colour 3 and stops at 4.
        while (c < kColorCount && r >= colorBounds[c]) {
            ++c;
        }
        // A colour outside the mask is drawn again, which keeps the weights of the allowed colours
        // in proportion. The check above guarantees that the loop has something to find.
        if (((colorMask >> (c - 1)) & 1) != 0) {
            return c;
        }
    }
}

std::int32_t Level::generateNewColor(std::int32_t a, std::int32_t b, std::int32_t id) const {
    // The units digit carries the colour, so id 63 answers 3 even when a or b is 3.
    if (id % 10 != 0) {
        return id % 10;
    }
    bool any = false;
    for (int c = 1; c <= kColorCount; ++c) {
        any = any || (canDrawColor(c) && c != a && c != b);
    }
    // When a and b are the only drawable colours, the loop below could not end, so the exclusion
    // is given up and either may be returned.
    if (!any) {
        return generateNewColor();
    }
    for (;;) {
        const std::int32_t color = generateNewColor();
        if (color != a && color != b) {
            return color;
        }
    }
}

CandyAndTargetID Level::generateNewDropCandy(const CandyCounter& board) const {
    if (kind == static_cast<std::int32_t>(LevelKind::CollectDrops)) {
        // The target bar shows the targets in level order, so its first is targets[0].
        const CandyAndTargetID drop = toCandyId(targets[0].id);
        // The random draw is tested last, so it is made only when the drop is still needed and
        // absent from the board.
        if (board.getCandyCount(drop) == 0 && targetsLeft[0].count >= 1 && Math::random(5) == 0) {
            return drop;
        }
    }
    if (candySource == 0 || Math::random(10) != 0) {
        return toCandyId(generateNewColor());
    }
    const std::int32_t color = generateNewColor();
    // Paw pieces are numbered 60 plus the colour, so colour 4 becomes 64; any other source yields
    // the plain colour.
    return toCandyId(candySource == idValue(CandyAndTargetID::Paw) ? 60 + color : color);
}

// The pointer stays owned by the level. Inside the grid it is still null for a board the level
// does not have.
Cell* Level::cell(int row, int col, int board) const {
    if (row < 0 || row >= kGrid || col < 0 || col >= kGrid || board < 0 || board >= kMaxBoards) {
        return nullptr;
    }
    return cells[row][col][board].get();
}
