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
    if (TargetBar* bar = TargetBar::getInstance()) {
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
    if (TargetBar* bar = TargetBar::getInstance()) {
        bar->setDoorGate(this);
        claimed_ = this;
    }
}
