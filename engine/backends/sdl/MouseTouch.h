#pragma once

#include <optional>

namespace engine::sdl {

// The left mouse button acts as the one finger of a touch screen: pressing starts a touch,
// moving with the button held drags it, releasing ends it. Motion without the button is no
// touch at all, and a second press while one is down changes nothing. Points are design
// coordinates, already mapped by the caller.
class MouseTouch {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Event {
        Phase phase;
        float x;
        float y;
    };

    std::optional<Event> pressed(float x, float y);
    std::optional<Event> moved(float x, float y);
    std::optional<Event> released(float x, float y);
    // The window lost the mouse (focus taken away mid-drag): the touch is cancelled where
    // it last was.
    std::optional<Event> cancelled();

    bool down() const { return down_; }

private:
    bool down_ = false;
    float lastX_ = 0;
    float lastY_ = 0;
};

}  // namespace engine::sdl
