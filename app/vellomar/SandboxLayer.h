#pragma once

#include <string>

#include "engine/core/Layer.h"
#include "game/board/BoardHost.h"

namespace engine {
class Label;
class Scene;
}  // namespace engine
class Board;
class Level;
class TargetBar;

namespace vellomar::app {

// A bare play scene for one board: the first board of the current level on a plain
// background, a line with the level, the moves left and the score above it, and a banner
// when the level ends. The board plays itself (its touches and its frame update); this
// layer only serves as its host. Escape or backspace ends the program.
class SandboxLayer : public engine::Layer, public BoardHost {
public:
    // The banner texts.
    static constexpr const char* kWinText = "Level complete";
    static constexpr const char* kOutOfMovesText = "Out of moves";
    static constexpr const char* kLostText = "Level lost";
    // The banner height the progress store keeps: the board sits that much higher.
    static constexpr float kBannerHeight = 80.0f;

    // A scene holding a sandbox for board 0 of `level`, or null when the board cannot be
    // built. The level must outlive the scene.
    static engine::Scene* createScene(Level* level);
    static SandboxLayer* create(Level* level);

    Board* board() const { return board_; }
    // The end banner's text, empty while the level runs.
    const std::string& endText() const { return endText_; }

    void onEnter() override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    void showWinDlg() override;
    void showOutOfMoveDlg() override;
    void showLoseDlg() override;

private:
    explicit SandboxLayer(Level* level);
    bool initWithLevel();
    void addStatusLine();
    void refreshStatus(float dt);
    void showBanner(const char* text);

    Level* level_;
    Board* board_ = nullptr;
    TargetBar* targetBar_ = nullptr;
    engine::Label* status_ = nullptr;
    engine::Label* banner_ = nullptr;
    std::string endText_;
    std::string shownStatus_;
};

}  // namespace vellomar::app
