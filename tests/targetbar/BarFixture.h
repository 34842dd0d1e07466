#pragma once

// A board from a grid with its level's target bar built on it, as the play scene does:
// the bar is made with the level, given board 0 and asked to place its gold strips.

#include <string_view>

#include "game/board/Board.h"
#include "game/board/Level.h"
#include "game/flow/TargetBar.h"
#include "game/ui/TargetNode.h"
#include "support/BoardFixture.h"

namespace bartest {

using boardtest::BoardFixture;
using boardtest::LevelSettings;

inline LevelSettings settingsWith(std::vector<Level::Target> targets, std::int32_t moves = 20) {
    LevelSettings settings;
    settings.targets = std::move(targets);
    settings.moves = moves;
    return settings;
}

class BarFixture {
public:
    bool build(std::string_view grid, const LevelSettings& settings = {}) {
        if (!board.build(grid, settings)) {
            return false;
        }
        bar = board.targetBar();
        if (!bar->initWithLevel(board.level())) {
            return false;
        }
        bar->setBoard(board.board());
        bar->initWithOreGroundCount();
        return true;
    }
    std::string error() const { return board.lastError(); }

    Level* level() const { return board.level(); }

    BoardFixture board;
    TargetBar* bar = nullptr;
};

// Effects the board is showing now (tick effects land in its first effect layer).
inline std::size_t effectsShown(const Board& board) {
    std::size_t shown = 0;
    for (const engine::Node* child : board.effectLayer->getChildren()) {
        shown += child->isVisible() ? 1 : 0;
    }
    return shown;
}

}  // namespace bartest
