// The command line of `vellomar`: which start each one asks for, and the ones refused with
// a reason the user can act on.
#ifdef VELLOMAR_GAME_PROGRAM

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/vellomar/ProgramOptions.h"

namespace {

using vellomar::app::ParsedOptions;
using vellomar::app::parseProgramOptions;
using Start = vellomar::app::ProgramOptions::Start;

// Feeds command lines to parseProgramOptions and checks either the options that come back or the
// text of the refusal. The two table tests go through parse, which puts the program name in front
// and builds a null-terminated argv, and through joined, which labels a failing row with its
// command line. The last test stands apart and searches the usage text for its flags.
ParsedOptions parse(std::vector<std::string> args) {
    args.insert(args.begin(), "vellomar");
    std::vector<char*> argv;
    for (std::string& arg : args) {
        // The pointers lead into the strings of args, so args must not change after this loop; the
        // by-value copy lives until the parse has returned.
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    // The closing null is not counted: {"--level", "4"} gives an argc of 3 and four pointers.
    return parseProgramOptions(static_cast<int>(args.size()), argv.data());
}

std::string joined(const std::vector<std::string>& args) {
    std::string line;
    for (const std::string& arg : args) {
        // The separator is chosen before the word is added, so no space comes first, and an empty
        // list gives an empty trace.
        line += (line.empty() ? "" : " ") + arg;
    }
    return line;
}

TEST(ProgramArguments, GoodCommandLinesChooseTheStart) {
    struct Case {
        std::vector<std::string> args;
        Start start;
        int level;
        bool headless;
    };
    // Rows without --level or --sandbox expect level 1, and a repeated --level expects the last
    // value, here 3.
    const std::vector<Case> cases = {
        {{}, Start::Game, 1, false},
        {{"--seed", "3", "--data", "/tmp/p"}, Start::Game, 1, false},
        {{"--screenshot", "map.png", "--frames", "300"}, Start::Game, 1, false},
        {{"--level", "4"}, Start::Level, 4, false},
        {{"--level", "2", "--level", "3"}, Start::Level, 3, false},
        {{"--sandbox", "2"}, Start::Sandbox, 2, false},
        {{"--sandbox", "5", "--autoplay", "--moves", "20"}, Start::Sandbox, 5, false},
        {{"--headless"}, Start::Game, 1, true},
        {{"--headless", "--level", "6", "--moves", "9"}, Start::Level, 6, true},
        {{"--headless", "--autoplay"}, Start::Game, 1, true},
        {{"--stats", "--level", "1"}, Start::Level, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(joined(c.args));
        const ParsedOptions parsed = parse(c.args);
        // A refused row ends the whole test here, because its options would say nothing worth
        // comparing.
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        EXPECT_EQ(parsed.options.start, c.start);
        EXPECT_EQ(parsed.options.level, c.level);
        EXPECT_EQ(parsed.options.headless, c.headless);
    }
    EXPECT_EQ(parse({"--screenshot", "map.png", "--frames", "300"}).options.window.screenshotFrames,
              300);
}

TEST(ProgramArguments, WrongCommandLinesSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        const char* said;  // part of the message
    };
    // The clash of --level and --sandbox stands in both orders, so the refusal may not depend on
    // which comes first.
    const std::vector<Case> cases = {
        {{"--level"}, "--level needs a value"},
        {{"--level", "0"}, "a level number from 1"},
        {{"--level", "-2"}, "a level number from 1"},
        {{"--level", "one"}, "\"one\""},
        {{"--level", "2", "--sandbox", "2"}, "cannot be combined"},
        {{"--sandbox", "1", "--level", "1"}, "cannot be combined"},
        {{"--autoplay"}, "--autoplay plays the sandbox"},
        {{"--level", "3", "--autoplay"}, "--autoplay plays the sandbox"},
        {{"--moves", "5"}, "--moves limits the automatic play"},
        {{"--sandbox", "2", "--moves", "5"}, "--moves limits the automatic play"},
        {{"--levle", "2"}, "unknown argument \"--levle\""},
        {{"3"}, "unknown argument \"3\""},
        {{"--seed", "-1"}, "--seed"},
        {{"--frames", "0"}, "--frames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(joined(c.args));
        const ParsedOptions parsed = parse(c.args);
        EXPECT_FALSE(parsed.ok());
        // A substring is enough, so the message may say more around it.
        EXPECT_NE(parsed.error.find(c.said), std::string::npos) << parsed.error;
    }
}

TEST(ProgramArguments, TheUsageNamesEveryStart) {
    const std::string usage = vellomar::app::programUsage();
    // Flags that take a value are looked up together with their placeholder, so the usage has to
    // show that a value follows.
    for (const char* flag : {"--level N", "--sandbox N", "--headless", "--seed N", "--data DIR",
                             "--screenshot FILE", "--frames N", "--stats"}) {
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    }
}

}  // namespace

#endif
