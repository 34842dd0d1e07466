#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellomar::app {

// Worker processes that each run one piece of work and send what it writes back through a
// pipe. The engine is one per process, so programs that play many boards side by side (the
// soak, the balance) play each in a worker of their own.
class WorkerPool {
public:
    // The worker's end of its pipe.
    class Channel {
    public:
        explicit Channel(int fd) : fd_(fd) {}
        // Writes all of `text`; false once the parent no longer reads.
        bool write(std::string_view text);

    private:
        int fd_;
    };
    using Work = std::function<void(Channel&)>;
    using OnOutput = std::function<void(std::size_t worker, std::string_view text)>;
    // How a worker ended: `clean` when it exited with status 0, otherwise `how` says how in
    // words ("exit status 3", "killed by signal 6: Aborted").
    struct Ending {
        bool clean = false;
        std::string how;
    };
    using OnEnd = std::function<void(std::size_t worker, const Ending& ending)>;
    using Fork = pid_t (*)();

    // `fork` starts a process as ::fork does (tests make it fail).
    explicit WorkerPool(Fork fork = ::fork);
    // Stops the workers still running.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Starts a worker that runs `work` and exits with status 0. Answers the worker's number
    // (0 for the first, then counting up), or nothing with `error` naming the call that
    // failed and why (as "fork: Resource temporarily unavailable").
    std::optional<std::size_t> spawn(const Work& work, std::string* error);

    // Waits until a running worker writes or ends; hands what it wrote to `onOutput` and,
    // once its pipe is closed and the process reaped, tells `onEnd`. False when the wait
    // failed or no worker runs.
    bool wait(const OnOutput& onOutput, const OnEnd& onEnd);

    // Ends every running worker and reaps it, for a run that gives up.
    void stop();

    std::size_t running() const { return workers_.size(); }

private:
    struct Worker {
        std::size_t number;
        pid_t pid;
        int fd;
    };

    [[noreturn]] void runWorker(const Work& work, int fd) const;
    // Reads once from `worker`; false when its pipe is at its end.
    bool read(const Worker& worker, const OnOutput& onOutput) const;
    static Ending reap(const Worker& worker);

    Fork fork_;
    std::vector<Worker> workers_;
    std::size_t started_ = 0;
};

}  // namespace vellomar::app
