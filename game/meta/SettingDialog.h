#pragma once

#include "game/ui/Popup.h"
#include "game/ui/SoundSwitches.h"

// The settings of the level map: the music and sound switches, the way to the rate dialog
// and to the exit confirmation. Either of those opens on this dialog's parent in its place.
class SettingDialog : public Popup {
public:
    static constexpr const char* kLayoutFile = "dialog/SettingDlg.csb";

    static SettingDialog* create() { return createDialog<SettingDialog>(); }

    ScalingButton* _closeButton = nullptr;
    ScalingButton* _quitButton = nullptr;
    ScalingButton* _rateButton = nullptr;
    SoundSwitches _switches;

protected:
    friend class Popup;
    SettingDialog();

private:
    // Shows `next` where this dialog is and lets this one go.
    void replaceWith(Popup* next);
};
