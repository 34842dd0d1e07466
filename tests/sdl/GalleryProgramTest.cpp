// The screen gallery on a private X server: every screen a player meets is drawn and
// written, and none of them shows what a player would notice (a board off the screen, texts
// on top of each other or of a picture, a text off its panel, an earned star of the wrong
// size, the map's lock over a level button).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProgram.h"
#include "WindowHarness.h"

namespace {

using vellomar::testing::Image;
using vellomar::testing::XvfbServer;

#ifdef VELLOMAR_GALLERY_PROGRAM

class GalleryProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XvfbServer::available()) {
            GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb)";
        }
        ASSERT_TRUE(server().running()) << server().error();
        dir_ = std::filesystem::temp_directory_path() /
               ("vellomar-gallery-" + std::to_string(getpid()));
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    static XvfbServer& server() { return vellomar::testing::WindowHarness::server(); }

    int run(const std::vector<std::string>& args) {
        std::vector<std::string> all = {dir_.string()};
        all.insert(all.end(), args.begin(), args.end());
        return vellomar::testing::runOnDisplay(VELLOMAR_GALLERY_PROGRAM, server().display(), all);
    }

    std::string report() const {
        std::ifstream in(dir_ / "checks.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path dir_;
};

TEST_F(GalleryProgramTest, EveryScreenIsDrawnAndPassesTheGeometryChecks) {
    ASSERT_EQ(run({"--check"}), 0) << report();
    EXPECT_EQ(report(), "");
    std::vector<std::string> names = {
        "splash",       "start",          "start-settings",    "map-first",      "map-top-7",
        "map-top-14",   "map-walk-chest", "map-chapters",      "dialog-win-1",   "dialog-win-2",
        "dialog-win-3", "dialog-lose",    "dialog-outofmoves", "dialog-pause",   "dialog-heart",
        "dialog-exit",  "dialog-coins",   "dialog-lives",      "dialog-booster", "dialog-gift",
        "dialog-rate",  "dialog-settings"};
    for (int level = 1; level <= 26; ++level) {
        const std::string n = (level < 10 ? "0" : "") + std::to_string(level);
        names.push_back("level-" + n);
        names.push_back("level-" + n + "-cascade");
    }
    for (const std::string& name : names) {
        const Image image = Image::load((dir_ / (name + ".png")).string());
        EXPECT_FALSE(image.empty()) << name;
        EXPECT_EQ(image.width * 16, image.height * 9) << name << ": the design's shape";
    }
    const Image sheet = Image::load((dir_ / "contact-sheet.png").string());
    ASSERT_FALSE(sheet.empty());
    EXPECT_GT(sheet.height, sheet.width) << "rows of thumbnails";
}

// The boards come from a fixed seed, so the screens of two runs compare picture by picture.
TEST_F(GalleryProgramTest, TwoRunsDrawTheSameScreens) {
    const auto bytes = [this](const char* name) {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::stringstream data;
        data << in.rdbuf();
        return data.str();
    };
    ASSERT_EQ(run({"--levels", "1"}), 0);
    const std::string first = bytes("level-01.png");
    const std::string cascade = bytes("level-01-cascade.png");
    ASSERT_FALSE(first.empty());
    std::filesystem::remove_all(dir_);
    ASSERT_EQ(run({"--levels", "1"}), 0);
    EXPECT_TRUE(bytes("level-01.png") == first) << "the first frame of level 1 differs";
    EXPECT_TRUE(bytes("level-01-cascade.png") == cascade) << "its cascade differs";
}

// In the windows of a tall phone and of a tablet the screens pass the same checks; the
// shape checks see what the design's own shape cannot show.
TEST_F(GalleryProgramTest, ATallPhoneAndATabletPassTheGeometryChecks) {
    for (const char* window : {"360x800", "384x512"}) {
        std::filesystem::remove_all(dir_);
        ASSERT_EQ(run({"--window", window, "--levels", "1,9,21", "--check"}), 0) << window << ":\n"
                                                                                 << report();
        const Image map = Image::load((dir_ / "map-top-7.png").string());
        EXPECT_EQ(std::to_string(map.width) + "x" + std::to_string(map.height), window);
    }
}

TEST_F(GalleryProgramTest, AWrongArgumentIsNamedAndNothingIsDrawn) {
    EXPECT_EQ(run({"--levels", "x"}), 2);
    EXPECT_EQ(run({"--bogus"}), 2);
    for (const char* window :
         {"720", "720x", "x1600", "720x1600x2", "0x1600", "720x99999", "-720x1600", "720 x 1600"}) {
        EXPECT_EQ(run({"--window", window}), 2) << window;
    }
    EXPECT_EQ(run({"--window"}), 2);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "contact-sheet.png"));
}

#endif

}  // namespace
