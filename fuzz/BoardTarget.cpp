/*
 * Turns the input text into a level, builds it on a headless board and plays a few swaps on it
 * through simulated drags. Text that does not parse or gives no level ends the run early. The
 * input is used three ways: its text is the level, its bytes choose the swaps and its length seeds
 * the random numbers. At the end the spawn manager and the play flags are reset, so that they do
 * not carry over into the next run.
 */
#include <limits>
#include <memory>

#include "app/play/SwapFinder.h"
#include "engine/backends/headless/HeadlessApp.h"
#include "engine/content/JsonParse.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "fuzz/Text.h"
#include "game/base/GameState.h"
#include "game/base/Math.h"
#include "game/board/Board.h"
#include "game/board/Level.h"
#include "game/board/LevelProblems.h"
#include "game/candies/SpawnManager.h"
#include "game/flow/TargetBar.h"

namespace fuzz {

namespace {

constexpr int kMoves = 3;
constexpr float kStartSeconds = 10.0f;
constexpr float kRestSeconds = 20.0f;
constexpr float kTeardownSeconds = 3.0f;

// The level object in the input: the input itself, or the first level of a catalogue.
const rapidjson::Value* levelIn(const rapidjson::Document& document) {
    if (!document.IsObject()) {
        return nullptr;
    }
    auto levels = document.FindMember("levels");
    if (levels == document.MemberEnd()) {
        return &document;
    }
    // A "levels" member that is empty or not an array gives null, and so no board.
    return levels->value.IsArray() && !levels->value.Empty() ? &levels->value[0] : nullptr;
}

// A few moves as a player makes them: a drag from a piece to its neighbour, chosen among
// the allowed swaps by the input's bytes.
void play(engine::HeadlessApp& app, Board& board, Input input) {
    for (int move = 0; move < kMoves; ++move) {
        if (!app.stepUntil([&] { return vellomar::app::boardAtRest(board); }, kRestSeconds)) {
            return;  // a board that never rests is the soak's business; here only faults count
        }
        const std::vector<vellomar::app::Swap> swaps = vellomar::app::allowedSwaps(board);
        if (swaps.empty()) {
            return;
        }
        // Strides through the input: with 100 bytes the moves read indexes 0, 19 and 38. The
        // second modulo brings the byte into the range of the swap list.
        const std::size_t pick = input.empty() ? 0 : input[(move * 7919u) % input.size()];
        const auto [from, to] = vellomar::app::swapDrag(board, swaps[pick % swaps.size()]);
        app.drag(from, to);
    }
    // Gives the last drag time to settle before the caller stops play.
    app.stepUntil([&] { return vellomar::app::boardAtRest(board); }, kRestSeconds);
}

}  // namespace

void board(Input input) {
    rapidjson::Document document;
    std::string error;
    if (!engine::parseJson(text(input), document, error)) {
        return;
    }
    const rapidjson::Value* value = levelIn(document);
    if (!value) {
        return;
    }
    LevelProblems problems;
    std::unique_ptr<Level> level = Level::create(1, *value, &problems);
    if (!level) {
        return;
    }
    // Large enough that the few moves cannot use it up, and half the maximum leaves room to add to
    // it without overflow.
    level->movesLeft = std::numeric_limits<std::int32_t>::max() / 2;
    auto app = std::make_unique<engine::HeadlessApp>();
    app->director().setBackend(nullptr);
    Math::seed(static_cast<unsigned>(input.size()));
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(TargetBar::create());
    Board* board = Board::create();
    if (board->initWithLevel(level.get(), 0)) {
        scene->addChild(board);
        app->runScene(scene);
        app->step();
        board->prepareBoard();
        if (app->stepUntil([&] { return board->getTurnState() == Board::StatePlay; },
                           kStartSeconds)) {
            play(*app, *board, input);
        }
        board->stopPlay();
        app->advance(kTeardownSeconds);
    }
    // The app goes while the level is still alive, because the board was given only a raw pointer
    // to it.
    app.reset();
    SpawnManager::destroyInstance();
    GameState::clearPlayFlags();
}

}  // namespace fuzz
