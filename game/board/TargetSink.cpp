/*
 * Makes the newest sink the current one, which serves boards without a host; a host's own answer
 * is final, even null.
 */
#include "game/board/TargetSink.h"

#include "game/board/Board.h"

TargetSink* TargetSink::_current = nullptr;

TargetSink::TargetSink() {
    _current = this;
}

TargetSink::~TargetSink() {
    if (_current == this) {
        _current = nullptr;
    }
}

TargetSink* targetSinkOf(const Board* board) {
    if (board && board->host) {
        return board->host->targetSink();
    }
    return TargetSink::current();
}
