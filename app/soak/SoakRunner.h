#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class HeadlessApp;
}
class Board;
class Level;

// Plays shipped levels by random allowed swaps, as a player would (touches on a headless
// board), and checks after every move that the board comes to rest in time and that its
// at-rest invariants hold. Used by the soak test and by vellomar-soak.
class SoakRunner {
public:
    struct Options {
        // Seconds of simulated time a move may take to come to rest.
        float restLimit = 30.0f;
        // Keep a description of at most this many faults.
        std::size_t maxFaults = 20;
        // Visit the scene every frame as a backend that draws would.
        bool draw = false;
    };

    struct Report {
        std::int64_t moves = 0;
        std::int64_t stuck = 0;        // moves after which the board never came to rest
        std::int64_t invalid = 0;      // rests that broke an invariant
        std::int64_t games = 0;        // boards started
        std::int64_t noMove = 0;       // games that ended for want of a swap, even after shuffles
        std::int64_t doorsOpened = 0;  // small doors the collected keys opened (later stages)
        double simulatedSeconds = 0;
        double wallSeconds = 0;  // spent in play()
        std::vector<std::string> faults;

        bool clean() const { return stuck == 0 && invalid == 0; }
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
    // The number of boards of a level of the catalogue (0 for a bad index).
    int boardCount(int levelIndex);

private:
    bool startGame(int levelIndex, int boardIndex, unsigned seed, Report& report);
    void endGame();
    bool playOneMove(Report& report, std::uint32_t pick);
    bool awaitShuffle();
    bool runToRest();
    bool atRest() const;
    void fault(Report& report, const std::string& what) const;

    Options options_;
    std::unique_ptr<engine::HeadlessApp> app_;
    std::unique_ptr<Level> level_;
    Board* board_ = nullptr;
    std::string where_;
    // Small doors of the current game already counted in the report.
    std::int32_t doorsSeen_ = 0;
};
