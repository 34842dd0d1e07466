#include "game/meta/GamePauseDialog.h"

#include "engine/content/CheckBox.h"
#include "game/flow/SoundManager.h"
#include "game/meta/LevelDialogHost.h"

GamePauseDialog::GamePauseDialog() {
    initWithMask(true, kMaskColor);
    Layout layout = attachLayout(kLayoutFile);
    _closeButton = wrapButton(layout.ui, "btn_close", nullptr);
    _quitButton = wrapButton(layout.ui, "btn_quit", nullptr);
    _retryButton = wrapButton(layout.ui, "btn_retry", nullptr);
    bindSwitches(layout.ui);
}

void GamePauseDialog::bindSwitches(engine::Node* ui) {
    if (!ui) {
        return;
    }
    _musicCheck = ui->getChildByName<engine::CheckBox>("check_music");
    if (_musicCheck) {
        _musicCheck->setSelected(SoundManager::_bgMusicOn);
        _musicCheck->addEventListener([](engine::CheckBox*, engine::CheckBox::EventType) {
            SoundManager::toggleBgMusicOn();
            SoundManager::playEffectSound(kClickSound);
        });
    }
    _soundCheck = ui->getChildByName<engine::CheckBox>("check_sound");
    if (_soundCheck) {
        _soundCheck->setSelected(SoundManager::_effectsOn);
        _soundCheck->addEventListener([](engine::CheckBox*, engine::CheckBox::EventType) {
            SoundManager::toggleEffectsOn();
            SoundManager::playEffectSound(kClickSound);
        });
    }
}

void GamePauseDialog::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    if (key == engine::KeyCode::Back || key == engine::KeyCode::Backspace) {
        if (!isClosing()) {
            SoundManager::playEffectSound(kClickSound);
            close(false, nullptr);
            if (LevelDialogHost* host = LevelDialogHost::get()) {
                host->resumeGame();
            }
        }
    }
    event->stopPropagation();
}
