#pragma once

#include "game/ui/Popup.h"

// Asked on the level map when the player presses back: continue playing or quit the game.
class ExitGameDialog : public Popup {
public:
    static constexpr const char* kLayoutFile = "dialog/ExitGameDlg.csb";

    static ExitGameDialog* create() { return createDialog<ExitGameDialog>(); }

    ScalingButton* _continueButton = nullptr;  // "btn_conitnue", spelled so in the layout
    ScalingButton* _quitButton = nullptr;

protected:
    friend class Popup;
    ExitGameDialog();
};
