// vellomar-demo: opens the desktop window with a few nodes of every drawing kind.
//
//   vellomar-demo [--screenshot FILE] [--frames N] [--stats]
//
// A wrong flag prints the usage and exits with code 2.
#include <cstdio>
#include <string>

#include "app/demo/DemoApp.h"
#include "engine/backends/sdl/DesktopFlags.h"
#include "engine/backends/sdl/SdlBackend.h"

namespace {

int usage(FILE* out) {
    std::fprintf(out, "usage: vellomar-demo [--screenshot FILE] [--frames N] [--stats]\n%s",
                 engine::sdl::DesktopFlags::usage());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using Result = engine::sdl::DesktopFlags::Result;
    engine::sdl::DesktopFlags flags;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        }
        switch (flags.parse(argc, argv, i)) {
            case Result::Consumed:
                break;
            case Result::Error:
                std::fprintf(stderr, "vellomar-demo: %s\n", flags.error().c_str());
                return usage(stderr);
            case Result::NotMine:
                std::fprintf(stderr, "vellomar-demo: unknown argument \"%s\"\n", arg.c_str());
                return usage(stderr);
        }
    }
    flags.finish();
    engine::sdl::SdlBackend backend(flags.options());
    vellomar::demo::DemoApp app;
    return backend.run(app);
}
