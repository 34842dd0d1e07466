#pragma once

#include <SDL.h>

#include "engine/backends/sdl/DesignViewport.h"
#include "engine/backends/sdl/MouseTouch.h"
#include "engine/backends/sdl/WindowPresence.h"

namespace engine {
class Application;
}

namespace engine::sdl {

// Turns the window's SDL events into what the engine understands: the left mouse button
// into touch 0 (design coordinates, y up) through the event dispatcher, keys into key codes,
// minimise and focus into the application's background and foreground handlers, size
// changes into the viewport and the Director's frame size.
class EventPump {
public:
    explicit EventPump(SDL_Window* window);

    // Handles everything queued; answers false once the window was closed.
    bool pump(Application& app);
    // One event (tests push synthetic ones through SDL's queue instead).
    bool handle(const SDL_Event& event, Application& app);

    // Pixels of the drawable area: the renderer draws through this.
    const DesignViewport& viewport() const { return viewport_; }
    bool inBackground() const { return presence_.inBackground(); }

private:
    void handleWindow(const SDL_WindowEvent& event, Application& app);
    void handleButton(const SDL_MouseButtonEvent& event, bool pressed);
    void handleKey(const SDL_KeyboardEvent& event);
    void apply(WindowPresence::Change change, Application& app);
    void dispatch(const std::optional<MouseTouch::Event>& touch);
    DesignViewport::Point designPoint(int windowX, int windowY) const;
    void refreshSize();

    SDL_Window* window_;
    DesignViewport viewport_;
    MouseTouch mouse_;
    WindowPresence presence_;
    int windowWidth_ = 1;
    int windowHeight_ = 1;
};

}  // namespace engine::sdl
