/*
 * Builds the quit prompt from its layout: continuing only dismisses the dialog, while quitting
 * plays the click sound and ends the engine's director.
 */
#include "game/meta/ExitGameDialog.h"

#include "engine/core/Director.h"
#include "game/base/SoundManager.h"

ExitGameDialog::ExitGameDialog() {
    initWithMask(true, kMaskColor);
    Layout layout = attachLayout(kLayoutFile);
    _continueButton = wrapButton(layout.ui, "btn_conitnue", dismissCallback(false));
    _quitButton = wrapButton(layout.ui, "btn_quit", [] {
        SoundManager::playEffectSound(kClickSound);
        engine::Director::getInstance()->end();
    });
}
