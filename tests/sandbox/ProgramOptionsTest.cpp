// The command line of `vellomar`: what each flag sets and which command lines are refused.
#ifdef VELLOMAR_SANDBOX_PROGRAM

#include "app/vellomar/ProgramOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vellomar::app::ParsedOptions;
using vellomar::app::parseProgramOptions;

// Builds the argc and argv that main would get. The by-value parameter gives this function its own
// writable strings, which live until the parser returns.
ParsedOptions parse(std::vector<std::string> args) {
    // Inserted before any pointer is taken, since growing the vector may move the strings.
    args.insert(args.begin(), "vellomar");
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    // argv ends with a null pointer as in main, and the count passed on leaves it out.
    argv.push_back(nullptr);
    return parseProgramOptions(static_cast<int>(args.size()), argv.data());
}

TEST(ProgramOptions, NoArgumentsOpenTheGameInTheWindow) {
    const ParsedOptions parsed = parse({});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.options.start, vellomar::app::ProgramOptions::Start::Game);
    EXPECT_EQ(parsed.options.level, 1);
    // An absent seed stays empty and is not 0, because "--seed 0" is a valid choice of its own.
    EXPECT_FALSE(parsed.options.seed.has_value());
    EXPECT_FALSE(parsed.options.headless);
    EXPECT_FALSE(parsed.options.autoplay);
    EXPECT_TRUE(parsed.options.dataDirectory.empty());
    EXPECT_TRUE(parsed.options.window.screenshotPath.empty());
}

TEST(ProgramOptions, EveryFlagSetsItsOption) {
    // The flags share one command line, so a flag that took one argument too many or too few would
    // upset those after it. The seed is the largest 32-bit value; one more is refused in the next
    // test.
    const ParsedOptions parsed =
        parse({"--sandbox", "7", "--seed", "4294967295", "--data", "/tmp/progress", "--screenshot",
               "shot.png", "--frames", "45", "--stats", "--autoplay", "--moves", "12"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.options.level, 7);
    EXPECT_EQ(parsed.options.seed, 4294967295u);
    EXPECT_EQ(parsed.options.dataDirectory, "/tmp/progress");
    EXPECT_EQ(parsed.options.window.screenshotPath, "shot.png");
    EXPECT_EQ(parsed.options.window.screenshotFrames, 45);
    EXPECT_TRUE(parsed.options.window.stats);
    EXPECT_TRUE(parsed.options.autoplay);
    EXPECT_EQ(parsed.options.moves, 12);
    EXPECT_TRUE(parse({"--headless"}).options.headless);
    EXPECT_EQ(parse({"--seed", "0"}).options.seed, 0u);
}

TEST(ProgramOptions, WrongCommandLinesAreRefusedWithAReason) {
    // Covers a missing or empty value, a number out of range, text after or in place of a number,
    // an unknown flag and a stray word.
    const std::vector<std::vector<std::string>> wrong = {
        {"--sandbox"},        {"--sandbox", "0"},   {"--sandbox", "-1"},
        {"--sandbox", "two"}, {"--sandbox", "3x"},  {"--seed", "4294967296"},
        {"--seed", ""},       {"--moves", "0"},     {"--data"},
        {"--data", ""},       {"--frames", "zero"}, {"--screenshot"},
        {"--sanbox", "1"},    {"level1"},           {"-x"},
    };
    for (const std::vector<std::string>& args : wrong) {
        const ParsedOptions parsed = parse(args);
        std::string line;
        // Joins the arguments so that a failed check names the row it came from.
        for (const std::string& arg : args) {
            line += arg + " ";
        }
        EXPECT_FALSE(parsed.ok()) << line;
        EXPECT_FALSE(parsed.error.empty()) << line;
    }
    // The reason has to quote the unknown flag as it was typed, so the user can spot the slip.
    EXPECT_NE(parse({"--sanbox", "1"}).error.find("--sanbox"), std::string::npos);
}

}  // namespace

#endif
