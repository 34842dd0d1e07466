#pragma once

#include <array>

#include "game/ui/Popup.h"

class HeartNode;

// Shown when a level is left and costs a life: five hearts, the lives left whole, the one
// just lost breaking and the rest broken, with a close and an OK button. Both save the
// lives snapshot; the play scene replaces their actions with its own.
class BreakHeartDialog : public Popup {
public:
    static constexpr const char* kLayoutFile = "dialog/BreakHeart.csb";
    static constexpr int kHeartCount = 5;

    static BreakHeartDialog* create() { return createDialog<BreakHeartDialog>(); }

    std::array<HeartNode*, kHeartCount> _hearts{};  // children of "ui", null where missing
    ScalingButton* _closeButton = nullptr;
    ScalingButton* _okButton = nullptr;

protected:
    friend class Popup;
    BreakHeartDialog();

private:
    void placeHearts(engine::Node* ui);
    // Whole below `lives`, breaking at `lives`, broken above.
    void showLives(int lives);
};
