#pragma once

#include "game/ui/Popup.h"

namespace engine {
class CheckBox;
}

// The pause dialog: the music and sound switches, and close, quit and retry buttons whose
// actions the play scene gives. The back key leaves it the quick way: the dialog closes
// without its close callback and the game resumes.
class GamePauseDialog : public Popup {
public:
    static constexpr const char* kLayoutFile = "dialog/PauseDlg.csb";

    static GamePauseDialog* create() { return createDialog<GamePauseDialog>(); }

    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    ScalingButton* _closeButton = nullptr;
    ScalingButton* _quitButton = nullptr;
    ScalingButton* _retryButton = nullptr;
    engine::CheckBox* _musicCheck = nullptr;
    engine::CheckBox* _soundCheck = nullptr;

protected:
    friend class Popup;
    GamePauseDialog();

private:
    void bindSwitches(engine::Node* ui);
};
