// vellomar-map in a real window: the map draws its road, its first level and its header,
// the chapter overview covers the right of the screen, and the command line refuses what it
// cannot show.
#ifdef VELLOMAR_MAP_PROGRAM

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ChildProgram.h"
#include "ProgramWindowTest.h"
#include "WindowHarness.h"
#include "XvfbServer.h"

namespace map_test {
namespace {

using engine::Color4B;
using engine::Vec2;
using vellomar::testing::describe;
using vellomar::testing::Image;
using vellomar::testing::near;
using vellomar::testing::XvfbServer;

constexpr Color4B kRoad{242, 220, 168, 255};

class MapWindowTest : public vellomar::testing::ProgramWindowTest<> {
protected:
    void SetUp() override {
        prepare("vellomar-map", ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    int run(std::vector<std::string> args) {
        args.insert(args.end(),
                    {"--data", data_.string(), "--screenshot", shot_.string(), "--frames", "60"});
        return vellomar::testing::runOnDisplay(VELLOMAR_MAP_PROGRAM, server().display(), args);
    }
};

// At the first level the map shows its foot: the road's clearing at the bottom, the first
// level's button on the road above it and the header's plates at the top.
TEST_F(MapWindowTest, TheFootOfTheMapShowsTheRoadTheFirstLevelAndTheHeader) {
    ASSERT_EQ(run({"--top", "1"}), 0);
    const Image shot = Image::load(shot_.string());
    ASSERT_FALSE(shot.empty());
    const Color4B clearing = shot.atDesign({360, 80});
    EXPECT_TRUE(near(clearing, kRoad, 12)) << describe(clearing);
    // The plates are dark blue (right of the lives timer), the ground around them green.
    const Color4B plate = shot.atDesign({205, 1222});
    EXPECT_LT(plate.g, 100) << describe(plate);
    EXPECT_GT(plate.b, plate.r) << describe(plate);
    const Color4B ground = shot.atDesign({20, 600});
    EXPECT_GT(ground.g, ground.r) << describe(ground);
    EXPECT_GT(ground.g, ground.b) << describe(ground);
}

TEST_F(MapWindowTest, TheChapterOverviewCoversTheRightOfTheScreen) {
    ASSERT_EQ(run({"--top", "1", "--overview"}), 0);
    const Image shot = Image::load(shot_.string());
    ASSERT_FALSE(shot.empty());
    const Color4B panel = shot.atDesign({700, 1000});
    EXPECT_TRUE(near(panel, {36, 52, 100, 255}, 24)) << describe(panel);
    // Left of the panel the map shows through, dimmed.
    const Color4B left = shot.atDesign({20, 600});
    EXPECT_FALSE(near(left, {36, 52, 100, 255}, 24)) << describe(left);
}

TEST_F(MapWindowTest, RefusesFlagsItCannotShow) {
    const std::vector<std::vector<std::string>> bad = {
        {"--top", "0"}, {"--stars", "4"}, {"--lives", "x"}, {"--top"}, {"--colour", "red"}};
    for (const auto& args : bad) {
        EXPECT_EQ(vellomar::testing::runOnDisplay(VELLOMAR_MAP_PROGRAM, server().display(), args),
                  2)
            << args[0];
    }
    // A top level the catalogue does not have is a failed launch.
    EXPECT_EQ(run({"--top", "99999"}), 1);
}

}  // namespace
}  // namespace map_test

#endif  // VELLOMAR_MAP_PROGRAM
