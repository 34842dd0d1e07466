#pragma once

#include "engine/core/Node.h"
#include "game/board/TargetSink.h"

class Board;

// The small doors of one board as the target sink sees them. It lives as a child of its
// board, so it goes with it; the board that plays hands it to the sink (Board::claimDoorGate)
// and a gate that goes away takes itself back from the sink.
class BoardDoorGate : public engine::Node, public TargetSink::DoorGate {
public:
    static constexpr const char* kName = "doorGate";

    static BoardDoorGate* create(Board* board);

    bool isTargetSmallDoor() const override;
    bool isSmallDoorAllOpened() const override;
    void openNextSmallSrcDoor() override;

    // Hands this gate to the current target bar (nothing without one).
    void claim();

protected:
    explicit BoardDoorGate(Board* board) : board_(board) {}
    ~BoardDoorGate() override;

private:
    Board* board_;
    // The gate the bar was last given, so that only that one takes itself back.
    static BoardDoorGate* claimed_;
};
