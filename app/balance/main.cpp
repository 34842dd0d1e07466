// vellomar-balance: plays every level many times with the bot and with random swaps and
// writes a report of how hard each level is against the difficulty its source plans.
//
//   vellomar-balance [--runs N] [--levels A-B] [--jobs N] [--boosters N] [--sources DIR]
//                    [--report FILE] [--chart FILE]
//
// Games run in worker processes (the engine is one per process); a progress bar on the
// terminal counts them. Every game has its own seed, so a report repeats exactly.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLineNumber.h"
#include "app/balance/BalanceTable.h"
#include "app/bot/LevelRun.h"
#include "app/levels/LevelSourceFolder.h"
#include "app/workers/WorkerPool.h"
#include "engine/core/KeyValueStore.h"
#include "game/board/LevelManager.h"

namespace {

using vellomar::app::parseNumber;
using vellomar::app::WorkerPool;

struct Arguments {
    int runs = 20;
    int first = 1;
    int last = 0;  // 0: up to the last level
    int jobs = 4;
    int boosters = 0;
    std::string sources = VELLOMAR_LEVEL_SOURCES;
    std::string report = "balance.md";
    std::string chart = "balance.png";
};

constexpr int kUsageError = 2;

void usage() {
    std::fprintf(stderr,
                 "usage: vellomar-balance [--runs N] [--levels A-B] [--jobs N] [--boosters N]\n"
                 "                        [--sources DIR] [--report FILE] [--chart FILE]\n"
                 "  --runs N       games per level and player (default 20)\n"
                 "  --levels A-B   only levels A to B (or one level A)\n"
                 "  --jobs N       worker processes (default 4)\n"
                 "  --boosters N   the bot starts every game with N of each booster (default 0)\n"
                 "  --sources DIR  the level sources with each level's planned difficulty\n"
                 "  --report FILE  the Markdown report (default balance.md)\n"
                 "  --chart FILE   the PNG chart (default balance.png)\n");
}

bool parseRange(std::string_view text, Arguments& args) {
    const std::size_t dash = text.find('-');
    const auto first = parseNumber(text.substr(0, dash), 1, 100000);
    const auto last =
        dash == std::string_view::npos ? first : parseNumber(text.substr(dash + 1), 1, 100000);
    if (!first || !last || *last < *first) {
        return false;
    }
    args.first = static_cast<int>(*first);
    args.last = static_cast<int>(*last);
    return true;
}

std::optional<Arguments> parseArguments(int argc, char** argv) {
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag == "--help" || flag == "-h") {
            usage();
            std::exit(0);
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "vellomar-balance: %s needs a value\n", argv[i]);
            return std::nullopt;
        }
        const std::string_view value = argv[++i];
        std::optional<std::int64_t> number;
        if (flag == "--runs" && (number = parseNumber(value, 1, 100000))) {
            args.runs = static_cast<int>(*number);
        } else if (flag == "--jobs" && (number = parseNumber(value, 1, 256))) {
            args.jobs = static_cast<int>(*number);
        } else if (flag == "--boosters" && (number = parseNumber(value, 0, 99))) {
            args.boosters = static_cast<int>(*number);
        } else if (flag == "--levels" && parseRange(value, args)) {
        } else if (flag == "--sources") {
            args.sources = value;
        } else if (flag == "--report") {
            args.report = value;
        } else if (flag == "--chart") {
            args.chart = value;
        } else {
            std::fprintf(stderr, "vellomar-balance: bad argument %s %s\n", argv[i - 1], argv[i]);
            return std::nullopt;
        }
    }
    return args;
}

// One game to play: a level (0-based), a player and the run number.
struct Task {
    int level;
    bot::Player player;
    int run;
};

unsigned seedFor(const Task& task) {
    return static_cast<unsigned>(task.level) * 1000u + static_cast<unsigned>(task.run) + 1u;
}

// A worker plays every jobs-th task and writes one line per game: the task's index, then
// won, moves left, moves played, score, stars, boosters used and whether the game got into
// trouble. The bot's booster stock lives in a player store of the worker's own, never the
// player's.
void work(const std::vector<Task>& tasks, int worker, int jobs, int boosters,
          WorkerPool::Channel& out) {
    const std::filesystem::path store =
        std::filesystem::temp_directory_path() /
        ("vellomar-balance-" + std::to_string(::getpid()) + "-" + std::to_string(worker));
    std::error_code failed;
    std::filesystem::create_directories(store, failed);
    engine::KeyValueStore::getInstance()->setDirectory(store.string());
    for (std::size_t i = static_cast<std::size_t>(worker); i < tasks.size();
         i += static_cast<std::size_t>(jobs)) {
        const Task& task = tasks[i];
        const bot::GameResult r =
            bot::LevelRun(task.level, seedFor(task), task.player, boosters).play();
        char line[128];
        const int n = std::snprintf(line, sizeof line, "%zu %d %d %d %d %d %d %d\n", i,
                                    r.won ? 1 : 0, r.movesLeft, r.movesPlayed, r.score, r.stars,
                                    r.boostersUsed, r.trouble.empty() ? 0 : 1);
        if (!out.write(std::string_view(line, static_cast<std::size_t>(n)))) {
            break;
        }
    }
    LevelManager::destroyInstance();
    std::filesystem::remove_all(store, failed);
}

// The bar is redrawn in place on a terminal; into a file or pipe only every tenth of the
// games gets a line.
void showProgress(std::size_t done, std::size_t total, double seconds) {
    constexpr int kWidth = 40;
    static const bool terminal = ::isatty(STDERR_FILENO) != 0;
    if (!terminal) {
        if (total > 0 && (done * 10 / total != (done - (done > 0)) * 10 / total || done == total)) {
            std::fprintf(stderr, "%zu/%zu games, %.0f s\n", done, total, seconds);
        }
        return;
    }
    const int filled = total ? static_cast<int>(kWidth * done / total) : kWidth;
    std::fprintf(stderr, "\r[%s%s] %zu/%zu games, %.0f s", std::string(filled, '#').c_str(),
                 std::string(kWidth - filled, '.').c_str(), done, total, seconds);
    std::fflush(stderr);
}

// Files the game of one of the workers' lines under its level and player; false for a line
// that is not a game.
bool fileGame(const std::string& line, const std::vector<Task>& tasks,
              std::vector<LevelBalance>& levels, int firstIndex) {
    std::size_t index = 0;
    int won = 0, movesLeft = 0, played = 0, score = 0, stars = 0, boosters = 0, trouble = 0;
    if (std::sscanf(line.c_str(), "%zu %d %d %d %d %d %d %d", &index, &won, &movesLeft, &played,
                    &score, &stars, &boosters, &trouble) != 8 ||
        index >= tasks.size()) {
        return false;
    }
    bot::GameResult r;
    r.won = won != 0;
    r.movesLeft = movesLeft;
    r.movesPlayed = played;
    r.score = score;
    r.stars = stars;
    r.boostersUsed = boosters;
    r.trouble = trouble ? "trouble" : "";
    LevelBalance& level = levels[static_cast<std::size_t>(tasks[index].level - firstIndex)];
    (tasks[index].player == bot::Player::Bot ? level.bot : level.random).add(r);
    return true;
}

// Reads the workers' lines as they come and files each game under its level and player.
bool collect(WorkerPool& pool, std::size_t jobs, const std::vector<Task>& tasks,
             std::vector<LevelBalance>& levels, int firstIndex) {
    const auto started = std::chrono::steady_clock::now();
    std::size_t done = 0;
    bool clean = true;
    std::vector<std::string> pending(jobs);  // by worker: the start of a line
    const auto onOutput = [&](std::size_t worker, std::string_view text) {
        std::string& lines = pending[worker];
        lines.append(text);
        for (std::size_t end; (end = lines.find('\n')) != std::string::npos;) {
            done += fileGame(lines.substr(0, end), tasks, levels, firstIndex) ? 1 : 0;
            lines.erase(0, end + 1);
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        showProgress(done, tasks.size(), seconds);
    };
    const auto onEnd = [&](std::size_t, const vellomar::app::WorkerPool::Ending& ending) {
        clean = clean && ending.clean;
    };
    showProgress(0, tasks.size(), 0);
    while (pool.running() > 0) {
        if (!pool.wait(onOutput, onEnd)) {
            return false;
        }
    }
    if (::isatty(STDERR_FILENO)) {
        std::fprintf(stderr, "\n");
    }
    return clean && done == tasks.size();
}

std::string today() {
    const std::time_t now = std::time(nullptr);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", std::gmtime(&now));
    return text;
}

std::string fileName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int run(const Arguments& args) {
    LevelManager* catalogue = LevelManager::getInstance();
    if (!catalogue->load()) {
        std::fprintf(stderr, "vellomar-balance: %s\n", catalogue->loadError().c_str());
        return 1;
    }
    const LevelSourceFolder sources = readLevelSourceFolder(args.sources);
    if (!sources.ok()) {
        std::fprintf(stderr, "vellomar-balance: %s\n", sources.problems.front().c_str());
        return 1;
    }
    const int count = catalogue->getLevelCount();
    if (static_cast<int>(sources.levels.size()) != count) {
        std::fprintf(stderr,
                     "vellomar-balance: %s holds %zu level sources, the catalogue %d levels; "
                     "build the catalogue from its sources first\n",
                     args.sources.c_str(), sources.levels.size(), count);
        return 1;
    }
    const int last = args.last == 0 ? count : args.last;
    if (args.first > count || last > count) {
        std::fprintf(stderr, "vellomar-balance: the catalogue has %d levels\n", count);
        return kUsageError;
    }
    std::vector<LevelBalance> levels;
    std::vector<Task> tasks;
    for (int n = args.first; n <= last; ++n) {
        const LevelSource& source = sources.levels[static_cast<std::size_t>(n - 1)];
        levels.push_back({n, source.title, source.difficulty, {}, {}});
        for (int r = 0; r < args.runs; ++r) {
            tasks.push_back({n - 1, bot::Player::Bot, r});
            tasks.push_back({n - 1, bot::Player::Random, r});
        }
    }
    WorkerPool pool;
    for (int w = 0; w < args.jobs; ++w) {
        std::string error;
        const auto play = [&, w](WorkerPool::Channel& out) {
            work(tasks, w, args.jobs, args.boosters, out);
        };
        if (!pool.spawn(play, &error)) {
            // A report from fewer workers would leave games out: stop the others.
            std::fprintf(stderr, "vellomar-balance: %s\n", error.c_str());
            pool.stop();
            return 1;
        }
    }
    if (!collect(pool, static_cast<std::size_t>(args.jobs), tasks, levels, args.first - 1)) {
        std::fprintf(stderr, "vellomar-balance: a worker failed; the report is incomplete\n");
        return 1;
    }
    std::ofstream report(args.report, std::ios::binary | std::ios::trunc);
    report << balanceMarkdown(levels, args.runs, args.boosters, today(), fileName(args.chart));
    if (!report) {
        std::fprintf(stderr, "vellomar-balance: %s: cannot be written\n", args.report.c_str());
        return 1;
    }
    std::string error;
    if (!writeBalanceChart(levels, args.chart, &error)) {
        std::fprintf(stderr, "vellomar-balance: %s\n", error.c_str());
        return 1;
    }
    int outside = 0;
    for (const LevelBalance& level : levels) {
        outside += level.inBand() ? 0 : 1;
    }
    std::printf("wrote %s and %s: %zu levels, %d outside their band\n", args.report.c_str(),
                args.chart.c_str(), levels.size(), outside);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Arguments> args = parseArguments(argc, argv);
    if (!args) {
        usage();
        return kUsageError;
    }
    const int code = run(*args);
    LevelManager::destroyInstance();
    return code;
}
