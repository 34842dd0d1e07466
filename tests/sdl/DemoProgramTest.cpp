// Runs the demo program the way a person would check the backend: in a window on a private
// X server, with a screenshot after 30 frames, and reads the picture back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ChildProgram.h"
#include "ProgramWindowTest.h"
#include "WindowHarness.h"
#include "app/demo/DemoLayout.h"
#include "engine/core/FileSystem.h"

namespace {

namespace demo = vellomar::demo;
using engine::Color4B;
using engine::Vec2;
using vellomar::testing::describe;
using vellomar::testing::Image;
using vellomar::testing::near;

#ifdef VELLOMAR_DEMO_PROGRAM

struct Run {
    // -1 is also what runOnDisplay answers for a child that did not start or did not exit
    // normally, so it cannot pass for the codes 0, 1 or 2 expected below.
    int exitCode = -1;
};

// Starts the demo with `args` and waits for it.
Run runDemo(const std::string& display, const std::vector<std::string>& args) {
    return Run{vellomar::testing::runOnDisplay(VELLOMAR_DEMO_PROGRAM, display, args)};
}

class DemoProgramTest : public vellomar::testing::ProgramWindowTest<> {
protected:
    void SetUp() override {
        // The running test's name is handed over along with the program's prefix.
        prepare("vellomar-demo", ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
};

std::string where(Vec2 at) {
    return "at design (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
}

// As a macro it reports a failure at the line of the check itself, and callers can append their
// own message with <<. The arguments are evaluated more than once, so they must have no side
// effects.
#define EXPECT_DESIGN_COLOUR(image, point, colour)                                    \
    EXPECT_TRUE(near((image).atDesign(point), colour))                                \
        << where(point) << ": " << describe((image).atDesign(point)) << ", expected " \
        << describe(colour)

TEST_F(DemoProgramTest, TheScreenshotShowsTheWindowWithItsNodesClippedToTheTiles) {
    // Stops the test on any other exit code, since there would be no picture worth reading.
    ASSERT_EQ(
        runDemo(server().display(), {"--screenshot", shot_.string(), "--frames", "30"}).exitCode,
        0);
    const Image image = Image::load(shot_.string());
    ASSERT_FALSE(image.empty()) << "no screenshot at " << shot_;
    EXPECT_EQ(image.width, 400);
    EXPECT_EQ(image.height, 800);

    EXPECT_DESIGN_COLOUR(image, Vec2(700, 20), demo::kBackground);
    EXPECT_DESIGN_COLOUR(image, Vec2(demo::kRedSquare.midX(), demo::kRedSquare.midY()), demo::kRed);
    // The texture turns, so the colour at its centre is not pinned down; it only has to differ
    // from the background.
    EXPECT_FALSE(near(image.atDesign(demo::kCheckerCentre), demo::kBackground))
        << "the turning texture is missing";

    for (int row = 0; row < demo::kRows; ++row) {
        for (int column = 0; column < demo::kColumns; ++column) {
            const Vec2 centre = demo::cellCentre(row, column);
            SCOPED_TRACE("cell row " + std::to_string(row) + ", column " + std::to_string(column));
            // The missing tile is tested first because it decides alone: without a tile the
            // background shows, whatever piece lies there.
            if (!demo::hasTile(row, column)) {
                // A piece lies here, but without a tile the clipping hides it.
                EXPECT_DESIGN_COLOUR(image, centre, demo::kBackground);
            } else if (row == demo::kGhostRow && column == demo::kGhostColumn) {
                // Half transparent white over the tile.
                const Color4B t = demo::kTileColour;
                // Half transparent white gives the mean of the tile's channel and 255, so a
                // channel of 100 becomes 177.
                EXPECT_DESIGN_COLOUR(
                    image, centre, Color4B((t.r + 255) / 2, (t.g + 255) / 2, (t.b + 255) / 2, 255));
            } else if (row == demo::kSlidRow && column == demo::kSlidColumn) {
                // This piece has slid downwards, and y grows upwards. 30 above the centre the tile
                // is uncovered, 50 below it the piece shows, and 100 below it the piece has left
                // the tiles and is clipped.
                EXPECT_DESIGN_COLOUR(image, centre + Vec2(0, 30), demo::kTileColour);
                EXPECT_DESIGN_COLOUR(image, centre - Vec2(0, 50), demo::pieceColour(row, column));
                EXPECT_DESIGN_COLOUR(image, centre - Vec2(0, 100), demo::kBackground)
                    << "the part of the piece below the board";
            } else {
                EXPECT_DESIGN_COLOUR(image, centre, demo::pieceColour(row, column));
                // The tile's rim around the smaller piece.
                EXPECT_DESIGN_COLOUR(image, centre + Vec2(demo::kTile / 2 - 2, 0),
                                     demo::kTileColour);
            }
        }
    }
    // The gap between two tiles and the piece waiting above the board show nothing.
    EXPECT_DESIGN_COLOUR(image, demo::cellCentre(0, 0) + Vec2(demo::kCell / 2, 0),
                         demo::kBackground);
    // Clipping must hide the whole waiting piece, so a second point 40 higher is sampled as well.
    EXPECT_DESIGN_COLOUR(image, demo::waitingPieceCentre(), demo::kBackground);
    EXPECT_DESIGN_COLOUR(image, demo::waitingPieceCentre() + Vec2(0, 40), demo::kBackground);

    // The title is checked only where the font file can be found, so the test also runs without
    // it.
    if (engine::FileSystem::instance().exists("Font/BPreplay.ttf")) {
        int lit = 0;
        // Takes 151 samples along one horizontal line through the title, 2 units apart. The line
        // also crosses gaps between letters, so only more than 10 white hits are required; the
        // tolerance of 30 admits slightly blended pixels.
        for (float x = demo::kTitleCentre.x - 150; x <= demo::kTitleCentre.x + 150; x += 2) {
            lit += near(image.atDesign({x, demo::kTitleCentre.y}), {255, 255, 255, 255}, 30);
        }
        EXPECT_GT(lit, 10) << "the title's white letters are missing";
    }
}

TEST_F(DemoProgramTest, AWrongFlagPrintsTheUsageAndExitsWithTwo) {
    EXPECT_EQ(runDemo(server().display(), {"--frames", "zero"}).exitCode, 2);
    // The flag is misspelt on purpose: an unknown flag must be refused, not ignored.
    EXPECT_EQ(runDemo(server().display(), {"--sceenshot", "x.png"}).exitCode, 2);
    EXPECT_EQ(runDemo(server().display(), {"--screenshot"}).exitCode, 2);
    // The path is relative and the child inherits the working directory, so a picture written by
    // mistake would turn up here.
    EXPECT_FALSE(std::filesystem::exists("x.png"));
}

TEST_F(DemoProgramTest, AScreenshotThatCannotBeWrittenFails) {
    // The flags are valid, so the failure comes from writing the file and gives 1, apart from the
    // 2 of a usage error. Two frames keep the run short.
    EXPECT_EQ(runDemo(server().display(),
                      {"--screenshot", "/nonexistent-folder/shot.png", "--frames", "2"})
                  .exitCode,
              1);
}

#endif

}  // namespace
