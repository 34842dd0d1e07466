/*
 * Builds the win dialog and schedules its star bursts. The factory stores the result of the
 * attempt, then initUIs fills the labels, hides the star sprites and calls showEffect for each
 * star earned. That queues a delayed call on the first star, which ends in playStarEffect placing
 * a pooled effect where the star stands.
 */
#include "game/meta/GameWinDialog.h"

#include <new>
#include <string>

#include "engine/content/Label.h"
#include "engine/content/LayoutLoader.h"
#include "engine/content/Sprite.h"
#include "engine/content/Timeline.h"
#include "engine/core/Actions.h"
#include "game/base/EffectNode.h"
#include "game/base/SoundManager.h"
#include "game/board/Level.h"
#include "game/candies/SpawnManager.h"
#include "game/ui/ScaledLayer.h"

GameWinDialog* GameWinDialog::createWithLevel(Level* level, std::int32_t score, int stars) {
    auto* dialog = new (std::nothrow) GameWinDialog(level, score, stars);
    if (!dialog) {
        return nullptr;
    }
    dialog->initWithMask(true, kMaskColor);
    dialog->initUIs();
    dialog->autorelease();
    return dialog;
}

void GameWinDialog::initUIs() {
    engine::Node* root = engine::loadLayout(kLayoutFile);
    pro::ScaledLayer::addRootChild(this, root);
    _ui = root->getChildByName("ui");
    engine::Timeline* timeline = engine::loadTimeline(kLayoutFile);
    root->runAction(timeline);
    timeline->playFrom(0, true);

    _nextButton = wrapButton(_ui, "btn_next", nullptr);
    _closeButton = wrapButton(_ui, "btn_close", nullptr);
    if (!_ui) {
        return;
    }
    _levelLabel = _ui->getChildByName<engine::Label>("lbl_level");
    if (_levelLabel && _level) {
        _levelLabel->setString("level " + std::to_string(_level->levelNumber));
    }
    _scoreLabel = _ui->getChildByName<engine::Label>("lbl_score");
    if (_scoreLabel) {
        _scoreLabel->setString("Score : " + std::to_string(_score));
    }
    // The sprites stay hidden: they serve as markers whose position, scale and rotation the bursts
    // copy.
    for (std::size_t i = 0; i < _stars.size(); ++i) {
        _stars[i] = _ui->getChildByName<engine::Sprite>("star_" + std::to_string(i + 1));
        if (_stars[i]) {
            _stars[i]->setVisible(false);
        }
    }
    // Two earned stars give bursts at 0 s and 0.5 s; zero or less gives none, and more than three
    // stops at the third.
    for (int star = 1; star <= _earnedStars && star <= 3; ++star) {
        if (engine::Sprite* sprite = _stars[static_cast<std::size_t>(star - 1)]) {
            showEffect(star, sprite->getPosition(), kStarInterval * static_cast<float>(star - 1));
        }
    }
}

void GameWinDialog::showEffect(int star, engine::Vec2 position, float delay) {
    // The bursts are timed on the first star, so they all stop when the dialog goes.
    engine::Sprite* timer = _stars[0];
    // Without the first star there is no timer, so the other stars get no burst either.
    if (!timer || star < 1 || star > 3) {
        return;
    }
    timer->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::CallFunc::create([this, star, position] { playStarEffect(star, position); })));
}

// Indexes the array unchecked, relying on showEffect having limited the star to 1..3.
void GameWinDialog::playStarEffect(int star, engine::Vec2 position) {
    SoundManager::playEffectSound(kStarSound);
    EffectNode* effect = SpawnManager::getInstance()->spawnEffect(kStarEffect);
    const engine::Sprite* sprite = _stars[static_cast<std::size_t>(star - 1)];
    // The sound has already played by now; an effect that cannot be placed still carries the
    // pool's reference, which must be given up here.
    if (!effect || !_ui || !sprite) {
        if (effect) {
            effect->release();
        }
        return;
    }
    _ui->addChild(effect);
    effect->release();  // the reference the pool handed over; "ui" keeps the burst now
    effect->showEffect();
    effect->setPosition(position);
    effect->setVisible(true);
    // A star scaled to 0.5 gets a burst scaled to 2, on each axis separately.
    effect->setScaleX(sprite->getScaleX() * kStarEffectScale);
    effect->setScaleY(sprite->getScaleY() * kStarEffectScale);
    effect->setRotation(sprite->getRotation());
}
