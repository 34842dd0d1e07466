#include "ChildProgram.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vellomar::testing {

namespace {

std::vector<std::string> childEnvironment(const std::string& display) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        // The leak checker stays on: the program must exit 0 with nothing of ours leaked
        // (LSAN_OPTIONS, with the suppressions of scripts/lsan.supp, passes through).
        if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("SDL_AUDIODRIVER=", 0) != 0) {
            env.push_back(entry);
        }
    }
    env.push_back("DISPLAY=" + display);
    env.push_back("SDL_AUDIODRIVER=dummy");
    return env;
}

// posix_spawn wants writable, null-terminated arrays of C strings.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) {
        out.push_back(s.data());
    }
    out.push_back(nullptr);
    return out;
}

}  // namespace

int runOnDisplay(const std::string& program, const std::string& display,
                 const std::vector<std::string>& args) {
    std::vector<std::string> env = childEnvironment(display);
    std::vector<std::string> argvStore = {program};
    argvStore.insert(argvStore.end(), args.begin(), args.end());
    std::vector<char*> envp = pointers(env);
    std::vector<char*> argv = pointers(argvStore);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) {
        return -1;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

}  // namespace vellomar::testing
