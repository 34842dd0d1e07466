/*
 * Checks the command-line flags that desktop programs share, and the question whether a display is
 * available. The flag tests go through a helper that offers the arguments to DesktopFlags in
 * order, stops at the first error and collects what the flags do not claim. It calls finish() once
 * before the options are read. The display test works on the process environment instead, so it
 * saves the variables it clears and restores them at the end.
 */
#include "engine/backends/sdl/DesktopFlags.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include <string>
#include <vector>

#include "WindowHarness.h"

namespace {

using engine::sdl::DesktopFlags;
using Result = DesktopFlags::Result;

struct Parsed {
    DesktopFlags flags;
    std::vector<std::string> notMine;
    bool failed = false;
};

// Offers every argument to the flags as a program's loop would.
Parsed parse(std::vector<std::string> args) {
    Parsed parsed;
    // argv[0] is the program's name, which is why the loop below starts at 1.
    args.insert(args.begin(), "program");
    std::vector<char*> argv;
    for (std::string& arg : args) {
        // The pointers refer into the strings of args, so args must not change from here on.
        argv.push_back(arg.data());
    }
    const int argc = static_cast<int>(argv.size());
    for (int i = 1; i < argc && !parsed.failed; ++i) {
        // A flag with a value has to move i past that value; otherwise "/tmp/a.png" would be
        // offered next and land in notMine.
        switch (parsed.flags.parse(argc, argv.data(), i)) {
            case Result::Consumed:
                break;
            case Result::NotMine:
                parsed.notMine.push_back(argv[i]);
                break;
            case Result::Error:
                parsed.failed = true;
                break;
        }
    }
    parsed.flags.finish();
    return parsed;
}

TEST(DesktopFlagsTest, ReadsTheSharedFlagsAndLeavesTheRest) {
    Parsed p = parse({"--sandbox", "3", "--screenshot", "/tmp/a.png", "--frames", "30", "--stats"});
    ASSERT_FALSE(p.failed) << p.flags.error();
    EXPECT_EQ(p.notMine, (std::vector<std::string>{"--sandbox", "3"}));
    EXPECT_EQ(p.flags.options().screenshotPath, "/tmp/a.png");
    EXPECT_EQ(p.flags.options().screenshotFrames, 30);
    EXPECT_TRUE(p.flags.options().stats);
    // The meaning of --frames depends on --screenshot: with it 30 becomes the frame of the
    // picture, while alone 120 becomes the frame to quit after.
    EXPECT_EQ(p.flags.options().quitAfterFrames, 0) << "the screenshot ends the run";

    Parsed framesOnly = parse({"--frames", "120"});
    EXPECT_EQ(framesOnly.flags.options().quitAfterFrames, 120);
    EXPECT_TRUE(framesOnly.flags.options().screenshotPath.empty());

    Parsed none = parse({});
    EXPECT_EQ(none.flags.options().screenshotFrames, 1);
    EXPECT_EQ(none.flags.options().quitAfterFrames, 0);
    EXPECT_FALSE(none.flags.options().stats);
}

TEST(DesktopFlagsTest, BadValuesAreErrorsThatSayWhy) {
    // Covers a missing value, zero, a negative number, trailing letters, an empty value and a
    // number too large for a 32-bit int.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},     {"--frames", "0"},           {"--frames", "-3"}, {"--frames", "2x"},
        {"--frames", ""}, {"--frames", "99999999999"}, {"--screenshot"},   {"--screenshot", ""},
    };
    for (const auto& args : bad) {
        Parsed p = parse(args);
        EXPECT_TRUE(p.failed) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_NE(p.flags.error().find(args[0]), std::string::npos) << p.flags.error();
    }
}

TEST(DisplayAvailableTest, ADisplayCountsAndMemoryOnlyDriversDoNot) {
    struct Env {
        const char* name;
        const char* saved;
    };
    std::vector<Env> saved;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        // The value is copied because changing the environment may invalidate what getenv
        // returned. A null pointer records that the variable was unset, so it is unset again
        // afterwards.
        saved.push_back({name, value != nullptr ? strdup(value) : nullptr});
        unsetenv(name);
    }
    EXPECT_FALSE(engine::sdl::displayAvailable()) << "no display: SDL would draw into memory";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    EXPECT_TRUE(engine::sdl::displayAvailable()) << "asked for on purpose";
    unsetenv("SDL_VIDEODRIVER");
    vellomar::testing::XvfbServer& server = vellomar::testing::WindowHarness::server();
    // Checked only where the private X server could be started.
    if (server.running()) {
        setenv("DISPLAY", server.display().c_str(), 1);
        EXPECT_TRUE(engine::sdl::displayAvailable());
    }
    for (const Env& env : saved) {
        if (env.saved != nullptr) {
            setenv(env.name, env.saved, 1);
            free(const_cast<char*>(env.saved));
        } else {
            unsetenv(env.name);
        }
    }
}

}  // namespace
