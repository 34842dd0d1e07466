// The banner over the board after a high-scoring move, and the shuffle notice.
#include <array>

#include "engine/content/Sprite.h"
#include "engine/core/Actions.h"
#include "game/base/GameState.h"
#include "game/base/Math.h"
#include "game/base/SoundManager.h"
#include "game/board/Board.h"
#include "game/candies/SpawnManager.h"

namespace {

struct Praise {
    const char* image;
    int sound;
};

// Picture and sound share a row, so a draw of 2 shows the omgenie picture and plays sound 11.
// showPraise draws with a literal 4, which has to match the number of rows, because operator[]
// does not check the index.
constexpr std::array<Praise, 4> kPraises = {{
    {"image/plist/game_ui/praise_genieous.png", 9},
    {"image/plist/game_ui/praise_gemazing.png", 10},
    {"image/plist/game_ui/praise_omgenie.png", 11},
    {"image/plist/game_ui/praise_yougem.png", 12},
}};
constexpr const char* kShuffleImage = "image/plist/game_ui/ui_shuffling.png";
constexpr int kShuffleEffect = 81;
constexpr int kGlowEffect = 72;
constexpr float kEffectSeconds = 1.0f;
constexpr float kShuffleEffectScale = 2.0f;

// The banner opens from a thin vertical strip, settles, holds and closes again.
engine::FiniteTimeAction* bannerMotion() {
    // The steps add up to 1.1 s (0.05 + 0.5 + 0.5 + 0.05). RemoveSelf has to stay last, or the
    // banner would vanish before it has closed.
    return engine::Sequence::create(
        engine::ScaleTo::create(0.05f, 1.4f, 1.4f), engine::ScaleTo::create(0.5f, 1.3f, 1.3f),
        engine::DelayTime::create(0.5f), engine::ScaleTo::create(0.05f, 0.1f, 1.4f),
        engine::RemoveSelf::create());
}

}  // namespace

void Board::showPraise(TextType kind) {
    if (GameState::_isBonusTime) {
        return;
    }
    SpawnManager* factory = SpawnManager::getInstance();
    // Every kind other than Praise keeps this image and gets the shuffle effect below, without a
    // sound from here; shuffling() plays its own.
    const char* image = kShuffleImage;
    if (kind == TextType::Praise) {
        const Praise& praise = kPraises[static_cast<std::size_t>(Math::random(4))];
        image = praise.image;
        SoundManager::playEffectSound(praise.sound);
    } else {
        showEffect(factory->spawnEffect(kShuffleEffect), {0, 0}, kEffectSeconds,
                   kShuffleEffectScale);
    }
    engine::Sprite* banner = engine::Sprite::createWithSpriteFrameName(image);
    banner->setPosition(0, 0);
    banner->setVisible(true);
    // ScaleTo starts from the sprite's current scale, so this narrow width is what makes the
    // banner open sideways.
    banner->setScale(0.1f, 1.4f);
    effectLayer->addChild(banner);
    banner->runAction(bannerMotion());
    showEffect(factory->spawnEffect(kGlowEffect), {0, 0}, kEffectSeconds, 1.0f);
}
