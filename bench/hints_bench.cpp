// The move search behind the idle hint and the no-move check, on a full 9 x 9 board
// without a move (every cell and direction is tried: the worst case), and one shuffle of
// that board's 81 plain candies. Both run at most once per idle second, so they only need
// to stay well inside a frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

#include <rapidjson/document.h>

#include "engine/backends/headless/HeadlessApp.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "game/base/Math.h"
#include "game/board/Board.h"
#include "game/board/Level.h"
#include "game/candies/CandySprite.h"
#include "game/candies/SpawnManager.h"
#include "game/flow/TargetBar.h"

namespace {

// Rows and columns alternate two colours each (red green / blue yellow): no swap matches.
std::string movelessLevel() {
    constexpr int kColours[2][2] = {{1, 4}, {3, 2}};
    std::ostringstream cells;
    std::ostringstream candies;
    for (int r = 0; r < Board::kGrid; ++r) {
        cells << (r ? ",[" : "[");
        candies << (r ? ",[" : "[");
        for (int c = 0; c < Board::kGrid; ++c) {
            cells << (c ? "," : "") << 0;
            candies << (c ? "," : "") << kColours[r % 2][c % 2];
        }
        cells << ']';
        candies << ']';
    }
    return R"({"movecount": 20, "color": 15, "prob_color": [1,1,1,1,1,1],)"
           R"( "scores": [1000,2000,3000], "mLevelCandySource": 0, "sourceRows": "0",)"
           R"( "targets": [{"target": 1, "count": 50},{"target": 0, "count": 0}],)"
           R"( "board": [{"Height": 9, "Width": 9, "BoardDirection": 1, "cells": [)" +
           cells.str() + R"(], "candies": [)" + candies.str() + "]}]}";
}

// The board in a running scene that draws nothing; it never enters play, so only what a
// benchmark calls runs.
class MovelessBoard {
public:
    MovelessBoard() {
        rapidjson::Document document;
        document.Parse(movelessLevel().c_str());
        level_ = Level::create(1, document);
        app_ = std::make_unique<engine::HeadlessApp>();
        app_->director().setBackend(nullptr);
        Math::seed(1);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(TargetBar::create());
        board_ = Board::create();
        board_->initWithLevel(level_.get(), 0);
        scene->addChild(board_);
        app_->runScene(scene);
        app_->step();
    }
    ~MovelessBoard() {
        app_->advance(1.0f);
        app_.reset();
        SpawnManager::destroyInstance();
    }
    Board& board() { return *board_; }
    engine::HeadlessApp& app() { return *app_; }
    bool valid() const { return level_ && board_ && board_->rows == Board::kGrid; }

private:
    std::unique_ptr<Level> level_;
    std::unique_ptr<engine::HeadlessApp> app_;
    Board* board_ = nullptr;
};

void BM_MoveSearchWithoutMove(benchmark::State& state) {
    MovelessBoard f;
    if (!f.valid()) {
        state.SkipWithError("the board does not build");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.board().canBeShowHint());
    }
}
BENCHMARK(BM_MoveSearchWithoutMove)->Unit(benchmark::kMicrosecond);

void BM_ShuffleEightyOneCandies(benchmark::State& state) {
    MovelessBoard f;
    if (!f.valid()) {
        state.SkipWithError("the board does not build");
        return;
    }
    for (auto _ : state) {
        f.board().shuffling();
        state.PauseTiming();
        f.app().advance(0.85f);  // the glide ends and every piece is idle again
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShuffleEightyOneCandies)->Unit(benchmark::kMicrosecond);

}  // namespace
