#pragma once

// Shared pieces of the hint and shuffle tests: a board test with the play flags cleared,
// the sounds played, and a referee that knows from first principles which swaps of plain
// candies make a match, to check the board's own move search against.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessApp.h"
#include "engine/backends/headless/HeadlessAudio.h"
#include "engine/core/Director.h"
#include "game/base/GameState.h"
#include "game/base/SoundManager.h"
#include "game/board/Board.h"
#include "game/board/Direction.h"
#include "game/board/IntVec2.h"
#include "game/candies/CandySprite.h"
#include "support/BoardFixture.h"

namespace hinttest {

constexpr int kHintSound = 22;
constexpr int kShuffleSound = 54;

class HintTest : public ::testing::Test, public boardtest::BoardFixture {
protected:
    void SetUp() override { resetFlags(); }
    void TearDown() override {
        // Stop the board before the fixture lets the last effects end, so that no new
        // hint, shuffle or notice starts meanwhile and outlives the scene.
        if (board()) {
            board()->turnState = Board::StateOff;
        }
        resetFlags();
    }
    // How often sound effect `e` has been played since the audio record was cleared.
    std::size_t played(int e) {
        const auto files = app().audio().files(engine::AudioCall::Op::PlayEffect);
        return static_cast<std::size_t>(
            std::count(files.begin(), files.end(), SoundManager::effectFile(e)));
    }

    double now() { return app().director().getElapsedTime(); }

    // Steps frames until `done` holds (at most `limit` simulated seconds) and answers how
    // many seconds that took, or a negative value when it never did.
    double secondsUntil(const std::function<bool()>& done, float limit) {
        const double start = now();
        return app().stepUntil(done, limit) ? now() - start : -1.0;
    }

    // A piece at rest in its cell: untilted, at the board's piece scale, nothing running.
    ::testing::AssertionResult settled(const CandySprite* p) const {
        const engine::Vec2 centre = board()->getCellCenter(p->row, p->col);
        // A glide ends on its target up to the rounding of its last step.
        constexpr float kNear = 0.01f;
        const engine::Vec2 at = p->getPosition();
        if (p->getRotation() != 0.0f || p->getScaleX() != board()->pieceScale ||
            p->getScaleY() != board()->pieceScale || p->getNumberOfRunningActions() != 0 ||
            std::abs(at.x - centre.x) > kNear || std::abs(at.y - centre.y) > kNear) {
            return ::testing::AssertionFailure()
                   << "piece at (" << p->row << ", " << p->col << ") rotation " << p->getRotation()
                   << " scale " << p->getScaleX() << " actions " << p->getNumberOfRunningActions()
                   << " position " << at.x << ", " << at.y << " centre " << centre.x << ", "
                   << centre.y;
        }
        return ::testing::AssertionSuccess();
    }
};

// Colours of a board of plain candies, [row][col]; 0 for anything that is not a free
// plain candy (it never matches and never moves).
using Colours = std::vector<std::vector<int>>;

inline Colours coloursOf(const boardtest::BoardFixture& f) {
    const Board& b = *f.board();
    Colours colours(static_cast<std::size_t>(b.rows), std::vector<int>(b.cols, 0));
    for (std::int32_t r = 0; r < b.rows; ++r) {
        for (std::int32_t c = 0; c < b.cols; ++c) {
            const CandySprite* p = f.piece(r, c);
            const int k = f.kind(r, c);
            const bool free = p && k >= 1 && k <= 6 && !p->isCovered() && f.cell(r, c) &&
                              !f.cell(r, c)->isBlocked();
            colours[r][c] = free ? k : 0;
        }
    }
    return colours;
}

// Whether (r, c) lies in a run of three of its colour or on a corner of a square of it.
inline bool inMatch(const Colours& g, int r, int c) {
    const int rows = static_cast<int>(g.size());
    const int cols = static_cast<int>(g[0].size());
    const int colour = g[r][c];
    if (colour == 0) {
        return false;
    }
    auto same = [&](int rr, int cc) {
        return rr >= 0 && cc >= 0 && rr < rows && cc < cols && g[rr][cc] == colour;
    };
    auto run = [&](int dr, int dc) {
        int n = 0;
        while (same(r + (n + 1) * dr, c + (n + 1) * dc)) {
            ++n;
        }
        return n;
    };
    if (run(0, -1) + run(0, 1) >= 2 || run(-1, 0) + run(1, 0) >= 2) {
        return true;
    }
    for (const int dr : {-1, 1}) {
        for (const int dc : {-1, 1}) {
            if (same(r + dr, c) && same(r, c + dc) && same(r + dr, c + dc)) {
                return true;
            }
        }
    }
    return false;
}

inline bool hasReadyMatch(const Colours& g) {
    for (int r = 0; r < static_cast<int>(g.size()); ++r) {
        for (int c = 0; c < static_cast<int>(g[r].size()); ++c) {
            if (inMatch(g, r, c)) {
                return true;
            }
        }
    }
    return false;
}

struct Move {
    IntVec2 from;
    IntVec2 to;
};

// The first swap of two free plain candies that makes a match, in the board's search
// order: rows, then columns, then up, left, down, right.
inline std::optional<Move> firstMove(Colours g) {
    const int rows = static_cast<int>(g.size());
    const int cols = static_cast<int>(g[0].size());
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            for (const Direction dir :
                 {Direction::Up, Direction::Left, Direction::Down, Direction::Right}) {
                const IntVec2 to = stepInDirection({r, c}, dir);
                if (to.row < 0 || to.col < 0 || to.row >= rows || to.col >= cols || g[r][c] == 0 ||
                    g[to.row][to.col] == 0) {
                    continue;
                }
                std::swap(g[r][c], g[to.row][to.col]);
                const bool match = inMatch(g, r, c) || inMatch(g, to.row, to.col);
                std::swap(g[r][c], g[to.row][to.col]);
                if (match) {
                    return Move{{r, c}, to};
                }
            }
        }
    }
    return std::nullopt;
}

}  // namespace hinttest
