/*
 * Builds the start menu from its layout and a looping timeline, then adds what the layout cannot
 * hold: a working play button, the animated character and the settings listeners. A tap on play
 * fades to the level map. The sound checkboxes keep no state of their own but mirror and flip the
 * flags in SoundManager. Parts absent from the layout or the disk are skipped while binding, so
 * the members pointing at them are set only when the part was found.
 */
#include "game/flow/StartScene.h"

#include "engine/content/CheckBox.h"
#include "engine/content/LayoutLoader.h"
#include "engine/content/ParticleSystem.h"
#include "engine/content/SkeletonAnimation.h"
#include "engine/content/Sprite.h"
#include "engine/core/Director.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/Transition.h"
#include "game/base/SoundManager.h"
#include "game/meta/LevelSelectScene.h"
#include "game/ui/ScaledLayer.h"
#include "game/ui/ScalingButton.h"

StartScene::StartScene() = default;

StartScene::~StartScene() = default;

engine::Scene* StartScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (StartScene* layer = create()) {
        scene->addChild(layer);
    }
    return scene;
}

StartScene* StartScene::create() {
    // Same ownership as in the splash: a failed init releases the layer, a good one leaves it to
    // the scene that adds it.
    auto* layer = new StartScene();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool StartScene::init() {
    if (!Layer::init()) {
        return false;
    }
    _root = engine::loadLayout(kLayoutFile);
    addChild(_root);
    engine::Timeline* timeline = engine::loadTimeline(kLayoutFile);
    _root->runAction(timeline);
    timeline->playFrom(0, true);

    // The button is bound before the character, which lifts it above itself, and both come before
    // the scaling below, which reads the members these calls fill in.
    bindPlayButton(_root);
    addCharacter(_root);
    bindSettings(_root);

    SoundManager::playEffectSound(kClickSound);
    // The title, the character and the play button keep their shape on every screen, the
    // background is stretched with the window.
    for (engine::Node* node :
         {_root->findChildByName(kTitleName), static_cast<engine::Node*>(_skeleton),
          static_cast<engine::Node*>(_playButton)}) {
        pro::ScaledLayer::adjustNodeScale(node, pro::ScaleMode::Fit);
    }
    // The settings panel itself is not corrected here, so the two checks inside it are corrected
    // one by one, like the check that opens it.
    for (engine::Node* check :
         {static_cast<engine::Node*>(_settingsCheck), static_cast<engine::Node*>(_effectsCheck),
          static_cast<engine::Node*>(_musicCheck)}) {
        pro::ScaledLayer::adjustNodeScale(check, pro::ScaleMode::Fit);
    }
    SoundManager::playBgMusic(SoundManager::kMusicMainMenu);
    return true;
}

void StartScene::bindPlayButton(engine::Node* root) {
    auto* sprite = root->findChildByName<engine::Sprite>(kPlayButtonName);
    if (sprite == nullptr) {
        return;
    }
    // Parent and z-order are read before the sprite is wrapped, so the button takes the sprite's
    // old place whatever the wrapping does to the sprite.
    engine::Node* parent = sprite->getParent();
    const int z = sprite->getLocalZOrder();
    _playButton = ScalingButton::buttonWithSprite(
        sprite, [this] { openLevelMap(); }, BUTTON_TYPE_PRESS);
    parent->addChild(_playButton, z);
}

void StartScene::openLevelMap() {
    SoundManager::playEffectSound(kClickSound);
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(kFadeSeconds, LevelSelectScene::createScene()));
    // The menu can still be on screen during the fade; with touch off, a second tap cannot start
    // another replacement. Needs a bound play button, which holds when the call comes from its own
    // callback.
    _playButton->setTouchEnabled(false);
}

void StartScene::addCharacter(engine::Node* root) {
    const engine::FileSystem& files = engine::FileSystem::instance();
    // Returning here skips the particles as well: they appear only along with the character.
    if (!files.exists(kSkeletonFile)) {
        return;
    }
    _skeleton = engine::SkeletonAnimation::createWithFiles(kSkeletonFile, kSkeletonAtlas, 1.0f);
    _skeleton->setAnimation(0, kSkeletonAnimation, true);
    const engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    // The centre of the visible area: with origin (0, 60) and size 720 x 1160 that is (360, 640).
    _skeleton->setPosition(director->getVisibleOrigin() +
                           engine::Vec2(visible.width / 2, visible.height / 2));
    root->addChild(_skeleton, kSkeletonZOrder);
    if (_playButton != nullptr) {
        // Z-order ranks siblings only, so this puts the button in front of the character when both
        // hang on the root.
        _playButton->setLocalZOrder(kSkeletonZOrder + 1);
    }
    if (files.exists(kParticleFile)) {
        if (engine::ParticleSystem* particles = engine::ParticleSystem::create(kParticleFile)) {
            addChild(particles);
        }
    }
}

void StartScene::bindSettings(engine::Node* root) {
    _settingsPanel = root->findChildByName(kSettingsPanelName);
    if (_settingsPanel != nullptr) {
        // The panel starts hidden and its check unselected. The two must agree, as the listener
        // shows or hides the panel by the event type.
        _settingsPanel->setVisible(false);
        _effectsCheck = _settingsPanel->findChildByName<engine::CheckBox>(kEffectsCheckName);
        _musicCheck = _settingsPanel->findChildByName<engine::CheckBox>(kMusicCheckName);
    }
    _settingsCheck = root->findChildByName<engine::CheckBox>(kSettingsCheckName);
    if (_settingsCheck != nullptr) {
        _settingsCheck->setSelected(false);
        _settingsCheck->addEventListener(
            [this](engine::CheckBox*, engine::CheckBox::EventType type) {
                if (_settingsPanel != nullptr) {
                    _settingsPanel->setVisible(type == engine::CheckBox::EventType::Selected);
                }
            });
    }
    if (_effectsCheck != nullptr) {
        // The box is set from the flag before the listener is added. The listener flips the flag
        // without looking at the event type, so the two stay in step only if they start equal.
        _effectsCheck->setSelected(SoundManager::_effectsOn);
        _effectsCheck->addEventListener([](engine::CheckBox*, engine::CheckBox::EventType) {
            // Toggled first, so the click is played under the new setting.
            SoundManager::toggleEffectsOn();
            SoundManager::playEffectSound(kClickSound);
        });
    }
    if (_musicCheck != nullptr) {
        // Paired with its flag in the same way as the effects check; the click here still goes
        // through the effects, not the music.
        _musicCheck->setSelected(SoundManager::_bgMusicOn);
        _musicCheck->addEventListener([](engine::CheckBox*, engine::CheckBox::EventType) {
            SoundManager::toggleBgMusicOn();
            SoundManager::playEffectSound(kClickSound);
        });
    }
}
