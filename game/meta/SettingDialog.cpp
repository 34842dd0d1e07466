/*
 * Wires the settings buttons and switches, and swaps this dialog for the exit or rate dialog
 * through replaceWith.
 */
#include "game/meta/SettingDialog.h"

#include "game/base/SoundManager.h"
#include "game/meta/ExitGameDialog.h"
#include "game/meta/RateDailog.h"

SettingDialog::SettingDialog() {
    initWithMask(false, kMaskColor);
    Layout layout = attachLayout(kLayoutFile);
    _closeButton = wrapButton(layout.ui, "btn_close", [this] { close(true, nullptr); });
    _onCloseCallback = [] { SoundManager::playEffectSound(kClickSound); };
    _switches = bindSoundSwitches(layout.ui);
    _quitButton = wrapButton(layout.ui, "btn_quit", [this] {
        SoundManager::playEffectSound(kClickSound);
        replaceWith(ExitGameDialog::create());
    });
    _rateButton = wrapButton(layout.ui, "btn_rate", [this] {
        SoundManager::playEffectSound(kClickSound);
        replaceWith(RateDailog::create());
    });
}

void SettingDialog::replaceWith(Popup* next) {
    if (isClosing()) {
        return;  // a second tap while leaving opens nothing more
    }
    // The next dialog is shown before this one closes, because closing can detach this dialog and
    // lose the parent. With no next dialog or no parent, this one still closes.
    if (next && getParent()) {
        next->show(getParent(), kDialogZOrder, nullptr, false);
    }
    close(false, nullptr);
}
