#include "game/ui/SoundSwitches.h"

#include "engine/content/CheckBox.h"
#include "game/base/SoundManager.h"
#include "game/ui/Popup.h"

namespace {

// The box follows the setting itself; the click plays after the toggle, so switching the
// effects off is already silent.
engine::CheckBox* bindSwitch(engine::Node* ui, const char* name, bool on, void (*toggle)()) {
    auto* box = ui ? ui->getChildByName<engine::CheckBox>(name) : nullptr;
    if (!box) {
        return nullptr;
    }
    box->setSelected(on);
    box->addEventListener([toggle](engine::CheckBox*, engine::CheckBox::EventType) {
        toggle();
        SoundManager::playEffectSound(Popup::kClickSound);
    });
    return box;
}

}  // namespace

SoundSwitches bindSoundSwitches(engine::Node* ui) {
    return {
        bindSwitch(ui, "check_music", SoundManager::_bgMusicOn, &SoundManager::toggleBgMusicOn),
        bindSwitch(ui, "check_sound", SoundManager::_effectsOn, &SoundManager::toggleEffectsOn)};
}
