// The impatient player of the soak: it touches the board at random moments and checks
// that whatever a finger does, the board comes to rest sound and a met target is a win.
#include <algorithm>

#include "app/soak/SoakHost.h"
#include "app/soak/SoakRunner.h"
#include "engine/backends/headless/HeadlessApp.h"
#include "engine/core/Director.h"
#include "game/base/GameState.h"
#include "game/board/Board.h"
#include "game/board/Level.h"
#include "game/candies/CandySprite.h"

namespace {

constexpr int kCalmFrames = 6;
// The longest a finger stays down, in frames (3 s).
constexpr int kLongestHold = 180;
// Frames at rest after the bonus time before a won level counts as not reported.
constexpr int kWinGrace = 120;
constexpr float kBonusSecondsPerCell = 1.0f;

}  // namespace

engine::Vec2 SoakRunner::randomPoint() {
    // Any point over the board and a little beyond its edges, in design units.
    const float w = board_->cellSize.width;
    const float col = float(draw(board_->cols * 4 + 4)) / 4.0f - 1.0f;
    const float row = float(draw(board_->rows * 4 + 4)) / 4.0f - 1.0f;
    const engine::Vec2 local{board_->origin.x + col * w, board_->origin.y - row * w};
    return board_->content->convertToWorldSpace(local);
}

// A finger goes down somewhere and moves any distance in any direction, in one or
// several steps, and comes up.
void SoakRunner::dragSomewhere() {
    engine::Vec2 at = randomPoint();
    app_->touchBegan(at);
    app_->step(draw(4));
    const float w = board_->cellSize.width * board_->content->getScale();
    for (int moves = 1 + draw(3); moves > 0; --moves) {
        const float reach = w * float(draw(13)) / 4.0f;  // 0 to 3 cells
        const int towards = draw(8);
        const float dx = towards % 4 == 0 ? reach : towards % 4 == 2 ? -reach : 0;
        const float dy = towards % 4 == 1 ? reach : towards % 4 == 3 ? -reach : 0;
        at = {at.x + dx + float(draw(9) - 4), at.y + dy + float(draw(9) - 4)};
        app_->touchMoved(at);
        app_->step(1 + draw(3));
    }
    app_->touchEnded(at);
}

// A tap, often on a piece that is moving or about to explode.
void SoakRunner::tapSomething() {
    engine::Vec2 at = randomPoint();
    if (!board_->pieces.empty() && draw(2) == 0) {
        const CandySprite* piece = board_->pieces[draw(board_->pieces.count())];
        at = board_->content->convertToWorldSpace(piece->getPosition());
    }
    app_->touchBegan(at);
    app_->step(draw(3));
    app_->touchEnded(at);
}

// A finger rests on the board for up to three seconds (through a shuffle, a cascade, the
// bonus time) and then drags.
void SoakRunner::holdAFinger() {
    const engine::Vec2 at = randomPoint();
    app_->touchBegan(at);
    app_->step(1 + draw(kLongestHold));
    const float w = board_->cellSize.width * board_->content->getScale();
    const engine::Vec2 to{at.x + (draw(2) ? w : -w) * 0.6f, at.y};
    app_->touchMoved(to);
    app_->step(1);
    app_->touchEnded(to);
}

// As a player may whenever the booster bar takes touches: arm a booster, touch a cell,
// and disarm it again if the cell was refused.
void SoakRunner::useABooster() {
    if (!host_->barEnabled) {
        tapSomething();
        return;
    }
    const BoosterType kinds[] = {BoosterType::Fly, BoosterType::HV, BoosterType::Rubic};
    host_->armed = kinds[draw(3)];
    board_->awaitBoosterTarget();
    app_->step(draw(10));
    tapSomething();
    if (board_->getTurnState() == Board::StateBoosterTarget) {
        host_->armed = BoosterType::None;
        board_->cancelBoosterTarget();
    }
}

void SoakRunner::pauseAWhile() {
    GameState::_isPaused = true;
    app_->step(1 + draw(60));
    tapSomething();
    GameState::_isPaused = false;
}

void SoakRunner::actImpatiently() {
    switch (draw(10)) {
        case 0:
        case 1:
        case 2:
        case 3:
            dragSomewhere();
            break;
        case 4:
        case 5:
            tapSomething();
            break;
        case 6:
            holdAFinger();
            break;
        case 7:
        case 8:
            useABooster();
            break;
        default:
            pauseAWhile();
            break;
    }
}

// Whether the game is over: won, lost or out of moves. A level whose targets are met
// must end won, never out of moves.
bool SoakRunner::checkEnd(Report& report) {
    if (host_->outOfMoves > 0 && level_->isSuccess()) {
        ++report.missedWins;
        fault(report, "the targets are met but the level was reported out of moves");
        return true;
    }
    if (host_->wins > 0 || host_->outOfMoves > 0 || host_->loses > 0) {
        return true;
    }
    if (level_->isSuccess() && GameState::_isBonusTime) {
        // The bonus time ran; the win must follow as soon as the board is at rest.
        int calm = 0;
        app_->stepUntil(
            [&] {
                calm = board_->isAtRest() ? calm + 1 : 0;
                return host_->wins > 0 || calm > kWinGrace;
            },
            kBonusSecondsPerCell * float(board_->rows * board_->cols));
        if (host_->wins == 0) {
            ++report.missedWins;
            fault(report, "the targets are met but the win was never reported");
        }
        return true;
    }
    return false;
}

// One impatient move: an action at a random moment, more of them while the board is
// busy, until the board has come to rest; then its invariants and the end of the game.
bool SoakRunner::playImpatientMove(Report& report) {
    const double before = app_->director().getElapsedTime();
    app_->step(draw(30));
    actImpatiently();
    ++report.moves;
    int calm = 0;
    bool rested = false;
    const auto limit = [&] {
        float seconds = options_.restLimit;
        if (GameState::_isBonusTime) {
            seconds += kBonusSecondsPerCell * float(board_->rows * board_->cols);
        }
        return seconds;
    };
    while (app_->director().getElapsedTime() - before < limit()) {
        if (host_->wins > 0 || host_->outOfMoves > 0 || host_->loses > 0) {
            break;
        }
        const bool atRest = this->atRest();
        if (!atRest && draw(20) == 0) {
            actImpatiently();  // mid-cascade, mid-flight, during the bonus time
        } else {
            app_->step(1);
        }
        calm = this->atRest() ? calm + 1 : 0;
        if (calm >= kCalmFrames) {
            rested = true;
            break;
        }
    }
    const double took = app_->director().getElapsedTime() - before;
    report.simulatedSeconds += took;
    report.longestMove = std::max(report.longestMove, took);
    if (checkEnd(report)) {
        return false;
    }
    return judgeRest(report, rested, "an impatient move");
}
