// vellomar-dialogs in a real window: each shop dialog draws its panel where the player looks.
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

namespace shop_test {
namespace {

using engine::Color4B;
using engine::Vec2;
using vellomar::testing::describe;
using vellomar::testing::Image;
using vellomar::testing::near;
using vellomar::testing::XvfbServer;

// The middle of the generated panel image, a warm cream.
constexpr Color4B kPanel{248, 234, 202, 255};

struct WindowCase {
    const char* dialog;
    // Two points of bare panel on either side of the content, at mid height.
    float left;
    float right;
};

class ShopWindowTest
    : public vellomar::testing::ProgramWindowTest<::testing::TestWithParam<WindowCase>> {
protected:
    void SetUp() override { prepare("vellomar-shop", GetParam().dialog); }
};

TEST_P(ShopWindowTest, ThePanelStandsInTheMiddleOfTheWindow) {
    const WindowCase& c = GetParam();
    ASSERT_EQ(vellomar::testing::runOnDisplay(
                  VELLOMAR_DIALOGS_PROGRAM, server().display(),
                  {"--dialog", c.dialog, "--lives", "0", "--data", data_.string(), "--screenshot",
                   shot_.string(), "--frames", "70"}),
              0);
    const Image shot = Image::load(shot_.string());
    ASSERT_FALSE(shot.empty());
    for (const Vec2 at : {Vec2(c.left, 640), Vec2(c.right, 640)}) {
        const Color4B seen = shot.atDesign(at);
        EXPECT_TRUE(near(seen, kPanel, 16)) << c.dialog << ": " << describe(seen);
    }
    const Color4B outside = shot.atDesign({360, 60});
    EXPECT_FALSE(near(outside, kPanel, 40)) << describe(outside);
}

INSTANTIATE_TEST_SUITE_P(EveryShopDialog, ShopWindowTest,
                         ::testing::Values(WindowCase{"coins", 75, 645},
                                           WindowCase{"lives", 130, 590},
                                           WindowCase{"booster", 130, 590},
                                           WindowCase{"gift", 130, 590}),
                         [](const auto& info) { return std::string(info.param.dialog); });

}  // namespace
}  // namespace shop_test

#endif  // VELLOMAR_DIALOGS_PROGRAM
