/*
 * Polls SDL's queue and routes each event by type. Mouse events pass through mouse_, whose
 * optional result becomes a touch for the Director's dispatcher, while window events go through
 * presence_, whose answer decides which application handler runs. viewport_ and the window size
 * are shared state: refreshSize sets them together, and designPoint needs both to place the mouse.
 * pump first checks that the viewport still matches the Director's design size.
 */
#include "engine/backends/sdl/EventPump.h"

#include <algorithm>

#include "engine/backends/sdl/KeyMap.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"

namespace engine::sdl {

namespace {

constexpr int kMouseTouchId = 0;

TouchPhase touchPhase(MouseTouch::Phase phase) {
    switch (phase) {
        case MouseTouch::Phase::Began:
            return TouchPhase::Began;
        case MouseTouch::Phase::Moved:
            return TouchPhase::Moved;
        case MouseTouch::Phase::Ended:
            return TouchPhase::Ended;
        case MouseTouch::Phase::Cancelled:
            return TouchPhase::Cancelled;
    }
    // Reached only by a value outside the enum; ending the touch as cancelled is the fallback.
    return TouchPhase::Cancelled;
}

}  // namespace

EventPump::EventPump(SDL_Window* window)
    : window_(window),
      viewport_(Director::getInstance()->getDesignResolutionSize().width,
                Director::getInstance()->getDesignResolutionSize().height, 1, 1) {
    // The 1 x 1 viewport from the initialiser list is a placeholder until this call reads the real
    // window size.
    refreshSize();
}

void EventPump::refreshSize() {
    int pixelWidth = 0;
    int pixelHeight = 0;
    SDL_GetWindowSizeInPixels(window_, &pixelWidth, &pixelHeight);
    SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
    // designPoint divides by these, so a zero size must not get through.
    windowWidth_ = std::max(windowWidth_, 1);
    windowHeight_ = std::max(windowHeight_, 1);
    const Size design = Director::getInstance()->getDesignResolutionSize();
    viewport_ = DesignViewport(design.width, design.height, pixelWidth, pixelHeight);
    // Takes the size back from the viewport, which has raised zero to 1, so the Director gets the
    // same size the mapping uses.
    Director::getInstance()->setFrameSize(static_cast<float>(viewport_.pixelWidth()),
                                          static_cast<float>(viewport_.pixelHeight()));
}

bool EventPump::pump(Application& app) {
    // The application may change the design resolution during its launch.
    const Size design = Director::getInstance()->getDesignResolutionSize();
    if (design.width != viewport_.designWidth() || design.height != viewport_.designHeight()) {
        refreshSize();
    }
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // handle comes first in the expression so that events queued behind a quit are still
        // processed; with the operands swapped, && would skip them. Once open is false it stays
        // false for this pump.
        open = handle(event, app) && open;
    }
    return open;
}

bool EventPump::handle(const SDL_Event& event, Application& app) {
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            handleWindow(event.window, app);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            handleButton(event.button, event.type == SDL_MOUSEBUTTONDOWN);
            return true;
        case SDL_MOUSEMOTION: {
            const auto point = designPoint(event.motion.x, event.motion.y);
            dispatch(mouse_.moved(point.x, point.y));
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(event.key);
            return true;
        default:
            return true;
    }
}

void EventPump::handleWindow(const SDL_WindowEvent& event, Application& app) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            refreshSize();
            return;
        case SDL_WINDOWEVENT_MINIMIZED:
            // The touch is cancelled before the background handler runs, so the game sees the end
            // of a drag while it is still in the foreground. Losing the focus follows the same
            // order.
            dispatch(mouse_.cancelled());
            apply(presence_.minimised(), app);
            return;
        case SDL_WINDOWEVENT_RESTORED:
            apply(presence_.restored(), app);
            return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            dispatch(mouse_.cancelled());
            apply(presence_.focusLost(), app);
            return;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            apply(presence_.focusGained(), app);
            return;
        default:
            return;
    }
}

// A change that is neither of these two calls nothing, so the application hears only about real
// transitions, not about every window event.
void EventPump::apply(WindowPresence::Change change, Application& app) {
    if (change == WindowPresence::Change::ToBackground) {
        app.applicationDidEnterBackground();
    } else if (change == WindowPresence::Change::ToForeground) {
        app.applicationWillEnterForeground();
    }
}

void EventPump::handleButton(const SDL_MouseButtonEvent& event, bool pressed) {
    if (event.button != SDL_BUTTON_LEFT) {
        return;
    }
    const auto point = designPoint(event.x, event.y);
    // Position and phase travel together: the press or release is reported at the event's own
    // point, not at that of the last motion.
    dispatch(pressed ? mouse_.pressed(point.x, point.y) : mouse_.released(point.x, point.y));
}

void EventPump::handleKey(const SDL_KeyboardEvent& event) {
    // A held key repeats its press; the game reacts to a key once.
    if (event.repeat != 0) {
        return;
    }
    const KeyCode code = keyCodeFor(event.keysym.sym);
    // Keys without an engine code stop here and never reach the dispatcher.
    if (code != KeyCode::None) {
        Director::getInstance()->getEventDispatcher()->dispatchKey(code, event.type == SDL_KEYDOWN);
    }
}

void EventPump::dispatch(const std::optional<MouseTouch::Event>& touch) {
    // An empty optional means the mouse event has no touch to report, so callers can pass on the
    // result of mouse_ unchecked.
    if (touch) {
        Director::getInstance()->getEventDispatcher()->dispatchTouch(
            touchPhase(touch->phase), kMouseTouchId, {touch->x, touch->y});
    }
}

DesignViewport::Point EventPump::designPoint(int windowX, int windowY) const {
    // Mouse events come in window coordinates, which differ from pixels on high-DPI screens.
    const float toPixelX = static_cast<float>(viewport_.pixelWidth()) / windowWidth_;
    const float toPixelY = static_cast<float>(viewport_.pixelHeight()) / windowHeight_;
    // Example: a 720 x 1280 window with 1440 x 2560 pixels gives a factor of 2, so the mouse at
    // (360, 320) is pixel (720, 640). With a 720 x 1280 design that is (360, 960), as y is
    // flipped.
    return viewport_.toDesign({windowX * toPixelX, windowY * toPixelY});
}

}  // namespace engine::sdl
