#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "app/bot/SwapJudge.h"
#include "game/board/BoardHost.h"

namespace engine {
class HeadlessApp;
class Scene;
}  // namespace engine
class Board;
class Level;
class TargetBar;

namespace bot {

// Who makes the moves: the bot, which judges every allowed swap and takes the best, or a
// random player, who takes any allowed swap.
enum class Player { Bot, Random };

const char* playerName(Player player);

struct GameResult {
    bool won = false;
    // When the targets were reached, the moves still left (the bonus time spends them).
    std::int32_t movesLeft = 0;
    std::int32_t movesPlayed = 0;
    std::int32_t score = 0;
    std::int32_t stars = 0;
    // How many of the level's boards were played (the play moves on after a gold board
    // or through a large door).
    std::int32_t boardsPlayed = 0;
    // Why the game stopped short of a win or a loss (no swap, not at rest), else empty.
    std::string trouble;
};

// Plays one level from its start to its end without a window, as a person would: each
// move is a press, a drag and a release on the board, after the board has come to rest.
// The level's boards follow one another as in the play scene (a gold board done, the fox
// through a large door). With the same seed a game repeats move for move.
class LevelRun : public BoardHost {
public:
    // `levelIndex` is 0-based in the loaded catalogue.
    LevelRun(int levelIndex, unsigned seed, Player player);
    ~LevelRun() override;
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    GameResult play();

    // BoardHost: the board reports the end and asks for the next board.
    void showWinDlg() override;
    void showOutOfMoveDlg() override;
    void showLoseDlg() override;
    void switchBoard() override;
    CandyAndTargetID firstTargetId() const override;

private:
    bool start();
    bool showBoard(int index);
    bool waitForRest(float limit);
    bool playMove();
    bool waitForShuffle();
    // Keeps the moves left at the moment the targets are reached.
    void noteSuccess();
    void finishGame();
    Swap choose(const std::vector<Swap>& swaps);

    int levelIndex_;
    unsigned seed_;
    Player player_;
    std::mt19937 picks_;
    std::unique_ptr<engine::HeadlessApp> app_;
    std::unique_ptr<Level> level_;
    engine::Scene* scene_ = nullptr;
    TargetBar* bar_ = nullptr;
    Board* board_ = nullptr;
    int boardIndex_ = 0;
    bool ended_ = false;
    bool switchPending_ = false;
    bool successSeen_ = false;
    GameResult result_;
};

}  // namespace bot
