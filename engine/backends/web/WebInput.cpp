/*
 * Turns browser callbacks into engine input in two stages. The static handlers get their object
 * back from the user pointer, filter the event and append it to queue_; the engine's dispatcher is
 * called only from dispatchPending. Mouse and finger events pass through designPoint and then
 * touch, which also keeps held_, the record that decides whether a later move or release belongs
 * to a press. Keys skip held_ and go straight to the queue. cancelTouches only queues its events,
 * so a dispatchPending must follow before the engine hears them.
 */
#include "engine/backends/web/WebInput.h"

#include "engine/backends/web/BrowserCalls.h"
#include "engine/backends/web/WebKeyMap.h"
#include "engine/core/Director.h"

namespace engine::web {

namespace {

constexpr int kMouseTouchId = 0;
constexpr unsigned short kLeftButton = 0;

}  // namespace

WebInput::WebInput(std::string canvas) : canvas_(std::move(canvas)) {
    const char* target = canvas_.c_str();
    emscripten_set_mousedown_callback(target, this, true, &WebInput::onMouse);
    // Moves and the release are heard on the whole page, so a drag that leaves the canvas
    // still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true,
                                      &WebInput::onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebInput::onMouse);
    emscripten_set_touchstart_callback(target, this, true, &WebInput::onTouch);
    emscripten_set_touchmove_callback(target, this, true, &WebInput::onTouch);
    emscripten_set_touchend_callback(target, this, true, &WebInput::onTouch);
    emscripten_set_touchcancel_callback(target, this, true, &WebInput::onTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebInput::onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebInput::onKey);
}

// The browser holds a raw pointer to this object, so each callback set in the constructor is
// cleared here on the same target; one left behind would run on a destroyed object.
WebInput::~WebInput() {
    const char* target = canvas_.c_str();
    emscripten_set_mousedown_callback(target, nullptr, true, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_touchstart_callback(target, nullptr, true, nullptr);
    emscripten_set_touchmove_callback(target, nullptr, true, nullptr);
    emscripten_set_touchend_callback(target, nullptr, true, nullptr);
    emscripten_set_touchcancel_callback(target, nullptr, true, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
}

// Browser coordinates run down from the top, so y is flipped. With a box at (100, 50) of 200 x 400
// and a design of 400 x 800, client point (150, 150) gives x = 50 / 200 * 400 = 100 and y = (1 -
// 100 / 400) * 800 = 600. Points outside the box are not clamped, so a drag off the canvas can
// give negative values.
Vec2 WebInput::designPoint(double clientX, double clientY) const {
    double box[4] = {0, 0, 1, 1};
    vellomar_web_canvas_box(canvas_.c_str(), box);
    const Size design = Director::getInstance()->getDesignResolutionSize();
    // A collapsed canvas would otherwise mean a division by zero.
    const double width = box[2] > 0 ? box[2] : 1;
    const double height = box[3] > 0 ? box[3] : 1;
    return {static_cast<float>((clientX - box[0]) / width * design.width),
            static_cast<float>((1.0 - (clientY - box[1]) / height) * design.height)};
}

void WebInput::touch(TouchPhase phase, int id, Vec2 point) {
    EventDispatcher::Input pending;
    pending.phase = phase;
    pending.touchId = id;
    pending.point = point;
    queue_.push_back(pending);
    // held_ changes when the event is queued, not when it is dispatched, so a press and release
    // that both arrive before the next frame still pair up.
    if (phase == TouchPhase::Began || phase == TouchPhase::Moved) {
        held_[id] = point;
    } else {
        held_.erase(id);
    }
}

EM_BOOL WebInput::onMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    const bool down = input.held_.count(kMouseTouchId) != 0;
    const Vec2 point =
        input.designPoint(static_cast<double>(event->clientX), static_cast<double>(event->clientY));
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            // A second press while touch 0 is held is dropped, so one Began is never followed by
            // another without an end between them.
            if (event->button != kLeftButton || down) {
                return false;
            }
            input.touch(TouchPhase::Began, kMouseTouchId, point);
            return true;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            if (down) {
                input.touch(TouchPhase::Moved, kMouseTouchId, point);
            }
            return false;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            // The release is heard page-wide, so it may belong to a press made outside the canvas
            // or to a touch already cancelled; neither has an entry in held_.
            if (event->button != kLeftButton || !down) {
                return false;
            }
            input.touch(TouchPhase::Ended, kMouseTouchId, point);
            return true;
        default:
            return false;
    }
}

EM_BOOL WebInput::onTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& finger = event->touches[i];
        // The list also carries fingers that did not cause this event; they are passed over.
        if (!finger.isChanged) {
            continue;
        }
        // Browser identifiers can start at 0, which is the mouse's id here; finger 0 becomes touch
        // 1.
        const int id = static_cast<int>(finger.identifier) + 1;
        const bool held = input.held_.count(id) != 0;
        const Vec2 point = input.designPoint(static_cast<double>(finger.clientX),
                                             static_cast<double>(finger.clientY));
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && !held) {
            input.touch(TouchPhase::Began, id, point);
        } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE && held) {
            input.touch(TouchPhase::Moved, id, point);
        } else if (type == EMSCRIPTEN_EVENT_TOUCHEND && held) {
            input.touch(TouchPhase::Ended, id, point);
        } else if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL && held) {
            input.touch(TouchPhase::Cancelled, id, point);
        }
    }
    // Taken by the game: no scrolling, no zoom, no mouse events made up from the fingers.
    return true;
}

EM_BOOL WebInput::onKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    const KeyCode code = keyCodeFor(event->key);
    if (code == KeyCode::None) {
        return false;
    }
    // A repeat is not queued but still returns true below, so the browser's own action for a held
    // key, such as scrolling, stays suppressed.
    if (!event->repeat) {
        EventDispatcher::Input pending;
        pending.isKey = true;
        pending.key = code;
        pending.pressed = type == EMSCRIPTEN_EVENT_KEYDOWN;
        input.queue_.push_back(pending);
    }
    return true;
}

void WebInput::cancelTouches() {
    // touch erases from held_, so the loop walks a copy; erasing from the map being iterated would
    // invalidate the iterator.
    const std::map<int, Vec2> held = held_;
    for (const auto& [id, point] : held) {
        touch(TouchPhase::Cancelled, id, point);
    }
}

// Delivers events in the order they arrived; a quick tap can hand over its Began and Ended in the
// same call.
void WebInput::dispatchPending() {
    // Handlers may open dialogs that change listeners; the queue is taken first so that an
    // event arriving meanwhile waits for the next frame.
    std::vector<EventDispatcher::Input> pending;
    pending.swap(queue_);
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    for (const EventDispatcher::Input& event : pending) {
        dispatcher->dispatch(event);
    }
}

}  // namespace engine::web
