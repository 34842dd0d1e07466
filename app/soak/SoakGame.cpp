/*
 * Runs one board on a headless engine so that a seed and a list of inputs can be played again.
 * start must succeed before the other calls that use the board or engine; end takes everything
 * down and may be called at any time. Inputs reset the count of calm frames and step builds it up
 * again. Booster and pause actions pass through record, which also hands them to the recorder if
 * one is running. Some state, such as the pause flag and the particle switch, is static and
 * outlives a game, so end resets it.
 */
#include "app/soak/SoakGame.h"

#include <limits>
#include <string>

#include "app/play/BoardText.h"
#include "engine/backends/headless/HeadlessApp.h"
#include "engine/content/ParticleSystem.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "game/base/GameState.h"
#include "game/base/Math.h"
#include "game/board/Board.h"
#include "game/board/Level.h"
#include "game/candies/CandySprite.h"
#include "game/candies/SpawnManager.h"
#include "game/flow/TargetBar.h"

namespace {

// Moves are never the limit of a soak game at rest: it ends when the board has no swap left.
constexpr std::int32_t kEndlessMoves = std::numeric_limits<std::int32_t>::max() / 2;

}  // namespace

SoakGame::SoakGame() = default;

SoakGame::~SoakGame() {
    end();
}

// Ends the previous game first, so one object can play many. After an error text board_ is still
// null and board() must not be used.
std::string SoakGame::start(std::unique_ptr<Level> level, int boardIndex, std::uint32_t seed,
                            bool endlessMoves, bool draw) {
    end();
    level_ = std::move(level);
    if (!level_) {
        return "the level does not load";
    }
    // Indexes count from 0: a level with two boards takes 0 and 1, and 2 is refused.
    if (boardIndex < 0 || boardIndex >= level_->boardCount) {
        return "the level has no board " + std::to_string(boardIndex) + " (its boards are 0 to " +
               std::to_string(level_->boardCount - 1) + ")";
    }
    if (endlessMoves) {
        level_->movesLeft = kEndlessMoves;
    }
    app_ = std::make_unique<engine::HeadlessApp>();
    if (!draw) {
        // Nothing looks at the frames: skip the visit that would draw them, and the particles
        // nobody would see (they never touch the rules).
        app_->director().setBackend(nullptr);
        // This switch is static, not part of the engine just made; end turns it on again.
        engine::ParticleSystem::setSimulationEnabled(false);
    }
    // Seeded before the board is created, so that random draws during its setup follow the seed
    // too. Moving this changes the game a seed gives.
    Math::seed(seed);
    crashSwitch_.arm(seed);
    engine::Scene* scene = engine::Scene::create();
    TargetBar* bar = TargetBar::create();
    scene->addChild(bar);
    Board* board = Board::create();
    if (!board->initWithLevel(level_.get(), boardIndex)) {
        return "the board does not initialise";
    }
    // Set only once the board has initialised, so end never stops play on a half-made one.
    board_ = board;
    calm_.reset();
    // A fresh host clears the wins, losses and armed booster of the last game.
    host_ = Host();
    board_->host = &host_;
    scene->addChild(board_);
    // The bar counts the targets as the play scene's does: collected keys open the small
    // doors of a key level, so the stages behind them are played too.
    bar->initWithLevel(level_.get());
    bar->setBoard(board_);
    app_->runScene(scene);
    // Steps the engine directly, so this frame is neither streamed nor counted as calm.
    app_->step();
    if (boardIndex == 0) {
        board_->prepareBoard();
    } else {
        // A later board starts behind its large door, which the fox opens; the soak puts
        // it straight into play.
        board_->startPlay();
    }
    return {};
}

void SoakGame::end() {
    // Dropped first, so the closing seconds below do not become part of the recording.
    recorder_.reset();
    if (app_ && board_) {
        // Labels and effects on show return to the factory when they end; let them end
        // before the scene goes.
        board_->host = nullptr;
        // With the host detached, nothing that happens while the effects run out is counted as a
        // result.
        board_->stopPlay();
        app_->advance(3.0f);
    }
    // The scene holds the board and goes with the engine, so the plain pointer is cleared first.
    // The level is released after the engine because the board was set up with a bare pointer to
    // it.
    board_ = nullptr;
    app_.reset();
    SpawnManager::destroyInstance();
    level_.reset();
    GameState::clearPlayFlags();
    engine::ParticleSystem::setSimulationEnabled(true);
}

void SoakGame::step(int frames) {
    for (int f = 0; f < frames; ++f) {
        // The number this step will reach: after 41 frames it sends "frame 42" before stepping, so
        // a listener knows which frame was under way if the process dies.
        const std::uint64_t next = app_->director().getTotalFrames() + 1;
        if (stream_ && recorder_) {
            stream_("frame " + std::to_string(next) + "\n");
        }
        crashSwitch_.beforeStep(next);
        app_->step();
        // Noted after the step, so a frame counts by how the board stands at its end.
        calm_.note(atRest());
    }
}

void SoakGame::touch(engine::TouchPhase phase, engine::Vec2 at) {
    // Reset before the touch is delivered, so calm frames from before it cannot make the board
    // look settled.
    unsettle();
    app_->director().getEventDispatcher()->dispatchTouch(phase, 0, at);
}

bool SoakGame::stepUntil(const std::function<bool()>& done, float maxSeconds) {
    double spent = 0;
    while (!done()) {
        // The small margin absorbs rounding in the sum. With frames of 1/60 s and a limit of 1 s,
        // 60 additions may land just under 1 and would otherwise allow a 61st frame.
        if (spent + 1e-6 >= maxSeconds) {
            return false;
        }
        step();
        spent += app_->frameTime();
    }
    return true;
}

bool SoakGame::atRest() const {
    // A board waiting for a booster's cell is not at rest, even when nothing on it moves.
    return board_->getTurnState() == Board::StatePlay && board_->isAtRest();
}

std::string SoakGame::unrest() const {
    const std::int32_t state = board_->getTurnState();
    std::string text = state == Board::StatePlay            ? "in play"
                       : state == Board::StateBoosterTarget ? "waiting for a booster's cell"
                       : state == Board::StateAnimating     ? "animating"
                                                            : "turn state " + std::to_string(state);
    if (host_.armed != BoosterType::None) {
        text += ", booster " + std::to_string(static_cast<int>(host_.armed)) + " armed";
    }
    // The rest of what the board's own answer (Board::isAtRest) asks.
    for (const CandySprite* piece : board_->pieces) {
        // Names just the first piece on the board that is not idle, which keeps the text to one
        // short line.
        if (piece->state != CandyState::Idle && board_->isInside(piece->row, piece->col)) {
            text += ", piece " + std::to_string(idValue(piece->getType())) + " at row " +
                    std::to_string(piece->row) + ", col " + std::to_string(piece->col) +
                    " in state " + std::to_string(static_cast<int>(piece->state.get()));
            break;
        }
    }
    if (!board_->explosionGroups.empty()) {
        text += ", " + std::to_string(board_->explosionGroups.count()) + " groups to explode";
    }
    if (board_->bDropBlockExist()) {
        text += ", cells closed to falling pieces";
    }
    if (board_->holdTimeLeft() > 0) {
        text += ", held for " + std::to_string(board_->holdTimeLeft()) + " s";
    }
    return text + ", in flight: " + board_->activity().describe();
}

bool SoakGame::winMissing() const {
    // Also true in the interval between meeting the targets and the report of the win, so a caller
    // has to allow time for the win before calling it missing.
    return level_->isSuccess() && host_.wins == 0;
}

void SoakGame::startRecording(const Recording& head) {
    // The old recorder goes before recording_ is overwritten, since it was made on that same
    // object.
    recorder_.reset();
    recording_ = head;
    // The head may be a recording that already holds inputs; only its description is kept.
    recording_.inputs.clear();
    if (!stream_) {
        recorder_.emplace(recording_);
        return;
    }
    // Sent before the recorder exists, so the head and the starting frame precede every input
    // line.
    stream_(vellomar::app::recordingHeadText(recording_));
    stream_("frame " + std::to_string(app_->director().getTotalFrames()) + "\n");
    recorder_.emplace(recording_, [this](const Recording::Input& record) {
        stream_(vellomar::app::recordLine(record) + "\n");
    });
}

SoakGame::Recording SoakGame::stopRecording() {
    recorder_.reset();  // the end frame is this one
    // Score, moves and board are read from the live game, so this has to be called before end.
    recording_.score = level_->score;
    recording_.movesLeft = level_->movesLeft;
    recording_.board = vellomar::app::boardText(*board_);
    return recording_;
}

void SoakGame::armBooster(BoosterType type) {
    record({Recording::Action::Kind::Booster, static_cast<int>(type)});
    // Armed before the board starts waiting, so the host already answers with this booster if
    // asked.
    host_.armed = type;
    if (type == BoosterType::None) {
        board_->cancelBoosterTarget();
    } else {
        board_->awaitBoosterTarget();
    }
}

void SoakGame::setPaused(bool paused) {
    record({Recording::Action::Kind::Pause, paused ? 1 : 0});
    GameState::_isPaused = paused;
}

// Goes through the same calls as a live player, so a replay resets the calm count at the same
// points. A booster value that is not a stocked one disarms.
void SoakGame::act(const Recording::Action& action) {
    if (action.kind == Recording::Action::Kind::Booster &&
        isStockedBooster(BoosterType(action.value))) {
        armBooster(BoosterType(action.value));
    } else if (action.kind == Recording::Action::Kind::Booster) {
        armBooster(BoosterType::None);
    } else if (action.kind == Recording::Action::Kind::Pause) {
        setPaused(action.value != 0);
    }
}

void SoakGame::record(const Recording::Action& action) {
    // Done with or without a recorder, so that recorded and replayed games count calm frames
    // alike.
    unsettle();
    if (recorder_) {
        recorder_->act(action);
    }
}
