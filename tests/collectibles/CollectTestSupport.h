#pragma once

#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessApp.h"
#include "game/board/Board.h"
#include "game/board/Cell.h"
#include "game/board/Level.h"
#include "game/candies/FoxCandySprite.h"
#include "game/flow/TargetBar.h"
#include "turn/TurnTestSupport.h"

namespace collecttest {

inline boardtest::LevelSettings withTargets(std::vector<Level::Target> targets) {
    boardtest::LevelSettings settings;
    settings.targets = std::move(targets);
    return settings;
}

// A board with the play scene's pieces around it: the level's target bar (which opens the
// small doors) and a host that counts board switches and end reports.
class CollectTest : public turntest::TurnTest {
protected:
    // A won level would go on into its bonus time while the test winds down; paused, the
    // board starts nothing more and what is in the air lands before the board goes.
    void TearDown() override {
        GameState::_isPaused = true;
        turntest::TurnTest::TearDown();
    }

    // Several boards of one level; `boardIndex` is the one shown.
    void buildBoards(const std::vector<std::string>& grids, std::vector<Level::Target> targets,
                     std::int32_t boardIndex = 0) {
        if (board()) {
            // A table builds one board after another: the effects of the last one end
            // and go back to the factory first, as they do when a test ends.
            board()->host = nullptr;
            GameState::_isPaused = true;
            advance(3.0f);
            GameState::_isPaused = false;
        }
        ASSERT_TRUE(build(grids, withTargets(std::move(targets)), boardIndex)) << lastError();
        ASSERT_TRUE(targetBar()->initWithLevel(level()));
        targetBar()->setBoard(board());
        board()->host = &host;
    }
    void buildWith(const std::string& grid, std::vector<Level::Target> targets) {
        buildBoards(std::vector<std::string>{grid}, std::move(targets));
    }

    // Steps frames until `done` holds, at most `seconds` of game time.
    bool stepUntil(const std::function<bool()>& done, float seconds) {
        return app().stepUntil(done, seconds);
    }

    FoxCandySprite* fox() const { return dynamic_cast<FoxCandySprite*>(board()->getFox()); }

    // Where the fox stands, as "(row,col)", or "none".
    std::string foxCell() const {
        const FoxCandySprite* f = fox();
        return f ? cellText(f->row, f->col) : "none";
    }

    // A track as its cells in travel order, "(r,c) (r,c) ...".
    std::string wayText(std::int32_t index) const {
        if (index < 0 || index >= board()->ways.count()) {
            return "no track " + std::to_string(index);
        }
        std::string text;
        for (const Cell* c : *board()->ways[index]) {
            text += (text.empty() ? "" : " ") + cellText(c->row, c->col);
        }
        return text;
    }

    static std::string cellText(std::int32_t row, std::int32_t col) {
        return "(" + std::to_string(row) + "," + std::to_string(col) + ")";
    }

    turntest::RecordingHost host;
};

}  // namespace collecttest
