// The impatient player of the soak: it touches the board at random moments and checks
// that whatever a finger does, the board comes to rest sound and a met target is a win.
#include <algorithm>

#include "app/soak/SoakRunner.h"
#include "engine/backends/headless/HeadlessApp.h"
#include "engine/core/Director.h"
#include "game/base/GameState.h"
#include "game/board/Board.h"
#include "game/board/Level.h"
#include "game/candies/CandySprite.h"

namespace {

// The longest a finger stays down, in frames (3 s).
constexpr int kLongestHold = 180;
// Frames at rest after the bonus time before a won level counts as not reported.
constexpr int kWinGrace = 120;
constexpr float kBonusSecondsPerCell = 1.0f;

}  // namespace

engine::Vec2 SoakRunner::randomPoint() {
    // Any point over the board and a little beyond its edges, in design units.
    const Board& board = game_.board();
    const float w = board.cellSize.width;
    const float col = float(draw(board.cols * 4 + 4)) / 4.0f - 1.0f;
    const float row = float(draw(board.rows * 4 + 4)) / 4.0f - 1.0f;
    const engine::Vec2 local{board.origin.x + col * w, board.origin.y - row * w};
    return board.content->convertToWorldSpace(local);
}

// A finger goes down somewhere and moves any distance in any direction, in one or
// several steps, and comes up.
void SoakRunner::dragSomewhere() {
    engine::Vec2 at = randomPoint();
    game_.touch(engine::TouchPhase::Began, at);
    game_.step(draw(4));
    const float w = game_.board().cellSize.width * game_.board().content->getScale();
    for (int moves = 1 + draw(3); moves > 0; --moves) {
        const float reach = w * float(draw(13)) / 4.0f;  // 0 to 3 cells
        const int towards = draw(8);
        const float dx = towards % 4 == 0 ? reach : towards % 4 == 2 ? -reach : 0;
        const float dy = towards % 4 == 1 ? reach : towards % 4 == 3 ? -reach : 0;
        at = {at.x + dx + float(draw(9) - 4), at.y + dy + float(draw(9) - 4)};
        game_.touch(engine::TouchPhase::Moved, at);
        game_.step(1 + draw(3));
    }
    game_.touch(engine::TouchPhase::Ended, at);
}

// A tap, often on a piece that is moving or about to explode.
void SoakRunner::tapSomething() {
    engine::Vec2 at = randomPoint();
    if (!game_.board().pieces.empty() && draw(2) == 0) {
        const CandySprite* piece = game_.board().pieces[draw(game_.board().pieces.count())];
        at = game_.board().content->convertToWorldSpace(piece->getPosition());
    }
    game_.touch(engine::TouchPhase::Began, at);
    game_.step(draw(3));
    game_.touch(engine::TouchPhase::Ended, at);
}

// A finger rests on the board for up to three seconds (through a shuffle, a cascade, the
// bonus time) and then drags.
void SoakRunner::holdAFinger() {
    const engine::Vec2 at = randomPoint();
    game_.touch(engine::TouchPhase::Began, at);
    game_.step(1 + draw(kLongestHold));
    const float w = game_.board().cellSize.width * game_.board().content->getScale();
    const engine::Vec2 to{at.x + (draw(2) ? w : -w) * 0.6f, at.y};
    game_.touch(engine::TouchPhase::Moved, to);
    game_.step(1);
    game_.touch(engine::TouchPhase::Ended, to);
}

// As a player may whenever the booster bar takes touches: arm a booster, touch a cell,
// and disarm it again if the cell was refused.
void SoakRunner::useABooster() {
    if (!game_.host().barEnabled) {
        tapSomething();
        return;
    }
    const BoosterType kinds[] = {BoosterType::Fly, BoosterType::HV, BoosterType::Rubic};
    game_.armBooster(kinds[draw(3)]);
    game_.step(draw(10));
    tapSomething();
    if (game_.board().getTurnState() == Board::StateBoosterTarget) {
        game_.armBooster(BoosterType::None);
    }
}

void SoakRunner::pauseAWhile() {
    game_.setPaused(true);
    game_.step(1 + draw(60));
    tapSomething();
    game_.setPaused(false);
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
    const SoakGame::Host& host = game_.host();
    if (host.outOfMoves > 0 && game_.winMissing()) {
        ++report.missedWins;
        failGame(report, "missed-win",
                 "the targets are met but the level was reported out of moves");
        return true;
    }
    if (host.over()) {
        return true;
    }
    if (game_.level().isSuccess() && GameState::_isBonusTime) {
        // The bonus time ran; the win must follow as soon as the board is at rest.
        const Board& board = game_.board();
        int calm = 0;
        game_.stepUntil(
            [&] {
                calm = board.isAtRest() ? calm + 1 : 0;
                return host.wins > 0 || calm > kWinGrace;
            },
            kBonusSecondsPerCell * float(board.rows * board.cols));
        if (game_.winMissing()) {
            ++report.missedWins;
            failGame(report, "missed-win", "the targets are met but the win was never reported");
        }
        return true;
    }
    return false;
}

// One impatient move: an action at a random moment, more of them while the board is
// busy, until the board has come to rest; then its invariants and the end of the game.
bool SoakRunner::playImpatientMove(Report& report) {
    const double before = game_.app().director().getElapsedTime();
    game_.step(draw(30));
    actImpatiently();
    ++report.moves;
    // The board's time to settle starts when the finger's action is over (a finger may be
    // held for longer than that time).
    const double acted = game_.app().director().getElapsedTime();
    bool rested = false;
    const auto limit = [&] {
        float seconds = options_.restLimit;
        if (GameState::_isBonusTime) {
            seconds += kBonusSecondsPerCell * float(game_.board().rows * game_.board().cols);
        }
        return seconds;
    };
    while (game_.app().director().getElapsedTime() - acted < limit()) {
        if (game_.host().over()) {
            break;
        }
        const bool atRest = this->atRest();
        if (!atRest && draw(20) == 0) {
            actImpatiently();  // mid-cascade, mid-flight, during the bonus time
        } else {
            game_.step(1);
        }
        // Calm frames since the last input or action, as a replay counts them.
        if (game_.calm()) {
            rested = true;
            break;
        }
    }
    const double took = game_.app().director().getElapsedTime() - before;
    report.simulatedSeconds += took;
    report.longestMove = std::max(report.longestMove, took);
    if (checkEnd(report)) {
        return false;
    }
    return judgeRest(report, rested, "an impatient move");
}
