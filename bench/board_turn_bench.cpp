// A headless board playing random allowed swaps: how much simulated time one core runs
// per wall second, and what one frame costs while a cascade resolves (goal: 99th percentile
// at most 0.1 ms, the slowest at most 0.5 ms). Choosing the move is not timed here: it is the
// driver's work, not the game's. The figure of record for headless play is vellomar-soak's
// (`make bench` runs it on one core), which times the whole program, driver included.

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "app/play/CalmFrames.h"
#include "app/play/SwapFinder.h"
#include "engine/backends/headless/HeadlessApp.h"
#include "engine/content/ParticleSystem.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "game/base/GameState.h"
#include "game/base/Math.h"
#include "game/board/Board.h"
#include "game/board/Level.h"
#include "game/board/LevelManager.h"
#include "game/candies/SpawnManager.h"
#include "game/flow/TargetBar.h"

namespace {

constexpr int kLevelIndex = 2;

// One shipped level on a headless board that draws nothing, played by touches.
class Player {
public:
    explicit Player(unsigned seed) : picks_(seed) {
        LevelManager::getInstance()->load();
        level_ = LevelManager::getInstance()->getLevel(kLevelIndex);
        level_->movesLeft = 1 << 30;
        app_ = std::make_unique<engine::HeadlessApp>();
        app_->director().setBackend(nullptr);
        engine::ParticleSystem::setSimulationEnabled(false);  // as vellomar-soak plays
        // The game's start-up (the splash) fills the factory's pools and reads every layout
        // that play builds from; frames measured without it would time the disk.
        SpawnManager::getInstance()->preloadResources();
        Math::seed(seed);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(TargetBar::create());
        board_ = Board::create();
        board_->initWithLevel(level_.get(), 0);
        scene->addChild(board_);
        app_->runScene(scene);
        app_->step();
        board_->prepareBoard();
    }
    ~Player() {
        app_.reset();
        SpawnManager::destroyInstance();
        GameState::_isEnded = false;
        GameState::_isBonusTime = false;
        engine::ParticleSystem::setSimulationEnabled(true);
    }

    // Counts calm frames; a move may be played once the board has been calm for a while.
    bool readyForMove() {
        const bool calm = board_->getTurnState() == Board::StatePlay && board_->isAtRest();
        return calm_.note(calm);
    }
    bool cascading() const { return !board_->isAtRest() || !board_->explosionGroups.empty(); }

    // Plays a random allowed swap; false when there is none.
    bool playMove() {
        const std::vector<vellomar::app::Swap> swaps = vellomar::app::possibleSwaps(*board_);
        if (swaps.empty()) {
            return false;
        }
        const auto [from, target] =
            vellomar::app::swapDrag(*board_, swaps[picks_() % swaps.size()]);
        app_->touchBegan(from);
        app_->touchMoved(target);
        app_->touchEnded(target);
        calm_.reset();
        return true;
    }

    void frame() { app_->step(); }

private:
    std::mt19937 picks_;
    std::unique_ptr<Level> level_;
    std::unique_ptr<engine::HeadlessApp> app_;
    Board* board_ = nullptr;
    vellomar::app::CalmCounter calm_;
};

void BM_BoardPlaysRandomMoves(benchmark::State& state) {
    auto player = std::make_unique<Player>(7);
    for (auto _ : state) {
        player->frame();
        if (player->readyForMove()) {
            state.PauseTiming();
            if (!player->playMove()) {
                // One engine at a time: the old one goes before the next is made.
                player.reset();
                player = std::make_unique<Player>(static_cast<unsigned>(state.iterations()));
            }
            state.ResumeTiming();
        }
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["frames_per_s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["sim_s_per_s"] = benchmark::Counter(frames / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BoardPlaysRandomMoves)->Unit(benchmark::kMicrosecond)->Iterations(200000);

// The processor time this thread has used, in milliseconds: a frame's cost without the time
// other programs on a shared machine took the core away (which wall time would count).
double threadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// Frames while pieces fall, explode and match, each measured by the processor time it took.
void BM_CascadeFrameCost(benchmark::State& state) {
    std::vector<double> costs;
    for (auto _ : state) {
        Player player(11);
        for (int moves = 0; moves < 300;) {
            const bool cascade = player.cascading();
            const double start = threadMilliseconds();
            player.frame();
            const double end = threadMilliseconds();
            if (cascade) {
                costs.push_back(end - start);
            }
            if (player.readyForMove()) {
                if (!player.playMove()) {
                    break;
                }
                ++moves;
            }
        }
    }
    std::sort(costs.begin(), costs.end());
    const auto at = [&](double share) {
        return costs.empty() ? 0.0
                             : costs[static_cast<std::size_t>(share * double(costs.size() - 1))];
    };
    state.counters["cascade_frames"] = static_cast<double>(costs.size());
    state.counters["p50_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = costs.empty() ? 0.0 : costs.back();
}
BENCHMARK(BM_CascadeFrameCost)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
