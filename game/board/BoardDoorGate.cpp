#include "game/board/BoardDoorGate.h"

#include "game/board/Board.h"

BoardDoorGate* BoardDoorGate::claimed_ = nullptr;

BoardDoorGate* BoardDoorGate::create(Board* board) {
    auto* gate = new BoardDoorGate(board);
    gate->init();
    gate->setName(kName);
    gate->autorelease();
    return gate;
}

BoardDoorGate::~BoardDoorGate() {
    if (claimed_ != this) {
        return;
    }
    claimed_ = nullptr;
    // The gate goes with its board, which is half taken down by now: its host cannot be
    // asked any more. The sink it was handed to is the current one.
    if (TargetSink* bar = TargetSink::current()) {
        bar->setDoorGate(nullptr);
    }
}

bool BoardDoorGate::isTargetSmallDoor() const {
    return board_->isTargetSmallDoor();
}

bool BoardDoorGate::isSmallDoorAllOpened() const {
    return board_->isSmallDoorAllOpened();
}

void BoardDoorGate::openNextSmallSrcDoor() {
    board_->openNextSmallSrcDoor();
}

void BoardDoorGate::claim() {
    if (TargetSink* bar = targetSinkOf(board_)) {
        bar->setDoorGate(this);
        claimed_ = this;
    }
}
