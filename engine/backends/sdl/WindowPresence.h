#pragma once

namespace engine::sdl {

// Decides when the desktop window counts as "in the background": while it is minimised or
// has lost the keyboard focus. Minimising usually also takes the focus away, and restoring
// gives both back in either order, so the raw window events are folded into one state and
// only its changes are passed on: the application hears "background" and "foreground"
// exactly once each, alternately.
class WindowPresence {
public:
    enum class Change { None, ToBackground, ToForeground };

    Change minimised() { return set(minimised_, true); }
    Change restored() { return set(minimised_, false); }
    Change focusLost() { return set(unfocused_, true); }
    Change focusGained() { return set(unfocused_, false); }

    bool inBackground() const { return minimised_ || unfocused_; }

private:
    Change set(bool& flag, bool value);

    // A new window starts in the foreground whether or not a focus event ever arrives
    // (a bare X server without a window manager never sends one).
    bool minimised_ = false;
    bool unfocused_ = false;
};

}  // namespace engine::sdl
