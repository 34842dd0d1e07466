#pragma once

namespace engine {
class CheckBox;
class Node;
}  // namespace engine

// The music and sound switches of a dialog: the check boxes "check_music" and "check_sound"
// under `ui` show the current settings and toggle them with the click sound. Either
// pointer stays null when its check box is absent.
struct SoundSwitches {
    engine::CheckBox* music = nullptr;
    engine::CheckBox* sound = nullptr;
};

SoundSwitches bindSoundSwitches(engine::Node* ui);
