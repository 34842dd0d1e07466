/*
 * Feeds hand-made events and sizes to the helpers between SDL and the engine, with no window or
 * event loop. They scale points between window pixels and design units, turn mouse buttons into
 * one touch, fold window events into background changes and translate key codes. In the touch and
 * presence tests the order of calls matters, because an answer depends on what the object was told
 * before.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <utility>

#include "engine/backends/sdl/DesignViewport.h"
#include "engine/backends/sdl/KeyMap.h"
#include "engine/backends/sdl/MouseTouch.h"
#include "engine/backends/sdl/WindowPresence.h"

namespace {

using engine::sdl::DesignViewport;
using engine::sdl::MouseTouch;
using engine::sdl::WindowPresence;

TEST(DesignViewportTest, StretchesTheDesignAreaToTheWindowInBothAxes) {
    struct Case {
        int width, height;
        DesignViewport::Point design, pixel;
    };
    // Design y grows upwards and pixel y downwards, so y is flipped as well as scaled. In the 800
    // x 800 window, design (360, 320) gives x = 360 * 800 / 720 = 400 and y = (1280 - 320) * 800 /
    // 1280 = 600.
    const Case cases[] = {
        {400, 800, {0, 0}, {0, 800}},         // bottom left of the design is the window's
        {400, 800, {720, 1280}, {400, 0}},    // top right
        {400, 800, {360, 640}, {200, 400}},   // centre
        {800, 800, {360, 320}, {400, 600}},   // a square window squeezes y only
        {1440, 1280, {180, 1280}, {360, 0}},  // a wide one stretches x only
    };
    for (const Case& c : cases) {
        DesignViewport viewport(720, 1280, c.width, c.height);
        const auto pixel = viewport.toPixels(c.design);
        EXPECT_FLOAT_EQ(pixel.x, c.pixel.x) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(pixel.y, c.pixel.y) << c.width << "x" << c.height;
        const auto back = viewport.toDesign(c.pixel);
        // A fixed margin absorbs rounding; EXPECT_FLOAT_EQ leaves almost no room around an
        // expected 0.
        EXPECT_NEAR(back.x, c.design.x, 1e-3);
        EXPECT_NEAR(back.y, c.design.y, 1e-3);
    }
}

TEST(DesignViewportTest, ResizingFollowsTheWindowAndSurvivesAZeroSize) {
    DesignViewport viewport(720, 1280, 400, 800);
    viewport.resize(200, 1600);
    EXPECT_FLOAT_EQ(viewport.toPixels({720, 0}).x, 200);
    EXPECT_FLOAT_EQ(viewport.toPixels({720, 0}).y, 1600);
    viewport.resize(0, 0);  // a minimised window
    const auto design = viewport.toDesign({0, 0});
    // Dividing by a zero size would give infinity or NaN, and isfinite rejects both; which finite
    // point comes back is left open.
    EXPECT_TRUE(std::isfinite(design.x));
    EXPECT_TRUE(std::isfinite(design.y));
}

TEST(MouseTouchTest, PressDragReleaseIsOneTouch) {
    MouseTouch touch;
    EXPECT_FALSE(touch.moved(10, 10)) << "hovering is no touch";
    EXPECT_FALSE(touch.released(10, 10)) << "a release without a press is no touch";

    auto began = touch.pressed(100, 200);
    // ASSERT ends the test here, because the next line dereferences the result.
    ASSERT_TRUE(began);
    EXPECT_EQ(began->phase, MouseTouch::Phase::Began);
    EXPECT_FALSE(touch.pressed(300, 300)) << "a second button does not start a second touch";
    auto moved = touch.moved(120, 190);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->phase, MouseTouch::Phase::Moved);
    EXPECT_FLOAT_EQ(moved->x, 120);
    EXPECT_FALSE(touch.moved(120, 190)) << "no move event without movement";
    auto ended = touch.released(130, 180);
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->phase, MouseTouch::Phase::Ended);
    EXPECT_FLOAT_EQ(ended->y, 180);
    EXPECT_FALSE(touch.down());
    EXPECT_FALSE(touch.moved(140, 170));
}

TEST(MouseTouchTest, LosingTheWindowCancelsTheTouchWhereItWas) {
    MouseTouch touch;
    EXPECT_FALSE(touch.cancelled());
    touch.pressed(5, 6);
    touch.moved(7, 8);
    // No position is passed in, so the touch must remember its last one: (7, 8) from the move, not
    // (5, 6) from the press.
    auto cancelled = touch.cancelled();
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(cancelled->phase, MouseTouch::Phase::Cancelled);
    EXPECT_FLOAT_EQ(cancelled->x, 7);
    EXPECT_FLOAT_EQ(cancelled->y, 8);
    EXPECT_FALSE(touch.released(7, 8)) << "the cancelled touch does not end again";
}

TEST(WindowPresenceTest, MinimiseAndFocusFoldIntoOneBackgroundState) {
    using Change = WindowPresence::Change;
    // The window is in the background while minimised or unfocused, and a change is reported only
    // when that combined state flips. A new object starts out focused.
    WindowPresence presence;
    EXPECT_FALSE(presence.inBackground());
    EXPECT_EQ(presence.focusGained(), Change::None);
    // Minimising takes the focus too: one trip to the background, one back.
    EXPECT_EQ(presence.minimised(), Change::ToBackground);
    EXPECT_EQ(presence.focusLost(), Change::None);
    EXPECT_EQ(presence.restored(), Change::None) << "still unfocused";
    EXPECT_EQ(presence.focusGained(), Change::ToForeground);
    // Focus alone, as when another window is clicked.
    EXPECT_EQ(presence.focusLost(), Change::ToBackground);
    EXPECT_EQ(presence.focusLost(), Change::None);
    EXPECT_EQ(presence.focusGained(), Change::ToForeground);
    // Restored while focused first, the other order.
    EXPECT_EQ(presence.focusLost(), Change::ToBackground);
    EXPECT_EQ(presence.minimised(), Change::None);
    // Still minimised, so focus alone does not bring it to the foreground.
    EXPECT_EQ(presence.focusGained(), Change::None);
    EXPECT_EQ(presence.restored(), Change::ToForeground);
}

TEST(KeyMapTest, DesktopKeysBecomeTheEngineCodes) {
    // Digits and letters count up from their first code: 5 is 76 + 5 = 81 and z is 124 + 25 = 149.
    // The keypad shares the digits' codes, and F1 and left shift give 0.
    const std::pair<SDL_Keycode, int> cases[] = {
        {SDLK_ESCAPE, 6}, {SDLK_BACKSPACE, 7}, {SDLK_0, 76},     {SDLK_5, 81},  {SDLK_9, 85},
        {SDLK_KP_0, 76},  {SDLK_KP_9, 85},     {SDLK_a, 124},    {SDLK_z, 149}, {SDLK_RETURN, 35},
        {SDLK_SPACE, 59}, {SDLK_F1, 0},        {SDLK_LSHIFT, 0},
    };
    for (const auto& [key, code] : cases) {
        EXPECT_EQ(static_cast<int>(engine::sdl::keyCodeFor(key)), code) << SDL_GetKeyName(key);
    }
}

}  // namespace
