#pragma once

#include <emscripten/html5.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Types.h"

namespace engine::web {

// The page's pointer and keyboard events as the engine's touches and keys. The left mouse
// button is touch 0 (press on the canvas → began, moving with it held → moved, release
// anywhere → ended); each finger on a touch screen is a touch of its own (its browser
// identifier + 1). Points are design units (y up) of the canvas's box, stretched like the
// drawing. Keys are pressed and released with the engine's codes (WebKeyMap); a held key's
// repeat is ignored, and the keys the game uses do not also scroll the page.
//
// Events arrive from the browser between frames; they are queued and handed to the
// dispatcher at the start of the next frame, as the desktop polls its window's events.
class WebInput {
public:
    explicit WebInput(std::string canvas);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    void dispatchPending();
    // The page went out of sight mid-drag: every touch held is cancelled where it last was.
    void cancelTouches();

private:
    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* self);

    Vec2 designPoint(double clientX, double clientY) const;
    void touch(TouchPhase phase, int id, Vec2 point);

    std::string canvas_;
    std::vector<EventDispatcher::Input> queue_;
    std::map<int, Vec2> held_;  // touch id → where it last was
};

}  // namespace engine::web
