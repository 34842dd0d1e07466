#include "game/host/HostRuntime.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace {

// Read by the main thread for every call and, for problem reports, by the host's threads.
std::atomic<HostRuntime*> installed{nullptr};

}  // namespace

HostRuntime* HostRuntime::get() {
    return installed.load();
}

void HostRuntime::set(HostRuntime* runtime) {
    installed.store(runtime);
}

void reportHostProblem(std::string_view message) {
    if (HostRuntime* runtime = HostRuntime::get()) {
        runtime->reportProblem(message);
        return;
    }
    const std::string text(message);
    std::fprintf(stderr, "vellomar: host: %s\n", text.c_str());
}
