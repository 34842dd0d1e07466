#pragma once

#include <vector>

#include "game/ui/Popup.h"

class TargetNode;

namespace engine {
class Widget;
}

// Offered when the moves run out with targets left: the targets still to reach, five more
// moves for gold ("btn_playon", showing the price) or for a video ("btn_playon_move"), and a
// close button. The play scene wires every button; only one such dialog exists at a time.
class OutOfMoveDialog : public Popup {
public:
    static constexpr const char* kLayoutFile = "dialog/OutOfMoveDlg.csb";
    // The gold price of five more moves.
    static constexpr int kPlayOnPrice = 25;

    // The open dialog, from its construction to its destruction; null otherwise.
    static OutOfMoveDialog* _instance;

    static OutOfMoveDialog* create() { return createDialog<OutOfMoveDialog>(); }
    // The price does not change with the player's gold: nothing to refresh.
    void updateGold() {}

    engine::Widget* _playOnButton = nullptr;      // "btn_playon": gold
    engine::Widget* _playOnMoveButton = nullptr;  // "btn_playon_move": video
    ScalingButton* _closeButton = nullptr;
    std::vector<TargetNode*> _targetNodes;  // children of "ui"

protected:
    friend class Popup;
    OutOfMoveDialog();
    ~OutOfMoveDialog() override;
};
