/*
 * Forks processes that each run one piece of work, and gathers what they write through one pipe
 * per process. The parent keeps the read ends in workers_, and the child writes through a Channel
 * and exits without returning to the caller. The caller spawns workers, then calls wait again and
 * again; each call passes on output and reaps those whose pipe has ended. Whatever still runs at
 * destruction is terminated.
 */
#include "app/workers/WorkerPool.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vellomar::app {

namespace {

// Reads errno, so it must be called before anything else can change it.
std::string failure(const char* call) {
    return std::string(call) + ": " + std::strerror(errno);
}

}  // namespace

// A pipe may take only part of the text, so the rest is offered again: if 4096 of 10000 bytes go,
// the next turn starts with 5904. An interrupted call removes nothing and is repeated.
bool WorkerPool::Channel::write(std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd_, text.data(), text.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

WorkerPool::WorkerPool(Fork fork) : fork_(fork) {}

WorkerPool::~WorkerPool() {
    stop();
}

std::optional<std::size_t> WorkerPool::spawn(const Work& work, std::string* error) {
    int fds[2];
    if (::pipe(fds) != 0) {
        *error = failure("pipe");
        return std::nullopt;
    }
    // What the parent has buffered would otherwise be written again by the worker.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork_();
    if (pid == 0) {
        ::close(fds[0]);
        runWorker(work, fds[1]);
    }
    // Saved because the close that follows may change errno, and put back before the message is
    // made.
    const int forkError = errno;
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        errno = forkError;
        *error = failure("fork");
        return std::nullopt;
    }
    workers_.push_back({started_, pid, fds[0]});
    // The count grows only on success, so a failed spawn uses up no number.
    return started_++;
}

void WorkerPool::runWorker(const Work& work, int fd) const {
    // The other workers' pipes are theirs: a copy held here would keep them open.
    for (const Worker& other : workers_) {
        ::close(other.fd);
    }
    Channel channel(fd);
    work(channel);
    ::close(fd);
    // No exit handlers: they belong to the parent, whose state the worker copied.
    std::_Exit(0);
}

bool WorkerPool::wait(const OnOutput& onOutput, const OnEnd& onEnd) {
    if (workers_.empty()) {
        return false;
    }
    // Entry k belongs to workers_[k]; the loop below relies on this shared order.
    std::vector<pollfd> fds;
    for (const Worker& worker : workers_) {
        fds.push_back({worker.fd, POLLIN, 0});
    }
    int ready;
    while ((ready = ::poll(fds.data(), fds.size(), -1)) < 0 && errno == EINTR) {
    }
    if (ready < 0) {
        return false;
    }
    std::vector<Worker> running;
    std::vector<Worker> ended;
    for (std::size_t k = 0; k < workers_.size(); ++k) {
        // A hang-up also leads to a read, since bytes may still be waiting in the pipe; the worker
        // counts as ended only once the read finds no more.
        const bool open = !(fds[k].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) ||
                          read(workers_[k], onOutput);
        (open ? running : ended).push_back(workers_[k]);
    }
    // Updated before the onEnd calls, so running() no longer counts the ended workers there, and
    // onEnd may spawn a new one.
    workers_ = std::move(running);
    for (const Worker& worker : ended) {
        ::close(worker.fd);
        onEnd(worker.number, reap(worker));
    }
    return true;
}

// Reads at most 4096 bytes a call, so a longer text reaches onOutput in pieces that can break
// anywhere; the receiver must join them.
bool WorkerPool::read(const Worker& worker, const OnOutput& onOutput) const {
    char buffer[4096];
    const ssize_t n = ::read(worker.fd, buffer, sizeof buffer);
    // An interruption is not the end: the pipe stays open and the next wait tries again.
    if (n < 0 && errno == EINTR) {
        return true;
    }
    if (n <= 0) {
        return false;
    }
    onOutput(worker.number, std::string_view(buffer, static_cast<std::size_t>(n)));
    return true;
}

// Blocks until the process has exited, which also frees its entry in the process table.
WorkerPool::Ending WorkerPool::reap(const Worker& worker) {
    int status = 0;
    pid_t reaped;
    while ((reaped = ::waitpid(worker.pid, &status, 0)) < 0 && errno == EINTR) {
    }
    if (reaped != worker.pid) {
        return {false, failure("waitpid")};
    }
    if (WIFSIGNALED(status)) {
        const char* name = ::strsignal(WTERMSIG(status));
        return {false, "killed by signal " + std::to_string(WTERMSIG(status)) +
                           (name ? std::string(": ") + name : std::string())};
    }
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return {code == 0, code == 0 ? std::string() : "exit status " + std::to_string(code)};
}

// The signal goes out before reap, which would otherwise wait for the work to finish. No onEnd is
// called for these workers.
void WorkerPool::stop() {
    for (const Worker& worker : workers_) {
        ::close(worker.fd);
        ::kill(worker.pid, SIGTERM);
        reap(worker);
    }
    workers_.clear();
}

}  // namespace vellomar::app
