#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/bot/BoosterJudge.h"
#include "app/bot/SwapJudge.h"
#include "game/board/BoardHost.h"

namespace engine {
class HeadlessApp;
class Scene;
}  // namespace engine
class Board;
class BoosterBar;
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
    // Boosters the bot spent (a booster is no move).
    std::int32_t boostersUsed = 0;
    // Why the game stopped short of a win or a loss (no swap, not at rest), else empty.
    std::string trouble;
};

// Plays one level from its start to its end without a window, as a person would: each
// move is a press, a drag and a release on the board, after the board has come to rest.
// The level's boards follow one another as in the play scene (a gold board done, the fox
// through a large door). With the same seed a game repeats move for move.
//
// The bot also plays the booster bar of the play scene. It starts every game with
// `boosterStock` of each in-game booster (Fly, HV, Rubic; none by default: the catalogue's
// difficulty bands are set for a player who spends none) and spends one when its use is
// worth more than the best swap, in the last kLateMoves moves or when it is worth at least
// kBoosterLead times as much: a tap on the booster, then one on its cell, as a person
// would. The random player uses none. The stock lives in the player store: a program that
// runs the bot with boosters points the store at a folder of its own.
class LevelRun : public BoardHost {
public:
    // `levelIndex` is 0-based in the loaded catalogue.
    LevelRun(int levelIndex, unsigned seed, Player player, int boosterStock = 0);
    ~LevelRun() override;
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    GameResult play();

    static constexpr int kLateMoves = 3;
    static constexpr double kBoosterLead = 2.0;

    // BoardHost: the board reports the end and asks for the next board, and drives the
    // booster bar.
    void showWinDlg() override;
    void showOutOfMoveDlg() override;
    void showLoseDlg() override;
    void switchBoard() override;
    CandyAndTargetID firstTargetId() const override;
    void setBoosterBarEnabled(bool enabled) override;
    void stopBoosterBar() override;
    BoosterType armedBooster() const override;
    void boosterUsed() override;

private:
    bool start();
    bool showBoard(int index);
    bool waitForRest(float limit);
    bool playMove();
    bool waitForShuffle();
    // Keeps the moves left at the moment the targets are reached.
    void noteSuccess();
    void finishGame();
    Swap choose(const std::vector<Swap>& swaps, double* value);
    // The best booster use worth spending one on now, judged against the best swap.
    std::optional<BoosterUse> chooseBooster(double bestSwap);
    // Taps the booster and then its cell; false when the board refused the cell (the
    // booster is disarmed again) or did not come to rest.
    bool useBooster(const BoosterUse& use);
    void stockBoosters();

    int levelIndex_;
    unsigned seed_;
    Player player_;
    int boosterStock_;
    std::mt19937 picks_;
    std::unique_ptr<engine::HeadlessApp> app_;
    std::unique_ptr<Level> level_;
    engine::Scene* scene_ = nullptr;
    TargetBar* bar_ = nullptr;
    BoosterBar* boosters_ = nullptr;
    Board* board_ = nullptr;
    int boardIndex_ = 0;
    bool ended_ = false;
    bool switchPending_ = false;
    bool successSeen_ = false;
    GameResult result_;
};

}  // namespace bot
