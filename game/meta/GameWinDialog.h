#pragma once

#include <array>
#include <cstdint>

#include "game/ui/Popup.h"

class Level;

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The win dialog: the level number, the score of the attempt and one star burst per star
// earned, one after the other. Its next and close buttons do nothing by themselves: the play
// scene gives them their actions.
class GameWinDialog : public Popup {
public:
    static constexpr const char* kLayoutFile = "dialog/GameWinDlg.csb";
    static constexpr int kStarSound = 28;
    static constexpr int kStarEffect = 16;
    // Star k's burst comes k - 1 times this long after the dialog opens.
    static constexpr float kStarInterval = 0.5f;
    // The burst is drawn at this multiple of the star's own scale.
    static constexpr float kStarEffectScale = 4.0f;

    // The play scene hands over the score it showed and the stars it awarded.
    static GameWinDialog* createWithLevel(Level* level, std::int32_t score, int stars);
    // Builds the dialog from its layout, the score and the stars.
    void initUIs();
    // After `delay`, the sound and burst of star `star` (1..3) at `position` in "ui".
    void showEffect(int star, engine::Vec2 position, float delay);

    ScalingButton* _closeButton = nullptr;
    ScalingButton* _nextButton = nullptr;
    engine::Label* _levelLabel = nullptr;
    engine::Label* _scoreLabel = nullptr;
    std::array<engine::Sprite*, 3> _stars{};  // "star_1".."star_3"
    engine::Node* _ui = nullptr;
    Level* _level = nullptr;  // owned by the level catalogue
    std::int32_t _score = 0;
    int _earnedStars = 0;

protected:
    GameWinDialog(Level* level, std::int32_t score, int stars)
        : _level(level), _score(score), _earnedStars(stars) {}

private:
    void playStarEffect(int star, engine::Vec2 position);
};
