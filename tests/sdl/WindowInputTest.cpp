/*
 * Pushes made-up SDL events into the queue and checks what the window loop makes of them: touches,
 * key codes, trips to the background, the end of the loop and a new window size. The fixture's
 * listeners append what they receive to two vectors. A test pushes its events, runs
 * harness_->frame() to have them handled, and only then looks at the vectors or the harness's
 * counters.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "WindowHarness.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"

namespace {

using engine::Director;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vec2;
using vellomar::testing::Image;
using vellomar::testing::WindowHarness;

struct TouchRecord {
    TouchPhase phase;
    Vec2 at;
};

struct KeyRecord {
    int code;
    bool pressed;
    // Lets a test compare the whole list at once, so a missing, extra or misplaced key fails it
    // too.
    bool operator==(const KeyRecord&) const = default;
};

// Listens to every touch and key the window delivers.
class WindowInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness_ = std::make_unique<WindowHarness>();
        // Without a window the test is skipped and its body does not run, so the tests use
        // harness_ without checking it again.
        if (!harness_->ready()) {
            GTEST_SKIP() << harness_->why();
        }
        auto* touches = engine::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            touches_.push_back({TouchPhase::Began, t->getLocation()});
            return true;
        };
        touches->onTouchMoved = [this](engine::Touch* t, engine::Event*) {
            touches_.push_back({TouchPhase::Moved, t->getLocation()});
        };
        touches->onTouchEnded = [this](engine::Touch* t, engine::Event*) {
            touches_.push_back({TouchPhase::Ended, t->getLocation()});
        };
        touches->onTouchCancelled = [this](engine::Touch* t, engine::Event*) {
            touches_.push_back({TouchPhase::Cancelled, t->getLocation()});
        };
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode k, engine::Event*) {
            keys_.push_back({static_cast<int>(k), true});
        };
        keys->onKeyReleased = [this](KeyCode k, engine::Event*) {
            keys_.push_back({static_cast<int>(k), false});
        };
        engine::EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
        // Fixed priority ties the listeners to no node, so they keep recording when the resize
        // test has the harness show other scenes.
        dispatcher->addEventListenerWithFixedPriority(touches, 1);
        dispatcher->addEventListenerWithFixedPriority(keys, 1);
        Director::getInstance()->runWithScene(engine::Scene::create());
        // Whatever the X server sent on its own (exposure, focus) is handled first.
        ASSERT_TRUE(harness_->frame());
        touches_.clear();
        keys_.clear();
    }

    // A failed ASSERT leaves only push(), not the calling test, which goes on with the failure
    // recorded.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static void mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        // Every member of the SDL_Event union begins with the type, so this sets e.type as well.
        e.button.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    static void mouseMotion(int x, int y) {
        SDL_Event e{};
        e.motion.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        push(e);
    }
    static void key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
        SDL_Event e{};
        e.key.type = type;
        e.key.keysym.sym = code;
        e.key.repeat = repeat;
        push(e);
    }
    static void window(SDL_WindowEventID id) {
        SDL_Event e{};
        e.window.type = SDL_WINDOWEVENT;
        e.window.event = id;
        push(e);
    }

    std::unique_ptr<WindowHarness> harness_;
    std::vector<TouchRecord> touches_;
    std::vector<KeyRecord> keys_;
};

// SDL counts y down from the top, the design area up from the bottom. The press at (100, 200)
// gives x = 100 * 720 / 400 = 180 and y = 1280 - 200 * 1280 / 800 = 960. Motion before the press
// and after the release leaves no record.
TEST_F(WindowInputTest, ALeftButtonDragIsOneTouchInDesignCoordinates) {
    mouseMotion(10, 10);  // hovering: no touch
    mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200);
    mouseButton(SDL_MOUSEBUTTONDOWN, 300, 300, SDL_BUTTON_RIGHT);  // other buttons: nothing
    mouseMotion(150, 250);
    mouseButton(SDL_MOUSEBUTTONUP, 200, 400);
    mouseMotion(250, 450);
    ASSERT_TRUE(harness_->frame());

    // The 400 x 800 window shows the 720 x 1280 design area, y up.
    ASSERT_EQ(touches_.size(), 3u);
    EXPECT_EQ(touches_[0].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(touches_[0].at.x, 180);
    EXPECT_FLOAT_EQ(touches_[0].at.y, 960);
    EXPECT_EQ(touches_[1].phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(touches_[1].at.x, 270);
    EXPECT_FLOAT_EQ(touches_[1].at.y, 880);
    EXPECT_EQ(touches_[2].phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(touches_[2].at.x, 360);
    EXPECT_FLOAT_EQ(touches_[2].at.y, 640);
}

// Seven events give five records: the repeated Backspace press and F1 are dropped, while the
// release of 3 arrives although no press came before it.
TEST_F(WindowInputTest, KeysArriveAsEngineCodesOncePerPress) {
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYUP, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_BACKSPACE);
    key(SDL_KEYDOWN, SDLK_BACKSPACE, 1);  // auto-repeat
    key(SDL_KEYUP, SDLK_BACKSPACE);
    key(SDL_KEYUP, SDLK_3);
    key(SDL_KEYUP, SDLK_F1);  // not mapped
    ASSERT_TRUE(harness_->frame());
    const std::vector<KeyRecord> expected = {
        {6, true}, {6, false}, {7, true}, {7, false}, {79, false}};
    EXPECT_EQ(keys_, expected);
}

TEST_F(WindowInputTest, MinimisingOrLosingFocusIsOneTripToTheBackground) {
    auto& app = harness_->app();
    mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200);
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(harness_->frame());
    EXPECT_EQ(app.backgrounds, 1);
    EXPECT_EQ(app.foregrounds, 0);
    ASSERT_EQ(touches_.size(), 2u);
    EXPECT_EQ(touches_[1].phase, TouchPhase::Cancelled) << "a drag does not survive minimising";

    window(SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(harness_->frame());
    EXPECT_EQ(app.foregrounds, 0) << "restored but still without focus";
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(harness_->frame());
    EXPECT_EQ(app.foregrounds, 1);

    // Both events wait for the same frame, and each still counts: the pair does not cancel out.
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(harness_->frame());
    EXPECT_EQ(app.backgrounds, 2);
    EXPECT_EQ(app.foregrounds, 2);
}

TEST_F(WindowInputTest, ClosingTheWindowOrEndingTheScenesEndsTheLoop) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(harness_->frame());

    // The quit event ended one frame only. The next one runs again, which lets the same test try
    // the second way out.
    ASSERT_TRUE(harness_->frame());
    Director::getInstance()->end();
    EXPECT_FALSE(harness_->frame());
}

TEST_F(WindowInputTest, AResizedWindowStretchesTheDesignAreaAgain) {
    SDL_SetWindowSize(harness_->backend().window(), 300, 900);
    // The X server confirms the new size asynchronously; a few frames take it in.
    Image image;
    // The limit of 20 turns a resize that never comes into a failed ASSERT below instead of an
    // endless loop.
    for (int attempt = 0; attempt < 20 && image.width != 300; ++attempt) {
        image = harness_->shoot(engine::Scene::create());
    }
    ASSERT_EQ(image.width, 300);
    EXPECT_EQ(image.height, 900);
    EXPECT_FLOAT_EQ(harness_->backend().frameSize().width, 300);

    // The middle of the window is the middle of the design area: 150 * 720 / 300 = 360 and 1280 -
    // 450 * 1280 / 900 = 640. Reckoned with the old 400 x 800 size, the same press would give
    // (270, 560).
    mouseButton(SDL_MOUSEBUTTONDOWN, 150, 450);
    ASSERT_TRUE(harness_->frame());
    ASSERT_EQ(touches_.size(), 1u);
    EXPECT_FLOAT_EQ(touches_[0].at.x, 360);
    EXPECT_FLOAT_EQ(touches_[0].at.y, 640);
}

}  // namespace
