// The in-game boosters on the board: the touch that picks the cell an armed booster acts
// on, whether the booster may act there, and what each booster does to it.
#include <functional>

#include "engine/core/Actions.h"
#include "game/base/BoosterType.h"
#include "game/base/SoundManager.h"
#include "game/board/Board.h"
#include "game/board/Level.h"
#include "game/candies/CandySprite.h"
#include "game/candies/FlyCandySprite.h"
#include "game/candies/RubicCandySprite.h"
#include "game/candies/SpawnManager.h"

namespace {

using Reason = ExplosionReason;

constexpr SoundManager::SoundEffect kButterflySound = 5;  // booster_gilded_butterfly.ogg
constexpr SoundManager::SoundEffect kCrossSound = 6;      // booster_gilded_cross.ogg
constexpr SoundManager::SoundEffect kRainbowSound = 7;    // booster_gilded_rainbow.ogg
constexpr int kCrossEffect = 52;
constexpr float kCrossEffectLifetime = 1.0f;
// The cross blast follows its effect after two thirds of a second.
constexpr float kCrossDelay = 0.6666667f;
constexpr std::int32_t kColourBomb = 91;

bool isPlain(std::int32_t k) {
    return k >= 1 && k <= 6;
}
bool isLine(std::int32_t k) {
    return (k >= 11 && k <= 16) || (k >= 21 && k <= 26);
}
bool isTBomb(std::int32_t k) {
    return k >= 31 && k <= 36;
}
bool isLBomb(std::int32_t k) {
    return k >= 41 && k <= 46;
}
bool isFly(std::int32_t k) {
    return k >= 51 && k <= 56;
}
bool isPaw(std::int32_t k) {
    return k >= 61 && k <= 66;
}
bool isCannon(std::int32_t k) {
    return k >= 71 && k <= 76;
}
bool isDropItem(std::int32_t k) {
    return k >= 106 && k <= 109;
}

// The kinds a colour bomb booster can take the colour of.
bool takesRubic(std::int32_t k) {
    return isPlain(k) || isLine(k) || isTBomb(k) || isLBomb(k) || isFly(k) || isPaw(k) ||
           k == kColourBomb;
}

void explodeCell(Cell* cell, Reason reason) {
    cell->explode(reason, false, CandyAndTargetID::None);
}

// The special on T becomes a fly of its colour that carries `carried` to its target.
void convertToFlyCarrying(CandySprite* piece, std::int32_t colour, Reason carried) {
    CandySprite* fresh = piece->convert(toCandyId(50 + colour), false);
    if (auto* fly = dynamic_cast<FlyCandySprite*>(fresh)) {
        fly->explodeWithspecialCandies(carried);
    }
    SoundManager::playEffectSound(kButterflySound);
}

// A colour bomb on T set off as if swapped with `partner`.
void setOffColourBomb(CandySprite* piece, CandyAndTargetID partner) {
    if (auto* bomb = dynamic_cast<RubicCandySprite*>(piece)) {
        bomb->partnerType = partner;
        bomb->explodeSelf(Reason::ByDefault, CandyAndTargetID::None);
    }
}

bool isOpen(const Board& board, const Cell* target) {
    const CandySprite* piece = board.getCandy(target->row, target->col);
    return !target->isBlocked() && (!piece || !piece->isCovered());
}

void useFlyBooster(Board& board, Cell* target) {
    CandySprite* piece = board.getCandy(target->row, target->col);
    const std::int32_t k = piece ? idValue(piece->getType()) : 0;
    if (!piece || !isOpen(board, target)) {
        explodeCell(target, Reason::BySpecial);
        return;
    }
    const std::int32_t colour = k % 10;
    if (isLine(k)) {
        convertToFlyCarrying(piece, colour, Reason::HVLineBooster);
    } else if (isLBomb(k)) {
        convertToFlyCarrying(piece, colour, Reason::SmallLBomb);
    } else if (isTBomb(k)) {
        convertToFlyCarrying(piece, colour, Reason::XBomb);
    } else if (isFly(k)) {
        if (FlyCandySprite* fly = flyTakingOff(board, piece)) {
            fly->explodeWithspecialCandies(Reason::FlyFly);
        }
        SoundManager::playEffectSound(kButterflySound);
    } else if (k == kColourBomb) {
        setOffColourBomb(piece, toCandyId(board.level->generateNewColor() + 50));
        SoundManager::playEffectSound(kRainbowSound);
    } else {
        explodeCell(target, Reason::BySpecial);
    }
}

// The cross of the line booster on the target cell: its effect now, the blast through
// the whole row and column (ores included) when the effect has built up.
void startBoosterCross(Board& board, Cell* target) {
    const std::int32_t r = target->row;
    const std::int32_t c = target->col;
    SoundManager::playEffectSound(kCrossSound);
    board.showEffect(SpawnManager::getInstance()->spawnEffect(kCrossEffect),
                     board.getCellCenter(r, c), kCrossEffectLifetime, 1.0f);
    engine::Node* timer = engine::Node::create();
    board.effectLayer->addChild(timer);
    Board* owner = &board;
    // Nobody may swap while the cross builds up over its cell.
    BoardActivity::Ticket wait = board.beginWork(Work::BoosterWait);
    timer->runAction(
        engine::Sequence::create(engine::DelayTime::create(kCrossDelay),
                                 engine::CallFunc::create([owner, r, c, wait]() mutable {
                                     owner->explodeCandies_HVLIne_ByBooster(r, c, true);
                                     wait.done();
                                 }),
                                 engine::RemoveSelf::create()));
}

void useHVBooster(Board& board, Cell* target) {
    CandySprite* piece = board.getCandy(target->row, target->col);
    const std::int32_t k = piece ? idValue(piece->getType()) : 0;
    if (!piece || !isOpen(board, target)) {
        startBoosterCross(board, target);
    } else if (isLine(k)) {
        explodeCell(target, Reason::LineLine);
    } else if (isLBomb(k)) {
        explodeCell(target, Reason::LineLBomb);
    } else if (isTBomb(k)) {
        explodeCell(target, Reason::LineTBomb);
    } else if (isFly(k)) {
        if (FlyCandySprite* fly = flyTakingOff(board, piece)) {
            fly->explodeWithspecialCandies(Reason::HVLineBooster);
        }
        SoundManager::playEffectSound(kButterflySound);
    } else if (k == kColourBomb) {
        setOffColourBomb(piece, toCandyId(board.level->generateNewColor() + 10));
        SoundManager::playEffectSound(kRainbowSound);
    } else {
        startBoosterCross(board, target);
    }
}

void useRubicBooster(Board& board, Cell* target) {
    CandySprite* piece = board.getCandy(target->row, target->col);
    const std::int32_t k = piece ? idValue(piece->getType()) : 0;
    if (!piece) {
        return;
    }
    if (k == kColourBomb) {
        if (auto* bomb = dynamic_cast<RubicCandySprite*>(piece)) {
            bomb->explodeWithFiveCandy(nullptr);
        }
        return;
    }
    if (!takesRubic(k)) {
        return;
    }
    // A paw lends only its colour; every other kind is the partner itself.
    const CandyAndTargetID partner = isPaw(k) ? toCandyId(k % 10) : piece->getType();
    setOffColourBomb(piece->convert(toCandyId(kColourBomb), false), partner);
}

}  // namespace

void Board::touchBooster(engine::Vec2 location) {
    if (tutorialActive) {
        return;
    }
    const engine::Vec2 point = pieceLayer->convertToNodeSpace(location);
    boosterTarget_ = getTouchCell(point.x, point.y);
    if (!boosterTarget_ || !canUseBooster() || !useBooster()) {
        return;  // a refused cell leaves the booster armed
    }
    // A booster is not a move: the move counter and the once-per-move steps stay as they are.
    if (host) {
        host->boosterUsed();
    }
    boosterTarget_ = nullptr;
    cancelBoosterTarget();
}

bool Board::canUseBooster() {
    if (!boosterTarget_ || !host) {
        return false;
    }
    const CandySprite* piece = getCandy(boosterTarget_->row, boosterTarget_->col);
    const std::int32_t k = piece ? idValue(piece->getType()) : 0;
    switch (host->armedBooster()) {
        case BoosterType::Fly:
            return !piece || (!isDropItem(k) && !isCannon(k));
        case BoosterType::HV:
        case BoosterType::Bomb:
            return true;
        case BoosterType::Rubic:
            return piece && !boosterTarget_->isBlocked() && !piece->isCovered() && takesRubic(k);
        default:
            return false;
    }
}

bool Board::useBooster() {
    if (!boosterTarget_ || !host) {
        return false;
    }
    switch (host->armedBooster()) {
        case BoosterType::Fly:
            useFlyBooster(*this, boosterTarget_);
            return true;
        case BoosterType::HV:
            useHVBooster(*this, boosterTarget_);
            return true;
        case BoosterType::Rubic:
            useRubicBooster(*this, boosterTarget_);
            return true;
        case BoosterType::Bomb:
            return true;
        default:
            return false;
    }
}
