// The boards of the play scene: building and placing them, the preview of a level with
// several boards, and the slide to the next board.
#include "engine/core/Actions.h"
#include "game/base/SoundManager.h"
#include "game/board/Board.h"
#include "game/board/Level.h"
#include "game/flow/BoosterBar.h"
#include "game/flow/GamePlayScene.h"
#include "game/flow/TargetBar.h"
#include "game/meta/LevelTaskDialog.h"
#include "game/progress/GameData.h"

namespace {

constexpr float kDesignWidth = 720.0f;
constexpr float kDesignHeight = 1280.0f;
// The level kind whose boards stack into one tall mine.
constexpr std::int32_t kGoldKind = 1;

// Where board i + 1 lies from board i, by the level's direction code: 1 below, 2 right,
// 3 above, 4 left; the slide moves the screen the other way.
engine::Vec2 boardStep(std::int32_t direction) {
    switch (direction) {
        case 1:
            return {0, -kDesignHeight};
        case 2:
            return {kDesignWidth, 0};
        case 3:
            return {0, kDesignHeight};
        case 4:
            return {-kDesignWidth, 0};
        default:
            return {0, 0};
    }
}

}  // namespace

bool GamePlayScene::showWholeBoard() {
    engine::Vec2 p{360, 640 + gameData_->bannerHeight};
    for (int i = 0; i < boardCount; ++i) {
        Board* board = Board::create();
        if (!board->initWithLevel(level_, i)) {
            return false;
        }
        board->stopPlay();
        boardHosts_[static_cast<std::size_t>(i)] =
            std::make_unique<PlayBoardHost>(*this, [this, i] { return currentBoard == i; });
        board->host = boardHosts_[static_cast<std::size_t>(i)].get();
        // The board's holder carries the position, so the screen-shape correction scales
        // the board about its own centre.
        board->content->setPosition(0, 0);
        boards_[static_cast<std::size_t>(i)] = board;
    }
    const float s = boardSlideScale();
    for (int i = 0; i < boardCount; ++i) {
        if (i > 0) {
            p += boardStep(level_->boardDirection[i]) * s;
        }
        addChildLayout(boards_[static_cast<std::size_t>(i)], pro::ScaleMode::Fit, p,
                       pro::VerticalAnchor::None, pro::HorizontalAnchor::None, kBoardZ);
    }
    showOnlyBoardInPlay();
    if (boardCount == 1) {
        openTaskDialog();
    } else {
        previewBoards();
    }
    return true;
}

float GamePlayScene::boardSlideScale() const {
    const Board* first = boards_[0];
    if (boardCount > 1 && level_->kind == kGoldKind && first) {
        // The boards of a gold level follow each other without a gap: one board height.
        return first->cellSize.width * static_cast<float>(first->rows) / kDesignHeight;
    }
    return 1.0f;
}

engine::Vec2 GamePlayScene::slideVector() const {
    // Always the direction of board 1: the level's boards lie in one line.
    const std::int32_t direction = boardCount > 1 ? level_->boardDirection[1] : 0;
    return boardStep(direction) * -1.0f * boardSlideScale();
}

// The slides move the boards' holders, whose positions are in design units on every
// screen shape, so the boards end exactly where the level places them.
void GamePlayScene::previewBoards() {
    const float seconds = static_cast<float>(boardCount - 1);
    const engine::Vec2 there = slideVector() * seconds;
    for (int i = 0; i < boardCount; ++i) {
        Board* board = boards_[static_cast<std::size_t>(i)];
        raiseBoard(board, kSlidingBoardZ);
        auto* slide = engine::Sequence::create(
            engine::DelayTime::create(kPreviewWait), engine::Show::create(),
            engine::MoveBy::create(seconds, there), engine::DelayTime::create(kPreviewPause),
            engine::MoveBy::create(seconds, there * -1));
        if (i == 0) {
            board->getParent()->runAction(
                engine::Sequence::create(slide, engine::CallFunc::create([this] {
                                             showOnlyBoardInPlay();
                                             openTaskDialog();
                                             raiseBoard(boards_[0], kBoardZ);
                                         })));
        } else {
            board->getParent()->runAction(slide);
        }
    }
}

void GamePlayScene::openTaskDialog() {
    if (LevelTaskDialog* banner = LevelTaskDialog::createWithLevel(level_)) {
        banner->show(this, kDialogZ, nullptr, false);
    }
    playSound("level_open.ogg");
}

// A board that is not in play takes no touch, yet next to the one in play (a gold level's
// next board lies right below it, in the strip above the booster bar) its candies would
// look like part of the game. So only the board in play is drawn, except while they slide.
void GamePlayScene::showOnlyBoardInPlay() {
    for (int i = 0; i < boardCount; ++i) {
        Board* board = boards_[static_cast<std::size_t>(i)];
        if (board && board->getParent()) {
            board->getParent()->setVisible(i == currentBoard);
        }
    }
}

void GamePlayScene::raiseBoard(Board* board, int z) {
    if (board && board->getParent()) {
        board->getParent()->setLocalZOrder(z);
    }
}

void GamePlayScene::connectCurrentBoard() {
    // The boosters act on the current board; the target bar keeps the board the player
    // can see, whose turn its extra moves hold.
    if (Board* board = getCurrentBoard()) {
        targetBar_->setBoard(board);
        if (boosterBar_) {
            boosterBar_->setBoard(board);
        }
    }
}

void GamePlayScene::switchBoard() {
    if (!level_) {
        return;
    }
    currentBoard += 1;
    boardCount = std::min(level_->boardCount, kMaxBoards);
    if (currentBoard >= boardCount) {
        return;
    }
    const engine::Vec2 v = slideVector();
    for (int i = 0; i < boardCount; ++i) {
        Board* board = boards_[static_cast<std::size_t>(i)];
        raiseBoard(board, kSlidingBoardZ);
        board->getParent()->runAction(
            engine::Sequence::create(engine::DelayTime::create(kSwitchWait), engine::Show::create(),
                                     engine::MoveBy::create(kSwitchSlide, v),
                                     engine::CallFunc::create([this, i] { onBoardSlid(i); })));
    }
    connectCurrentBoard();
}

void GamePlayScene::onBoardSlid(int index) {
    Board* board = getBoard(index);
    if (!board) {
        return;
    }
    board->stopPlay();
    if (index != currentBoard) {
        board->getParent()->setVisible(false);
        return;
    }
    board->prepareBoard();
    raiseBoard(board, kBoardZ);
    connectCurrentBoard();
}

TargetSink* GamePlayScene::targetSink() const {
    // Before the bar is built the board reports where a board without a scene would.
    return targetBar_ ? static_cast<TargetSink*>(targetBar_) : TargetSink::current();
}
