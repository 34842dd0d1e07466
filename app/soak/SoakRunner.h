#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/soak/SoakGame.h"
#include "engine/core/Types.h"

class Level;

// Plays shipped levels by random allowed swaps, as a player would (touches on a headless
// board), and checks after every move that the board comes to rest in time and that its
// at-rest invariants hold. Used by the soak test and by vellomar-soak.
//
// The impatient player (Options::impatient) does not wait for the board: it touches at
// random moments, mid-cascade and mid-flight, drags any distance, taps moving pieces,
// holds a finger for seconds, uses boosters, pauses and resumes; games run on the level's
// own moves, so they end won or out of moves, and a won level must be reported won.
//
// Every game is recorded; a game that fails (stuck, an invalid rest, a missed win) leaves
// its recording in Options::replayDirectory, which `vellomar --replay FILE` plays back to
// the same failure.
class SoakRunner {
public:
    struct Options {
        // Seconds of simulated time a move may take to come to rest.
        float restLimit = 30.0f;
        // Keep a description of at most this many faults.
        std::size_t maxFaults = 20;
        // Visit the scene every frame as a backend that draws would.
        bool draw = false;
        // Play as the impatient player instead of swapping only at rest.
        bool impatient = false;
        // Where the recording of every failed game goes; empty: nowhere.
        std::string replayDirectory = "soak-replays";
        // Hears the seed of every game as it starts: a process that dies leaves which game
        // it was playing with whoever listens.
        std::function<void(unsigned seed)> onGame;
        // Plays a game whose process died once more: the game of seed `streamSeed` hands its
        // recording to `stream` line by line as it is played (SoakGame::streamRecordings),
        // and play stops once it is over. The games before it are played as before, unheard:
        // the player's picks run on from game to game, so a game plays the same only after
        // the same games.
        std::optional<unsigned> streamSeed;
        SoakGame::Stream stream;
    };

    struct Report {
        std::int64_t moves = 0;
        std::int64_t stuck = 0;        // moves after which the board never came to rest
        std::int64_t invalid = 0;      // rests that broke an invariant
        std::int64_t games = 0;        // boards started
        std::int64_t noMove = 0;       // games that ended for want of a swap, even after shuffles
        std::int64_t missedWins = 0;   // games whose targets were met but that were not won
        std::int64_t doorsOpened = 0;  // small doors the collected keys opened (later stages)
        std::int64_t replays = 0;      // recordings written of failed games
        std::int64_t crashed = 0;      // games whose process died
        double simulatedSeconds = 0;
        double wallSeconds = 0;  // spent in play()
        double longestMove = 0;  // simulated seconds of the slowest move to come to rest
        std::vector<std::string> faults;

        bool clean() const { return stuck == 0 && invalid == 0 && missedWins == 0 && crashed == 0; }
        void add(const Report& other);
    };

    SoakRunner();
    explicit SoakRunner(Options options);
    ~SoakRunner();
    SoakRunner(const SoakRunner&) = delete;
    SoakRunner& operator=(const SoakRunner&) = delete;

    // Loads the shipped catalogue; false with the reason in `error`.
    bool loadCatalogue(std::string* error);
    int levelCount() const;

    // Plays `moves` moves on board `boardIndex` of level `levelIndex` (0-based), starting a
    // new game with the next seed whenever one ends. Seeds run from `seed` upwards.
    Report play(int levelIndex, int boardIndex, unsigned seed, std::int64_t moves);
    // The same on a level given as one level object of the level file (the fixture levels
    // of the impatient soak); `name` names it in faults.
    Report playLevel(const std::string& json, const std::string& name, int boardIndex,
                     unsigned seed, std::int64_t moves);
    // The number of boards of a level of the catalogue (0 for a bad index).
    int boardCount(int levelIndex);

private:
    using Recording = SoakGame::Recording;
    // How the recording of a game on board `boardIndex` begins, but for its level.
    Recording recordingHead(int boardIndex) const;
    // `head` names the level as a recording does (its level or fixture, its board).
    Report playGames(const std::function<std::unique_ptr<Level>()>& makeLevel,
                     const std::string& name, const Recording& head, unsigned seed,
                     std::int64_t moves);
    bool startGame(const std::function<std::unique_ptr<Level>()>& makeLevel, unsigned seed,
                   Report& report);
    bool playOneMove(Report& report, std::uint32_t pick);
    // After a move: stuck when it never came to rest, invalid when the rest is unsound.
    bool judgeRest(Report& report, bool rested, const std::string& after);
    // ----- the impatient player (ImpatientPlayer.cpp)
    bool playImpatientMove(Report& report);
    void actImpatiently();
    void dragSomewhere();
    void tapSomething();
    void holdAFinger();
    void useABooster();
    void pauseAWhile();
    bool checkEnd(Report& report);
    engine::Vec2 randomPoint();
    int draw(int n) { return int(rng_() % std::uint32_t(n)); }
    bool awaitShuffle();
    bool runToRest();
    bool atRest() const;
    void fault(Report& report, const std::string& what) const;
    // A fault that fails the game (`failure` as a recording names it): described, and its
    // recording written.
    void failGame(Report& report, const char* failure, const std::string& what);

    Options options_;
    SoakGame game_;
    Recording head_;
    std::string where_;
    std::mt19937 rng_;
    // Small doors of the current game already counted in the report.
    std::int32_t doorsSeen_ = 0;
};
