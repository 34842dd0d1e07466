// The end of a level on this board: the end check, the gold board switch, the start of
// the bonus time and the reports to the play scene.
#include <memory>

#include "engine/content/Timeline.h"
#include "engine/core/Actions.h"
#include "game/base/EffectNode.h"
#include "game/base/GameState.h"
#include "game/base/SoundManager.h"
#include "game/board/Board.h"
#include "game/board/Level.h"
#include "game/candies/CandySprite.h"
#include "game/candies/SpawnManager.h"

namespace {

constexpr int kBonusTimeEffect = 23;
constexpr int kBonusTimeSound = 32;
constexpr std::int32_t kAllColours = 63;
constexpr float kBonusEffectScale = 1.5f;

}  // namespace

bool Board::checkGameEnd() {
    if (level && (level->isSuccess() || level->isEnded())) {
        GameState::_isEnded = true;
        return true;
    }
    return false;
}

void Board::checkBoardSwitch() {
    if (switchDone || !level || level->boardCount <= 1 || boardIndex + 1 == level->boardCount) {
        return;
    }
    if (!host || host->firstTargetId() != CandyAndTargetID::TargetGold) {
        return;
    }
    const CandyAndTargetID goldOre = toCandyId(103);
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            const CandySprite* piece = getCandy(r, c);
            if (piece && piece->getType() == goldOre) {
                return;
            }
        }
    }
    switchDone = true;
    host->switchBoard();
}

void Board::beginBonusTime() {
    bonusStarted = true;
    GameState::_isBonusTime = true;
    level->colorMask = kAllColours;
    if (host) {
        host->levelWon();
        host->stopBoosterBar();
    }
    turnState = StateAnimating;
    SoundManager::playEffectSound(kBonusTimeSound);
    EffectNode* effect = SpawnManager::getInstance()->createEffect(kBonusTimeEffect, true);
    if (!effect) {
        endBonusTimeEffect(nullptr);
        return;
    }
    effect->setPosition(0, 0);
    effect->setVisible(true);
    effect->setScale(pieceScale * kBonusEffectScale);
    effectLayer->addChild(effect);
    effect->showEffect();
    engine::Timeline* timeline = effect->getTimeline();
    if (timeline && timeline->getDuration() > 0) {
        auto ended = std::make_shared<bool>(false);
        timeline->setLastFrameCallback([this, effect, ended] {
            if (!*ended) {
                *ended = true;
                endBonusTimeEffect(effect);
            }
        });
        return;
    }
    // A layout without frames has no last frame to wait for: the bonus time begins on the
    // next frame instead of never.
    effect->runAction(engine::Sequence::create(
        engine::DelayTime::create(0),
        engine::CallFunc::create([this, effect] { endBonusTimeEffect(effect); })));
}

void Board::endBonusTimeEffect(EffectNode* effect) {
    turnState = StatePlay;
    startBonusTime();
    if (!effect) {
        return;
    }
    // The timeline is still inside its own callback here: the effect goes away on the
    // next frame, once nothing of it runs any more.
    effectLayer->runAction(engine::Sequence::create(
        engine::DelayTime::create(0), engine::CallFunc::create([effect] {
            effect->removeFromParent();
            effect->release();  // the reference createEffect kept for the board
        })));
}

void Board::reportEnd() {
    if (turnState == StateAnimating || !isAtRest() || !explosionGroups.empty() || !level) {
        return;
    }
    if (level->isSuccess() && !endReported) {
        endReported = true;
        if (host) {
            host->showWinDlg();
        }
    }
    if (level->isSuccess() || !level->isEnded() || endReported) {
        return;
    }
    endReported = true;
    if (!host) {
        return;
    }
    if (level->forceEnd) {
        host->showLoseDlg();
    } else {
        host->showOutOfMoveDlg();
    }
}
