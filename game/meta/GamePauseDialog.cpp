/*
 * Wires the pause layout to the dialog and handles the back key itself. The buttons get no action
 * here, while the key closes the dialog and resumes the game through the level's dialog host.
 */
#include "game/meta/GamePauseDialog.h"

#include "engine/content/CheckBox.h"
#include "game/base/SoundManager.h"
#include "game/meta/LevelDialogHost.h"
#include "game/ui/SoundSwitches.h"

GamePauseDialog::GamePauseDialog() {
    initWithMask(true, kMaskColor);
    Layout layout = attachLayout(kLayoutFile);
    _closeButton = wrapButton(layout.ui, "btn_close", nullptr);
    _quitButton = wrapButton(layout.ui, "btn_quit", nullptr);
    _retryButton = wrapButton(layout.ui, "btn_retry", nullptr);
    bindSwitches(layout.ui);
}

void GamePauseDialog::bindSwitches(engine::Node* ui) {
    const SoundSwitches switches = bindSoundSwitches(ui);
    _musicCheck = switches.music;
    _soundCheck = switches.sound;
}

void GamePauseDialog::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    if (key == engine::KeyCode::Back || key == engine::KeyCode::Backspace) {
        // A second press during closing would otherwise click and resume the game again.
        if (!isClosing()) {
            SoundManager::playEffectSound(kClickSound);
            close(false, nullptr);
            if (LevelDialogHost* host = LevelDialogHost::get()) {
                host->resumeGame();
            }
        }
    }
    // Runs for handled and ignored keys alike.
    event->stopPropagation();
}
