#pragma once

#include <cstdint>

#include "engine/core/Layer.h"

// The head-up display at the top of the play scene: targets, moves, score and stars.
//
// For now it keeps the score of the attempt and the copy it last showed; the pieces and
// the explosion rules add their points to `score` and then call updateScore(). The
// targets, moves and stars join it when the play scene is built.
class TargetBar : public engine::Layer {
public:
    // The bar of the current play scene (the last one created that is still alive), or null.
    static TargetBar* getInstance() { return _instance; }
    static TargetBar* create();

    // Takes `score` as the number shown.
    void updateScore();
    std::int32_t getShownScore() const { return shownScore_; }

    std::int32_t score = 0;
    std::int32_t stars = 0;

protected:
    TargetBar();
    ~TargetBar() override;

private:
    std::int32_t shownScore_ = 0;

    static TargetBar* _instance;
};
