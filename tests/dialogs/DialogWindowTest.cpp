// vellomar-dialogs in a real window: every level dialog draws its panel where the player
// looks, and the program's command line refuses what it cannot show.
#ifdef VELLOMAR_DIALOGS_PROGRAM

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ChildProgram.h"
#include "ProgramWindowTest.h"
#include "WindowHarness.h"
#include "XvfbServer.h"

namespace dialogs_test {
namespace {

using engine::Color4B;
using engine::Vec2;
using vellomar::testing::describe;
using vellomar::testing::Image;
using vellomar::testing::near;
using vellomar::testing::XvfbServer;

// The middle of the generated panel image, a warm cream.
constexpr Color4B kPanel{248, 234, 202, 255};

int runViewer(const std::string& display, const std::vector<std::string>& args) {
    return vellomar::testing::runOnDisplay(VELLOMAR_DIALOGS_PROGRAM, display, args);
}

class DialogWindowTest
    : public vellomar::testing::ProgramWindowTest<::testing::TestWithParam<const char*>> {
protected:
    void SetUp() override { prepare("vellomar-dialogs", GetParam()); }
};

// After its slide (the banner: while it holds over the board), the dialog's panel fills the
// middle of the window on either side of its content.
TEST_P(DialogWindowTest, ThePanelStandsInTheMiddleOfTheWindow) {
    const std::string name = GetParam();
    const int frames = name == "task" ? 130 : 70;
    ASSERT_EQ(runViewer(server().display(),
                        {"--dialog", name, "--level", "5", "--data", data_.string(), "--screenshot",
                         shot_.string(), "--frames", std::to_string(frames)}),
              0);
    const Image shot = Image::load(shot_.string());
    ASSERT_FALSE(shot.empty());
    for (const Vec2 at : {Vec2(130, 640), Vec2(590, 640)}) {
        const Color4B seen = shot.atDesign(at);
        EXPECT_TRUE(near(seen, kPanel, 16)) << name << ": " << describe(seen);
    }
    // Outside the panel the play background shows, dimmed or not, but never cream.
    const Color4B outside = shot.atDesign({360, 60});
    EXPECT_FALSE(near(outside, kPanel, 40)) << describe(outside);
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, DialogWindowTest,
                         ::testing::Values("open", "task", "win", "lose", "outofmoves", "pause",
                                           "heart", "exit"));

TEST(DialogViewerCommandLine, RefusesWhatItCannotShow) {
    if (!XvfbServer::available()) {
        GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb)";
    }
    XvfbServer& server = vellomar::testing::WindowHarness::server();
    ASSERT_TRUE(server.running()) << server.error();
    EXPECT_EQ(runViewer(server.display(), {"--dialog", "shop"}), 2);
    EXPECT_EQ(runViewer(server.display(), {"--lives", "5"}), 2);
    EXPECT_EQ(runViewer(server.display(), {"--level"}), 2);
    EXPECT_EQ(runViewer(server.display(), {"--stars", "x"}), 2);
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("vellomar-dialogs-cli-" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    EXPECT_EQ(runViewer(server.display(),
                        {"--level", "100000", "--data", data.string(), "--frames", "2"}),
              1);
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace dialogs_test

#endif  // VELLOMAR_DIALOGS_PROGRAM
