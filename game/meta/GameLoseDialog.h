#pragma once

#include "game/ui/Popup.h"

namespace engine {
class Label;
}

// The lose dialog: the level number with a try-again and a close button, whose actions the
// play scene gives.
class GameLoseDialog : public Popup {
public:
    static constexpr const char* kLayoutFile = "dialog/GameLoseDlg.csb";

    static GameLoseDialog* create() { return createDialog<GameLoseDialog>(); }

    ScalingButton* _closeButton = nullptr;
    ScalingButton* _tryAgainButton = nullptr;
    engine::Label* _levelLabel = nullptr;

protected:
    friend class Popup;
    GameLoseDialog();
};
