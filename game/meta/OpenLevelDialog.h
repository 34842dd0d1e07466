#pragma once

#include <array>

#include "game/ui/Popup.h"

class Level;

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The start dialog of a level: its number, a picture and a line for its kind, a play
// button and a close button. Opened from the level map, and over a finished level when the
// player restarts it.
//
// Play starts the level in a new play scene. From the map no life check is made (the map
// checked before opening); over a finished level a life (or unlimited time) is needed, or
// the lives dialog opens instead.
class OpenLevelDialog : public Popup {
public:
    static constexpr const char* kLayoutFile = "dialog/OpenLevelDlg.csb";
    static constexpr int kOpenSound = 30;
    static constexpr float kSceneFadeSeconds = 1.0f;
    static constexpr int kLevelKindCount = 5;

    // The picture and the line of each level kind 0..4, shared with the target banner.
    static const std::array<const char*, kLevelKindCount> mBackNames;
    static const std::array<const char*, kLevelKindCount> mBackLabels;
    // The entries of a kind, or null for a kind outside 0..4 (a damaged level-type file).
    static const char* backNameFor(int kind);
    static const char* backLabelFor(int kind);

    // True from the construction of a start dialog to its destruction, so the map never
    // opens a second one.
    static bool _isOpened;

    static OpenLevelDialog* createWithLevel(Level* level);
    bool initWithLevel(Level* level);
    // The play button's action.
    void onClickPlay(engine::Ref* sender);

    ScalingButton* _closeButton = nullptr;
    ScalingButton* _playButton = nullptr;
    Level* _level = nullptr;  // owned by the level catalogue
    engine::Label* _levelLabel = nullptr;
    engine::Label* _descriptionLabel = nullptr;
    engine::Sprite* _levelTypeImage = nullptr;

protected:
    OpenLevelDialog();
    ~OpenLevelDialog() override;

private:
    void fillTexts();
    // Shows `scene` after a fade, pushed over the map or in place of the finished level.
    static void enterPlayScene(engine::Scene* scene, bool push);
};
