// The start sequence of a board that is shown: door, paw wiggle, tutorial, first turn.

#include "engine/core/Actions.h"
#include "game/base/SoundManager.h"
#include "game/board/Board.h"
#include "game/board/Level.h"
#include "game/board/LevelKind.h"
#include "game/candies/CandySprite.h"

namespace {

constexpr float kWiggleStep = 0.3f;
constexpr float kWiggleAngle = 30.0f;
constexpr float kWiggleGrowth = 1.3f;
constexpr int kPawSound = 23;

// Accepts the six consecutive ids from Paw to Paw + 5, and only pieces that nothing covers.
bool isFreePaw(const CandySprite* piece) {
    const std::int32_t id = idValue(piece->getType());
    return id >= idValue(CandyAndTargetID::Paw) && id <= idValue(CandyAndTargetID::Paw) + 5 &&
           !piece->isCovered();
}

// The turns of -30, +30, +30 and -30 degrees add up to zero, and the last ScaleTo names the
// original scale, so the piece ends exactly as it began. The four steps take 1.2 s.
engine::FiniteTimeAction* pawWiggle(float scale) {
    using namespace engine;
    return Sequence::create(Spawn::create(RotateBy::create(kWiggleStep, -kWiggleAngle),
                                          ScaleTo::create(kWiggleStep, scale * kWiggleGrowth)),
                            RotateBy::create(kWiggleStep, kWiggleAngle),
                            RotateBy::create(kWiggleStep, kWiggleAngle),
                            Spawn::create(RotateBy::create(kWiggleStep, -kWiggleAngle),
                                          ScaleTo::create(kWiggleStep, scale)));
}

}  // namespace

void Board::prepareBoard() {
    // Boards after the first open with the door instead and skip the wiggle and the tutorial call
    // below.
    if (boardIndex > 0) {
        playLargeDesDoor();
        return;
    }
    const std::int32_t kind = level ? level->kind : 0;
    bool wiggled = false;
    if (kind == static_cast<std::int32_t>(LevelKind::MatchFish) ||
        kind == static_cast<std::int32_t>(LevelKind::CollectKey)) {
        for (CandySprite* piece : pieces) {
            if (isFreePaw(piece)) {
                piece->runAction(pawWiggle(pieceScale));
                wiggled = true;
            }
        }
    }
    // Without a wiggling paw there is nothing to wait for. Otherwise the call comes after 1.5 s,
    // 0.3 s past the end of the wiggle.
    if (!wiggled) {
        showTutorial();
        return;
    }
    SoundManager::playEffectSound(kPawSound);
    // The tutorial waits for the wiggle and a short pause after it.
    runAction(engine::Sequence::create(engine::DelayTime::create(5 * kWiggleStep),
                                       engine::CallFunc::create([this] { showTutorial(); })));
}

// Also the step that opens play: turnState becomes StatePlay with or without a tutorial, so each
// path through prepareBoard that skips the door must end here. Clearing hasTutorial keeps a second
// call from raising the mask again.
void Board::showTutorial() {
    if (hasTutorial) {
        hasTutorial = false;
        setTutMask(true);
        tutorialActive = true;
    }
    turnState = StatePlay;
}
