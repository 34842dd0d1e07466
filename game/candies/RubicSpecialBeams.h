#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "game/board/CandyAndTargetID.h"
#include "game/board/CandyList.h"

class Board;
class CandySprite;

// What a colour bomb turns its targets into: nothing, a line, an LBomb, a TBomb or a fly.
enum class RubicConversion { None, Line, LBomb, TBomb, Fly };

RubicConversion rubicConversionFor(std::int32_t partnerKind);

// One colour bomb going off: its targets in reading order, what they become, and the
// specials collected for the chain that follows.
struct RubicStrike {
    Board* board = nullptr;
    engine::Vec2 bomb;
    std::int32_t colour = 0;
    RubicConversion conversion = RubicConversion::None;
    // Seconds between the converted specials going off (0 without a special partner).
    float pause = 0;
    // Held so a target that dies meanwhile stays a valid object until its beam arrives.
    std::vector<engine::RefPtr<CandySprite>> targets;
    CandyList chain;
};

// The beam and spark of target `index`: shown `index` x 0.1 s after the start, grown over
// 0.3 s, taken away once the later beams have struck.
void showRubicBeam(const RubicStrike& strike, std::int32_t index);
// What the beam does when it has grown: convert or flash the target, then queue it for
// the chain or schedule its cell's explosion.
void strikeRubicTarget(RubicStrike& strike, std::int32_t index);
