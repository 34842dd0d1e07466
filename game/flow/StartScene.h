#pragma once

#include "engine/core/Layer.h"

namespace engine {
class CheckBox;
class Node;
class Scene;
class SkeletonAnimation;
}  // namespace engine

class ScalingButton;

// The title screen between the splash and the level map: the play button, the start
// character when its skeleton ships, and the settings check box that opens a small panel
// with the music and sound-effect switches.
//
// The play button leads to the level map through a 1 s fade and takes no touch after the
// first press, so a second tap during the fade cannot stack a second map.
class StartScene : public engine::Layer {
public:
    static constexpr const char* kLayoutFile = "dialog/GameStartingScene.csb";
    static constexpr const char* kPlayButtonName = "btn_not_now";
    static constexpr const char* kTitleName = "title";
    static constexpr const char* kSettingsCheckName = "check_setting";
    static constexpr const char* kSettingsPanelName = "node_setting";
    static constexpr const char* kEffectsCheckName = "check_efx";
    static constexpr const char* kMusicCheckName = "check_music";
    static constexpr const char* kPanelBackName = "node_back";
    static constexpr const char* kSkeletonFile = "ani/skeleton.json";
    static constexpr const char* kSkeletonAtlas = "ani/skeleton.atlas";
    static constexpr const char* kSkeletonAnimation = "start";
    static constexpr const char* kParticleFile = "ani/pp.plist";
    static constexpr int kSkeletonZOrder = 20;
    static constexpr int kClickSound = 8;
    static constexpr float kFadeSeconds = 1.0f;

    static engine::Scene* createScene();
    static StartScene* create();

    ScalingButton* getPlayButton() const { return _playButton; }
    engine::Node* getSettingsPanel() const { return _settingsPanel; }
    engine::SkeletonAnimation* getSkeleton() const { return _skeleton; }

protected:
    StartScene();
    ~StartScene() override;
    bool init() override;

private:
    void bindPlayButton(engine::Node* root);
    void addCharacter(engine::Node* root);
    void bindSettings(engine::Node* root);
    void openLevelMap();

    engine::Node* _root = nullptr;  // the layout, owned by the tree
    ScalingButton* _playButton = nullptr;
    engine::CheckBox* _settingsCheck = nullptr;
    engine::Node* _settingsPanel = nullptr;
    engine::CheckBox* _effectsCheck = nullptr;
    engine::CheckBox* _musicCheck = nullptr;
    engine::SkeletonAnimation* _skeleton = nullptr;
};
