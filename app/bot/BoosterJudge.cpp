/*
 * Lists the cells a booster can be aimed at and scores each use by summing `hitValue` over the
 * cells it would strike. `LevelRun::chooseBooster` takes the list, judges every entry and weighs
 * the best against the best swap. Listing and scoring read colours from piece ids through the same
 * helper, so they agree on what counts as coloured.
 */
#include "app/bot/BoosterJudge.h"

#include "app/bot/SwapJudge.h"
#include "game/board/Board.h"
#include "game/board/Cell.h"
#include "game/candies/CandySprite.h"

namespace bot {
namespace {

constexpr std::int32_t kColourBomb = 91;

// The colour of a coloured piece (plain, line, bomb, fly, paw: 1-6), else 0.
std::int32_t colourOf(std::int32_t id) {
    // The last digit is the colour: 23 gives 3, while 27 and anything from 70 up give 0. The
    // colour bomb's 91 is therefore colourless and needs its own test wherever it matters.
    return id >= 1 && id < 70 && id % 10 >= 1 && id % 10 <= 6 ? id % 10 : 0;
}

// Plain pieces (1-6) and ids in the sixties have a colour but are not special.
bool isSpecial(std::int32_t id) {
    return id > 10 && id < 60 && colourOf(id) > 0;
}

const CandySprite* pieceAt(Board& board, const IntVec2& at) {
    const Cell* cell = board.getCell(at.row, at.col);
    return cell && !cell->isHole ? board.getCandy(at.row, at.col) : nullptr;
}

double crossValue(Board& board, const IntVec2& at) {
    double value = 0;
    for (std::int32_t c = 0; c < board.cols; ++c) {
        value += hitValue(board, {at.row, c});
    }
    for (std::int32_t r = 0; r < board.rows; ++r) {
        // The row loop has already counted the crossing cell.
        value += r == at.row ? 0 : hitValue(board, {r, at.col});
    }
    return value;
}

// Every piece of the aimed colour goes (a special aimed at turns each into its kind, which
// then fires); a colour bomb aimed at clears the whole board.
double colourValue(Board& board, const IntVec2& at) {
    // Expects an aim that `boosterUses` lists for this booster; with colour 0 the loop would match
    // the uncoloured pieces instead.
    const CandySprite* aimed = pieceAt(board, at);
    const std::int32_t id = aimed ? idValue(aimed->getType()) : 0;
    const std::int32_t colour = colourOf(id);
    double value = 0;
    for (std::int32_t r = 0; r < board.rows; ++r) {
        for (std::int32_t c = 0; c < board.cols; ++c) {
            const CandySprite* piece = pieceAt(board, {r, c});
            if (piece && (id == kColourBomb || colourOf(idValue(piece->getType())) == colour)) {
                value += hitValue(board, {r, c});
            }
        }
    }
    // Doubling stands for the extra hits when the converted pieces fire: a sum of 12 becomes 24.
    return isSpecial(id) ? 2 * value : value;
}

}  // namespace

std::vector<BoosterUse> boosterUses(Board& board, BoosterType type) {
    std::vector<BoosterUse> uses;
    for (std::int32_t r = 0; r < board.rows; ++r) {
        for (std::int32_t c = 0; c < board.cols; ++c) {
            const Cell* cell = board.getCell(r, c);
            if (!cell || cell->isHole) {
                continue;
            }
            // Only this booster depends on the piece; the others may also aim at a cell that holds
            // none.
            if (type == BoosterType::Rubic) {
                const CandySprite* piece = board.getCandy(r, c);
                const std::int32_t id = piece ? idValue(piece->getType()) : 0;
                if (colourOf(id) == 0 && id != kColourBomb) {
                    continue;
                }
            }
            uses.push_back({type, {r, c}});
        }
    }
    return uses;
}

double judgeBooster(Board& board, const BoosterUse& use) {
    switch (use.type) {
        case BoosterType::Fly:
            return hitValue(board, use.cell);
        case BoosterType::HV:
            return crossValue(board, use.cell);
        case BoosterType::Rubic:
            return colourValue(board, use.cell);
        default:
            return 0;
    }
}

}  // namespace bot
