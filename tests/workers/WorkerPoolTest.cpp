// The worker processes of the soak and the balance: what each writes comes back under its
// own number, however much it is; a worker that dies is told apart from one that finished;
// a failed pipe or fork starts nothing and leaks nothing; a run that gives up leaves no
// process behind.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <map>
#include <string>

#include "app/workers/WorkerPool.h"

namespace {

using vellomar::app::WorkerPool;

struct Collected {
    std::map<std::size_t, std::string> output;
    std::map<std::size_t, bool> clean;
    std::map<std::size_t, std::string> how;
};

// Waits for every worker; false if a wait failed.
bool collectAll(WorkerPool& pool, Collected& collected) {
    while (pool.running() > 0) {
        const bool waited =
            pool.wait([&](std::size_t worker,
                          std::string_view text) { collected.output[worker].append(text); },
                      [&](std::size_t worker, const WorkerPool::Ending& ending) {
                          collected.clean[worker] = ending.clean;
                          collected.how[worker] = ending.how;
                      });
        if (!waited) {
            return false;
        }
    }
    return true;
}

std::size_t openFiles() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

// No child of this process is left, running or unreaped.
bool noChildLeft() {
    return ::waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD;
}

TEST(WorkerPoolTest, EachWorkersOutputComesBackUnderItsNumberWhateverItsSize) {
    // More than a pipe holds: a pool that read one worker to its end before the next would
    // hang on the others.
    const struct {
        std::size_t bytes;
        char fill;
    } cases[] = {{0, 'a'}, {1, 'b'}, {300000, 'c'}, {70000, 'd'}};
    WorkerPool pool;
    std::string error;
    for (const auto& c : cases) {
        const auto worker = pool.spawn(
            [&c](WorkerPool::Channel& out) { out.write(std::string(c.bytes, c.fill)); }, &error);
        ASSERT_TRUE(worker) << error;
    }
    EXPECT_EQ(pool.running(), std::size(cases));
    Collected collected;
    ASSERT_TRUE(collectAll(pool, collected));
    for (std::size_t w = 0; w < std::size(cases); ++w) {
        SCOPED_TRACE("worker " + std::to_string(w));
        EXPECT_EQ(collected.output[w], std::string(cases[w].bytes, cases[w].fill));
        ASSERT_TRUE(collected.clean.count(w)) << "its end was not told";
        EXPECT_TRUE(collected.clean[w]);
    }
    EXPECT_TRUE(noChildLeft());
}

TEST(WorkerPoolTest, AWorkerThatDiesIsToldApartFromOneThatFinished) {
    WorkerPool pool;
    std::string error;
    ASSERT_TRUE(pool.spawn([](WorkerPool::Channel& out) { out.write("done\n"); }, &error));
    ASSERT_TRUE(pool.spawn(
        [](WorkerPool::Channel& out) {
            out.write("half a li");
            std::_Exit(3);
        },
        &error));
    ASSERT_TRUE(pool.spawn([](WorkerPool::Channel&) { ::raise(SIGKILL); }, &error));
    Collected collected;
    ASSERT_TRUE(collectAll(pool, collected));
    EXPECT_EQ(collected.output[0], "done\n");
    EXPECT_EQ(collected.output[1], "half a li") << "what it wrote before it died still comes";
    EXPECT_EQ(collected.clean, (std::map<std::size_t, bool>{{0, true}, {1, false}, {2, false}}));
    // How it died, for the fault line of a worker that crashed.
    EXPECT_EQ(collected.how[0], "");
    EXPECT_EQ(collected.how[1], "exit status 3");
    EXPECT_EQ(collected.how[2].rfind("killed by signal " + std::to_string(SIGKILL), 0), 0u)
        << collected.how[2];
    EXPECT_TRUE(noChildLeft());
}

TEST(WorkerPoolTest, AFailedPipeOrForkStartsNoWorkerAndLeaksNothing) {
    const std::size_t before = openFiles();
    {
        WorkerPool pool([]() -> pid_t {
            errno = EAGAIN;
            return -1;
        });
        std::string error;
        EXPECT_FALSE(pool.spawn([](WorkerPool::Channel&) {}, &error));
        EXPECT_EQ(error.rfind("fork: ", 0), 0u) << error;
        EXPECT_EQ(pool.running(), 0u);
        EXPECT_FALSE(pool.wait([](std::size_t, std::string_view) {},
                               [](std::size_t, const WorkerPool::Ending&) {}))
            << "nothing to wait for";
    }
    EXPECT_EQ(openFiles(), before) << "the pipe of the failed fork stays open";
    {
        // No descriptor left for a pipe: the limit at the lowest free one.
        const int lowestFree = ::dup(0);
        ASSERT_GE(lowestFree, 0);
        ::close(lowestFree);
        rlimit saved{};
        ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
        rlimit low = saved;
        low.rlim_cur = static_cast<rlim_t>(lowestFree);
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
        WorkerPool pool;
        std::string error;
        const auto worker = pool.spawn([](WorkerPool::Channel&) {}, &error);
        ::setrlimit(RLIMIT_NOFILE, &saved);
        EXPECT_FALSE(worker);
        EXPECT_EQ(error.rfind("pipe: ", 0), 0u) << error;
        EXPECT_EQ(pool.running(), 0u);
    }
    EXPECT_EQ(openFiles(), before);
    EXPECT_TRUE(noChildLeft());
}

TEST(WorkerPoolTest, ARunThatGivesUpLeavesNoWorkerBehind) {
    // Workers that would play for ever, stopped by the pool and, as a program that returns
    // early leaves it, by its end.
    const auto forever = [](WorkerPool::Channel& out) {
        out.write("started\n");
        for (;;) {
            ::pause();
        }
    };
    for (const bool byStop : {true, false}) {
        SCOPED_TRACE(byStop ? "stop" : "the pool's end");
        {
            WorkerPool pool;
            std::string error;
            ASSERT_TRUE(pool.spawn(forever, &error)) << error;
            ASSERT_TRUE(pool.spawn(forever, &error)) << error;
            // Both are running before they are stopped.
            std::string seen;
            while (seen.size() < 2 * std::string("started\n").size()) {
                ASSERT_TRUE(pool.wait(
                    [&](std::size_t, std::string_view text) { seen += text; },
                    [](std::size_t, const WorkerPool::Ending&) { FAIL() << "ended by itself"; }));
            }
            if (byStop) {
                pool.stop();
                EXPECT_EQ(pool.running(), 0u);
            }
        }
        EXPECT_TRUE(noChildLeft());
    }
}

}  // namespace
