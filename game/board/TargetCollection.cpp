/*
 * Counts a destroyed piece towards a level target and shows it flying to the target bar.
 * collectPiece finds the target through targetIndexFor, lowers its remaining count at once and
 * then starts the flight, so the bar hears of it later than the level does. When there is nothing
 * to fly, the bar is told immediately instead.
 */
#include "game/board/TargetCollection.h"

#include <algorithm>
#include <string_view>

#include "engine/content/Sprite.h"
#include "engine/core/Actions.h"
#include "game/base/GoldSplineAction.h"
#include "game/board/Board.h"
#include "game/board/Level.h"
#include "game/board/TargetSink.h"
#include "game/candies/CandySprite.h"
#include "game/candies/PieceImages.h"

namespace TargetCollection {
namespace {

constexpr float kCopyScale = 0.7f;

bool hasOwnRule(int kind) {
    // Drop items, ore, keys, marks and the treasure count through their own kinds.
    return (kind >= 102 && kind <= 103) || (kind >= 106 && kind <= 110) ||
           (kind >= 119 && kind <= 126) || kind == 128;
}

bool endsWithPng(std::string_view name) {
    return name.size() > 4 && name.substr(name.size() - 4) == ".png";
}

void notifyBar(const Board* board, int index) {
    if (TargetSink* bar = targetSinkOf(board)) {
        bar->notifyUseTarget(index);
    }
}

}  // namespace

void flyToBar(Board& board, engine::Node* copy, engine::Vec2 from, int index, float seconds,
              bool goldCurve) {
    // Telling the bar here keeps it in step with a count that has already dropped.
    if (!copy || !board.effectLayer || !board.content) {
        notifyBar(&board, index);
        return;
    }
    copy->setPosition(from);
    board.effectLayer->addChild(copy);
    const engine::Vec2 to = board.content->convertToNodeSpace(kBarPoint);
    engine::FiniteTimeAction* flight = goldCurve
                                           ? static_cast<engine::FiniteTimeAction*>(
                                                 GoldSplineAction::create(seconds, from, to, 1.0f))
                                           : engine::MoveTo::create(seconds, to);
    // The callback holds only the index, so landing does not touch `board`. With a null board, the
    // sink that is current at that moment is told, if there is one. The copy removes itself last.
    copy->runAction(engine::Sequence::create(
        flight, engine::CallFunc::create([index] { notifyBar(nullptr, index); }),
        engine::RemoveSelf::create()));
}

namespace {

void flyCopy(Board& board, int kind, engine::Vec2 from, int index) {
    const std::string_view image = pieceImageName(kind);
    engine::Sprite* copy = nullptr;
    // Without a .png image `copy` stays null, and flyToBar then skips the flight.
    if (endsWithPng(image)) {
        copy = engine::Sprite::createWithSpriteFrameName(image);
        copy->setScale(board.pieceScale * kCopyScale);
    }
    flyToBar(board, copy, from, index, kFlightSeconds, false);
}

}  // namespace

int targetIndexFor(const Board& board, int kind) {
    const Level* level = board.level;
    if (!level || hasOwnRule(kind)) {
        return -1;
    }
    const int count = std::min(level->targetCount, Level::kMaxTargets);
    for (int i = 0; i < count; ++i) {
        // Used-up entries are passed over. If two entries share an id with counts 1 and 2, the
        // first piece counts for index 0 and the next two for index 1.
        if (level->targetsLeft[i].id == kind && level->targetsLeft[i].count >= 1) {
            return i;
        }
    }
    return -1;
}

bool collectPiece(CandySprite& piece) {
    Board* board = piece.board;
    if (!board || !board->content) {
        return false;
    }
    const int kind = idValue(piece.getType());
    const int index = targetIndexFor(*board, kind);
    if (index < 0) {
        return false;
    }
    // An index of 0 or more is found only on a board with a level, so `level` is not null here.
    board->level->targetsLeft[index].count -= 1;
    engine::Node* parent = piece.getParent();
    // The position is relative to the piece's parent, so it goes through world space into the
    // content node's space.
    const engine::Vec2 from =
        parent
            ? board->content->convertToNodeSpace(parent->convertToWorldSpace(piece.getPosition()))
            : piece.getPosition();
    flyCopy(*board, kind, from, index);
    return true;
}

}  // namespace TargetCollection
