#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/play/CalmFrames.h"
#include "app/play/InputRecording.h"
#include "app/soak/CrashSwitch.h"
#include "engine/core/Event.h"
#include "engine/core/Types.h"
#include "game/base/BoosterType.h"
#include "game/board/BoardHost.h"

namespace engine {
class HeadlessApp;
}
class Board;
class Level;

// One game of the soak, set up the same way wherever it is played: by vellomar-soak and
// its tests, and by `vellomar --replay` for the recording of a soak game, so that the same
// inputs at the same frames give the same game.
class SoakGame {
public:
    using Recording = vellomar::app::Recording;
    // Stands in for the play scene: it keeps what the board reports and arms the booster
    // the player picked.
    class Host : public BoardHost {
    public:
        void showWinDlg() override { ++wins; }
        void showOutOfMoveDlg() override { ++outOfMoves; }
        void showLoseDlg() override { ++loses; }
        void setBoosterBarEnabled(bool enabled) override { barEnabled = enabled; }
        void stopBoosterBar() override { barEnabled = false; }
        BoosterType armedBooster() const override { return armed; }
        void boosterUsed() override {
            ++boostersUsed;
            armed = BoosterType::None;
        }

        bool over() const { return wins > 0 || outOfMoves > 0 || loses > 0; }

        int wins = 0;
        int outOfMoves = 0;
        int loses = 0;
        int boostersUsed = 0;
        bool barEnabled = false;
        BoosterType armed = BoosterType::None;
    };

    SoakGame();
    ~SoakGame();
    SoakGame(const SoakGame&) = delete;
    SoakGame& operator=(const SoakGame&) = delete;

    // Starts board `boardIndex` of `level` on a new headless engine with the board's
    // generator seeded by `seed`, the target bar bound to the board as the play scene's is,
    // and puts it into play; the frames of its start are the caller's to step. With
    // `endlessMoves` moves never end the game. `draw` visits the scene every frame as a
    // backend that draws would. Answers what went wrong ("" when it started).
    std::string start(std::unique_ptr<Level> level, int boardIndex, std::uint32_t seed,
                      bool endlessMoves, bool draw);
    // Lets what is on show end and takes the game down.
    void end();

    engine::HeadlessApp& app() { return *app_; }
    Board& board() const { return *board_; }
    Level& level() const { return *level_; }
    Host& host() { return host_; }
    const Host& host() const { return host_; }

    // Steps the engine `frames` frames, counting the frames in a row since the last input
    // or action at the end of which the board was at rest.
    void step(int frames = 1);
    // Steps until `done` answers true (asked before each frame and after the last) or
    // `maxSeconds` of simulated time have passed; answers whether it came true.
    bool stepUntil(const std::function<bool()>& done, float maxSeconds);
    int calmFrames() const { return calm_.frames(); }
    bool calm() const { return calm_.calm(); }
    // A finger on the screen, in design coordinates, as a player's would be.
    void touch(engine::TouchPhase phase, engine::Vec2 at);
    // An input or action came in: the board has to settle anew.
    void unsettle() { calm_.reset(); }
    // The board's own answer, in play.
    bool atRest() const;
    // Why the board is not at rest, in words: its turn state, an armed booster, the work in
    // flight.
    std::string unrest() const;
    // Whether the targets are met while no win was reported.
    bool winMissing() const;

    // From now on every input and action of the game is kept in a recording that starts
    // as `head` does (mode, level, seed, board).
    void startRecording(const Recording& head);
    // The recording so far, ended at this frame, with the game's score, moves and board.
    Recording stopRecording();
    // Hands each line of the recordings started from now on to `stream` as it is made: the
    // lines before the inputs when one starts, every input and action, and "frame N" before
    // each step (N the frame count the step reaches) and at the start, so that a process that
    // dies mid-game leaves what it played with whoever listens. Empty: nothing is handed on.
    using Stream = std::function<void(const std::string& line)>;
    void streamRecordings(Stream stream) { stream_ = std::move(stream); }

    // What a player does besides touching, as the booster bar and the pause button of the
    // play scene would do it, recorded as actions.
    void armBooster(BoosterType type);
    void setPaused(bool paused);
    // An action of a recording, played back.
    void act(const Recording::Action& action);

private:
    void record(const Recording::Action& action);

    std::unique_ptr<engine::HeadlessApp> app_;
    std::unique_ptr<Level> level_;
    Board* board_ = nullptr;
    vellomar::app::CalmCounter calm_;
    Host host_;
    Recording recording_;
    std::optional<vellomar::app::InputRecorder> recorder_;
    Stream stream_;
    CrashSwitch crashSwitch_;
};
