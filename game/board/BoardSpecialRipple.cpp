// The ripple of a line blast: the pieces of the other rows (or columns) sway briefly as the
// blast passes them, weaker the farther they are from the line. It changes no state.
#include <cstdlib>

#include "engine/core/Actions.h"
#include "engine/core/EaseActions.h"
#include "game/board/Board.h"
#include "game/candies/CandySprite.h"

namespace {

constexpr float kStepDelay = 0.04f;  // seconds per cell from the blast centre
constexpr float kSway = 20.0f;       // points at one row or column from the line
constexpr float kSwayTime = 0.2f;

bool isOre(const CandySprite* piece) {
    const std::int32_t kind = idValue(piece->getType());
    return kind == 102 || kind == 103;
}

void sway(CandySprite* piece, float delay, engine::Vec2 offset) {
    auto* out = engine::EaseSineIn::create(engine::MoveBy::create(kSwayTime, offset));
    auto* back =
        engine::EaseSineOut::create(engine::MoveBy::create(kSwayTime, {-offset.x, -offset.y}));
    piece->runAction(engine::Sequence::create(engine::DelayTime::create(delay), out, back));
}

}  // namespace

void Board::shockCandies(std::int32_t row, std::int32_t col, CandyAndTargetID kind) {
    const std::int32_t value = idValue(kind);
    const bool horizontal = value >= 11 && value <= 16;
    const bool vertical = value >= 21 && value <= 26;
    if (!horizontal && !vertical) {
        return;
    }
    // Along the line: the other rows of a horizontal line, the other columns of a vertical.
    const std::int32_t lines = horizontal ? rows : cols;
    const std::int32_t length = horizontal ? cols : rows;
    const std::int32_t centre = horizontal ? col : row;
    const std::int32_t own = horizontal ? row : col;
    for (std::int32_t line = 0; line < lines; ++line) {
        if (line == own) {
            continue;
        }
        const float shift = horizontal ? kSway / float(row - line) : kSway / float(line - col);
        for (std::int32_t at = 0; at < length; ++at) {
            const std::int32_t r = horizontal ? line : at;
            const std::int32_t c = horizontal ? at : line;
            CandySprite* piece = getCandy(r, c);
            // A 2 x 2 piece sways once, from its own cell.
            if (!piece || piece->row != r || piece->col != c || piece->state != CandyState::Idle ||
                isOre(piece)) {
                continue;
            }
            const float delay = kStepDelay * float(std::abs(at - centre));
            sway(piece, delay, horizontal ? engine::Vec2{shift, 0} : engine::Vec2{0, shift});
        }
    }
}
