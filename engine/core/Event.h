#pragma once

#include "engine/core/Types.h"

namespace engine {

class Node;

// Key codes of keyboard events. The numbers are part of the interface (the game compares
// them): back and escape share 6, backspace is 7, digits 0–9 are 76–85, letters A–Z are
// 124–149. Keys the backends do not map arrive as None and are not dispatched.
enum class KeyCode : int {
    None = 0,
    Back = 6,  // the phone's back button and the desktop's escape key
    Escape = 6,
    Backspace = 7,
    Tab = 8,
    Enter = 35,
    LeftArrow = 26,
    RightArrow = 27,
    UpArrow = 28,
    DownArrow = 29,
    Space = 59,
    Digit0 = 76,
    Digit1 = 77,
    Digit2 = 78,
    Digit3 = 79,
    Digit4 = 80,
    Digit5 = 81,
    Digit6 = 82,
    Digit7 = 83,
    Digit8 = 84,
    Digit9 = 85,
    A = 124,
    Z = 149,
};

constexpr KeyCode digitKey(int digit) {
    return static_cast<KeyCode>(76 + digit);
}
constexpr KeyCode letterKey(char upper) {
    return static_cast<KeyCode>(124 + (upper - 'A'));
}

// One finger on the screen, in design coordinates (y up). The same object is passed to the
// began, moved and ended handlers of one touch.
class Touch {
public:
    Touch(int id, Vec2 location)
        : id_(id), location_(location), previous_(location), start_(location) {}
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    void moveTo(Vec2 location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

class Event {
public:
    enum class Type { Touch, Keyboard };
    explicit Event(Type type) : type_(type) {}

    Type getType() const { return type_; }
    // Listeners after the current one do not see this event.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // The node of the listener being called (null for fixed-priority listeners).
    Node* getCurrentTarget() const { return target_; }
    void setCurrentTarget(Node* node) { target_ = node; }

private:
    Type type_;
    bool stopped_ = false;
    Node* target_ = nullptr;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class EventTouch : public Event {
public:
    explicit EventTouch(TouchPhase phase) : Event(Type::Touch), phase_(phase) {}
    TouchPhase getPhase() const { return phase_; }

private:
    TouchPhase phase_;
};

class EventKeyboard : public Event {
public:
    using KeyCode = engine::KeyCode;
    EventKeyboard(KeyCode key, bool pressed)
        : Event(Type::Keyboard), key_(key), pressed_(pressed) {}
    KeyCode getKeyCode() const { return key_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode key_;
    bool pressed_;
};

}  // namespace engine
