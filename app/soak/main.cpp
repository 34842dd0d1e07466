// vellomar-soak: plays random allowed swaps on the shipped levels for a long time (or, with
// --impatient, an impatient player on them and on the fixture levels) and reports the
// moves played, the boards that got stuck, the invalid rests, the missed wins and how much
// faster than real time the headless board runs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLineNumber.h"
#include "app/soak/CrashRerun.h"
#include "app/soak/FailedGameFile.h"
#include "app/soak/FixtureLevels.h"
#include "app/soak/SoakRunner.h"
#include "app/workers/WorkerPool.h"

namespace {

using vellomar::app::parseNumber;

struct Arguments {
    unsigned seed = 1;
    std::optional<int> level;  // the level number (1-based); all levels when absent
    std::int64_t moves = 1000000;
    float restLimit = 30.0f;
    // Worker processes; each plays its own boards (the engine is one per process).
    int jobs = 4;
    bool impatient = false;
    std::string replays = "soak-replays";
};

void usage() {
    std::fprintf(stderr,
                 "usage: vellomar-soak [--seed N] [--level N] [--moves N] [--rest-limit S] "
                 "[--jobs N] [--impatient] [--replays DIR]\n"
                 "  --seed N        first random seed (default 1)\n"
                 "  --level N       play only level N (1-based); default every level\n"
                 "  --moves N       moves in total (default 1000000)\n"
                 "  --rest-limit S  simulated seconds a move may take to settle (default 30)\n"
                 "  --jobs N        worker processes playing boards side by side (default 4)\n"
                 "  --impatient     touch at random moments (mid-cascade, mid-flight, held\n"
                 "                  fingers, boosters, pauses) on every board, the fixture\n"
                 "                  levels included, with each level's own moves\n"
                 "  --replays DIR   where the recording of every failed game goes, for\n"
                 "                  vellomar --replay FILE (default soak-replays)\n");
}

std::optional<Arguments> parseArguments(int argc, char** argv) {
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag == "--help" || flag == "-h") {
            usage();
            std::exit(0);
        }
        if (flag == "--impatient") {
            args.impatient = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "vellomar-soak: %s needs a value\n", argv[i]);
            return std::nullopt;
        }
        const std::string_view value = argv[++i];
        std::optional<std::int64_t> number;
        if (flag == "--seed" && (number = parseNumber(value, 0, 4294967295LL))) {
            args.seed = static_cast<unsigned>(*number);
        } else if (flag == "--level" && (number = parseNumber(value, 1, 100000))) {
            args.level = static_cast<int>(*number);
        } else if (flag == "--moves" && (number = parseNumber(value, 1, 1000000000000LL))) {
            args.moves = *number;
        } else if (flag == "--rest-limit" && (number = parseNumber(value, 1, 3600))) {
            args.restLimit = static_cast<float>(*number);
        } else if (flag == "--jobs" && (number = parseNumber(value, 1, 256))) {
            args.jobs = static_cast<int>(*number);
        } else if (flag == "--replays" && !value.empty()) {
            args.replays = std::string(value);
        } else {
            std::fprintf(stderr, "vellomar-soak: bad argument %s %s\n", argv[i - 1], argv[i]);
            return std::nullopt;
        }
    }
    return args;
}

// A board of a shipped level, or (with `fixture`) of a fixture level.
struct BoardRun {
    int level;
    int board;
    const FixtureLevel* fixture = nullptr;
};

std::string runName(const BoardRun& run) {
    return run.fixture ? run.fixture->name : "level " + std::to_string(run.level + 1);
}

void printRun(const BoardRun& run, const SoakRunner::Report& report) {
    std::printf("%s board %d: %lld moves, %lld games, %lld stuck, %lld invalid, %lld missed wins\n",
                runName(run).c_str(), run.board, static_cast<long long>(report.moves),
                static_cast<long long>(report.games), static_cast<long long>(report.stuck),
                static_cast<long long>(report.invalid), static_cast<long long>(report.missedWins));
    std::fflush(stdout);
}

SoakRunner::Report playRun(SoakRunner& runner, const BoardRun& run, unsigned seed,
                           std::int64_t moves) {
    if (run.fixture) {
        return runner.playLevel(run.fixture->json, run.fixture->name, run.board, seed, moves);
    }
    return runner.play(run.level, run.board, seed, moves);
}

// A report as text on one line of numbers, then one line per fault.
std::string encode(const SoakRunner::Report& r) {
    std::string text = std::to_string(r.moves) + " " + std::to_string(r.stuck) + " " +
                       std::to_string(r.invalid) + " " + std::to_string(r.games) + " " +
                       std::to_string(r.noMove) + " " + std::to_string(r.simulatedSeconds) + " " +
                       std::to_string(r.wallSeconds) + " " + std::to_string(r.missedWins) + " " +
                       std::to_string(r.longestMove) + " " + std::to_string(r.replays) + "\n";
    for (const std::string& fault : r.faults) {
        std::string line = fault;
        std::replace(line.begin(), line.end(), '\n', ' ');
        text += line + "\n";
    }
    return text;
}

bool decode(const std::string& text, SoakRunner::Report& r) {
    std::size_t end = text.find('\n');
    if (end == std::string::npos) {
        return false;
    }
    long long moves = 0, stuck = 0, invalid = 0, games = 0, noMove = 0, missed = 0, replays = 0;
    double simulated = 0;
    double wall = 0;
    double longest = 0;
    if (std::sscanf(text.substr(0, end).c_str(), "%lld %lld %lld %lld %lld %lf %lf %lld %lf %lld",
                    &moves, &stuck, &invalid, &games, &noMove, &simulated, &wall, &missed, &longest,
                    &replays) != 10) {
        return false;
    }
    r.replays = replays;
    r.missedWins = missed;
    r.longestMove = longest;
    r.moves = moves;
    r.stuck = stuck;
    r.invalid = invalid;
    r.games = games;
    r.noMove = noMove;
    r.simulatedSeconds = simulated;
    r.wallSeconds = wall;
    for (std::size_t at = end + 1; at < text.size();) {
        const std::size_t next = text.find('\n', at);
        r.faults.push_back(text.substr(at, next - at));
        at = next == std::string::npos ? text.size() : next + 1;
    }
    return true;
}

// A worker's text: a line "game SEED" as each game starts, then its report. Answers the
// report's text and sets `seed` to the last game started.
std::string announcedGames(const std::string& text, std::optional<unsigned>* seed) {
    std::size_t at = 0;
    while (text.compare(at, 5, "game ") == 0) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos) {
            break;
        }
        *seed = static_cast<unsigned>(std::strtoul(text.c_str() + at + 5, nullptr, 10));
        at = end + 1;
    }
    return text.substr(at);
}

// The worker of `run` died in the game of `seed`: that game is played once more in a fresh
// worker that streams its recording, and what came is written as the game's replay, failed
// as "crash" when the re-run died too, "crash-unrepeated" when it did not. Answers the
// fault line.
std::string replayCrash(const SoakRunner::Options& options, const BoardRun& run,
                        const Arguments& args, std::int64_t share, unsigned seed,
                        const std::string& death, SoakRunner::Report& report) {
    const std::string game =
        runName(run) + " board " + std::to_string(run.board) + ", seed " + std::to_string(seed);
    const vellomar::app::CrashRerun rerun =
        vellomar::app::rerunInWorker([&](vellomar::app::WorkerPool::Channel& out) {
            SoakRunner::Options streaming = options;
            streaming.streamSeed = seed;
            streaming.stream = [&out](const std::string& line) { out.write(line); };
            SoakRunner runner(streaming);
            playRun(runner, run, args.seed, share);
        });
    const std::string died = "its worker died (" + death + ")";
    if (!rerun.error.empty()) {
        return game + ": " + died + " (no replay: " + rerun.error + ")";
    }
    const std::string how =
        died + (rerun.died
                    ? ", and died again (" + rerun.how + ") when the game was played once more"
                    : ", but not when the game was played once more (the fault depends "
                      "on what the worker did before)");
    std::string why;
    const std::optional<vellomar::app::Recording> recording = vellomar::app::streamedRecording(
        rerun.stream, rerun.died ? "crash" : "crash-unrepeated", &why);
    if (!recording) {
        return game + ": " + how + " (no replay: " + why + ")";
    }
    bool written = false;
    const std::string replay =
        vellomar::app::saveFailedGame(*recording, options.replayDirectory, &written);
    report.replays += written ? 1 : 0;
    const std::string frame = std::to_string(recording->endFrame);
    return game + ": " + how +
           (rerun.died ? ", at frame " + frame
                       : "; the replay is the whole game, to frame " + frame) +
           replay;
}

// Plays every run, `jobs` worker processes at a time; a worker plays one board and sends
// its report back through its pipe. The boards are reported in their order. A worker that
// ends without a report counts as a stuck board; one that dies, as a crashed game, whose
// replay replayCrash() writes.
SoakRunner::Report runInWorkers(const SoakRunner::Options& options,
                                const std::vector<BoardRun>& runs, const Arguments& args,
                                std::int64_t share, int jobs) {
    SoakRunner::Report total;
    vellomar::app::WorkerPool pool;
    std::vector<std::size_t> runOf;  // by worker
    std::vector<std::string> texts(runs.size());
    std::vector<bool> ended(runs.size(), false);
    std::vector<std::string> deaths(runs.size());  // how a worker that died ended
    std::size_t next = 0;
    std::size_t reported = 0;
    const auto reportEnded = [&] {
        for (; reported < next && ended[reported]; ++reported) {
            const BoardRun& run = runs[reported];
            std::optional<unsigned> seed;
            const std::string text = announcedGames(texts[reported], &seed);
            SoakRunner::Report report;
            const bool decoded = decode(text, report);
            const std::string& death = deaths[reported];
            if (!death.empty()) {
                report.crashed = 1;
                report.faults.push_back(
                    seed ? replayCrash(options, run, args, share, *seed, death, report)
                         : runName(run) + " board " + std::to_string(run.board) +
                               ": the worker died (" + death + ") before its first game");
            } else if (!decoded) {
                report.stuck = 1;
                report.faults.push_back(runName(run) + " board " + std::to_string(run.board) +
                                        ": the worker ended without a report");
            }
            printRun(run, report);
            total.add(report);
        }
    };
    // Without a worker the boards left are not played; the workers already running are
    // still collected, and the run fails: a soak that played less than asked is no pass.
    const auto leaveUnplayed = [&] {
        const std::size_t left = runs.size() - next;
        total.stuck += static_cast<std::int64_t>(left);
        total.faults.push_back(std::to_string(left) + " boards not played: no worker process");
        next = runs.size();
    };
    const auto play = [&](const BoardRun& run) {
        return [&options, &run, &args, share](vellomar::app::WorkerPool::Channel& out) {
            SoakRunner::Options announcing = options;
            announcing.onGame = [&out](unsigned seed) {
                out.write("game " + std::to_string(seed) + "\n");
            };
            SoakRunner runner(announcing);
            out.write(encode(playRun(runner, run, args.seed, share)));
        };
    };
    while (next < runs.size() || pool.running() > 0) {
        if (next < runs.size() && int(pool.running()) < jobs) {
            std::string error;
            if (!pool.spawn(play(runs[next]), &error)) {
                std::fprintf(stderr, "vellomar-soak: %s\n", error.c_str());
                leaveUnplayed();
                continue;
            }
            runOf.push_back(next++);
            continue;
        }
        const bool waited = pool.wait(
            [&](std::size_t worker, std::string_view text) { texts[runOf[worker]].append(text); },
            [&](std::size_t worker, const vellomar::app::WorkerPool::Ending& ending) {
                ended[runOf[worker]] = true;
                deaths[runOf[worker]] = ending.clean ? "" : ending.how;
            });
        if (!waited) {
            // The workers still running are lost; their boards count as stuck.
            std::perror("vellomar-soak: poll");
            pool.stop();
            std::fill(ended.begin() + std::ptrdiff_t(reported),
                      ended.begin() + std::ptrdiff_t(next), true);
        }
        reportEnded();
    }
    return total;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Arguments> args = parseArguments(argc, argv);
    if (!args) {
        usage();
        return 2;
    }
    SoakRunner::Options options;
    options.restLimit = args->restLimit;
    options.impatient = args->impatient;
    options.replayDirectory = args->replays;
    SoakRunner runner(options);
    std::string error;
    if (!runner.loadCatalogue(&error)) {
        std::fprintf(stderr, "vellomar-soak: the level catalogue does not load: %s\n",
                     error.c_str());
        return 1;
    }
    const int count = runner.levelCount();
    if (args->level && *args->level > count) {
        std::fprintf(stderr, "vellomar-soak: level %d does not exist (the catalogue has %d)\n",
                     *args->level, count);
        return 2;
    }
    const int first = args->level ? *args->level - 1 : 0;
    const int last = args->level ? *args->level - 1 : count - 1;
    // Every board of every chosen level gets an equal share of the moves.
    std::vector<BoardRun> runs;
    for (int level = first; level <= last; ++level) {
        for (int board = 0; board < runner.boardCount(level); ++board) {
            runs.push_back({level, board});
        }
    }
    // The impatient player also meets every mechanic on the fixture levels.
    if (args->impatient && !args->level) {
        for (const FixtureLevel& fixture : fixtureLevels()) {
            for (int board = 0; board < fixture.boards; ++board) {
                runs.push_back({-1, board, &fixture});
            }
        }
    }
    const int boards = int(runs.size());
    if (boards == 0) {
        std::fprintf(stderr, "vellomar-soak: no board to play\n");
        return 1;
    }
    const std::int64_t share = (args->moves + boards - 1) / boards;
    const int jobs = args->jobs;
    const auto start = std::chrono::steady_clock::now();
    const SoakRunner::Report total = runInWorkers(options, runs, *args, share, jobs);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const std::string& fault : total.faults) {
        std::printf("fault: %s\n", fault.c_str());
    }
    std::printf("moves played: %lld\n", static_cast<long long>(total.moves));
    std::printf("boards stuck: %lld\n", static_cast<long long>(total.stuck));
    std::printf("invalid rests: %lld\n", static_cast<long long>(total.invalid));
    std::printf("missed wins: %lld\n", static_cast<long long>(total.missedWins));
    std::printf("longest move: %.1f simulated seconds\n", total.longestMove);
    if (total.crashed > 0) {
        std::printf("crashed games: %lld\n", static_cast<long long>(total.crashed));
    }
    if (total.replays > 0) {
        std::printf("fault replays: %lld in %s (vellomar --replay FILE plays one back)\n",
                    static_cast<long long>(total.replays), args->replays.c_str());
    }
    std::printf("games: %lld (%lld ended without a swap left)\n",
                static_cast<long long>(total.games), static_cast<long long>(total.noMove));
    std::printf("simulated seconds: %.1f, wall seconds: %.1f, ratio %.1f (%d workers)\n",
                total.simulatedSeconds, wall, wall > 0 ? total.simulatedSeconds / wall : 0.0, jobs);
    std::printf("per worker: %.1f simulated seconds per wall second\n",
                total.wallSeconds > 0 ? total.simulatedSeconds / total.wallSeconds : 0.0);
    return total.clean() ? 0 : 1;
}
