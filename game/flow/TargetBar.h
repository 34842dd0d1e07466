#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Layer.h"
#include "engine/core/Ref.h"
#include "game/board/TargetSink.h"

namespace engine {
class Label;
}
class Board;
class Level;
class TargetNode;

// The head-up display at the top of the play scene: the level's targets with what is left
// of them, the moves left, the score and the three stars (the layout "dialog/TargetBar.csb").
//
// The bar keeps its own shown copies of the numbers and plays the small animation of each
// change. The level's counters (`movesLeft`, `targetsLeft`) decide the end of the level;
// the bar keeps them in step when it counts a move or re-arms a target. Pieces and the
// explosion rules report their points through TargetSink::addScore; the bar adds them to
// the level's `score`, shows it and awards the stars from it.
//
// A bar made by create() alone (tools and tests that only need the score) has no level:
// with nothing else to hold it, it keeps the score itself, and the move and target
// notifications do nothing.
class TargetBar : public engine::Layer, public TargetSink {
public:
    static constexpr const char* kLayoutFile = "dialog/TargetBar.csb";
    static constexpr const char* kStarEffectFile = "Effect/efx_particle_target_star_arive.csb";
    static constexpr int kMaxTargets = 2;
    // At this many moves or fewer the move label pulses and the few-moves music plays.
    static constexpr std::int32_t kFewMoves = 5;
    // The collected-item effect over a ticked target.
    static constexpr int kTickEffectKind = 53;

    using DoorGate = TargetSink::DoorGate;

    // The bar of the current play scene (the last one created that is still alive), or null.
    static TargetBar* getInstance() { return _instance; }
    static TargetBar* create();

    // Builds the bar for `level`: targets, moves, score and stars. False for a null level.
    bool initWithLevel(Level* level);
    // Places the two gold strips around board 0 of a gold level with several boards, or
    // hides them.
    void initWithOreGroundCount();
    // Board 0 of the level (effects are shown on it; bonus moves hold its turn).
    void setBoard(Board* board) { board_ = board; }
    Board* getBoard() const { return board_; }
    void setDoorGate(DoorGate* gate) override { doorGate_ = gate; }
    Level* getLevel() const override { return level_; }

    // Shows the score and awards the stars it reaches, several in order when one event
    // crosses several thresholds. Stars are never taken back.
    void updateScore();
    // Adds `points` to the score and shows it.
    void addScore(std::int32_t points) override;
    // The score of this attempt: the level's, or the bar's own when it has no level.
    std::int32_t getScore() const;
    // Sets the score where it is held, without showing it (updateScore shows it): tools and
    // tests that start an attempt part-way.
    void setScore(std::int32_t points);
    std::int32_t getShownScore() const { return shownScore_; }

    // One unit of target `index` arrived at the bar.
    void notifyUseTarget(int index) override;
    // One more unit of target `index` is needed.
    void notifyIncreaseTarget(int index);
    // One move spent (a swap, or a move used up by bonus time).
    void notifyDecreaseMove() override;
    // The extra moves after running out: one every 0.25 s until 5 are shown, then the
    // board is the player's again.
    void addMoveCount();
    // The squash of the move label, then `callback` (when set).
    void playAddOneMoveAnim(std::function<void()> callback);
    // The same squash, without sound or callback.
    void Shock() override;
    // A key target finished while closed small doors remain asks for 3 or 6 more keys.
    void addAdditionalKeys() override;
    void showStarGainAnim(int starIndex);
    void showTargetTickAnim(int index);

    // ----- what the bar shows, for the play scene, the board and tests
    std::int32_t getTargetCount() const { return targetCount_; }
    std::int32_t getShownRemaining(int index) const;
    std::int32_t getShownMoves() const override { return shownMoves_; }
    TargetNode* getTargetNode(int index) const;
    engine::Label* getMoveLabel() const { return moveLabel_; }
    engine::Label* getScoreLabel() const { return scoreLabel_; }
    engine::Node* getUndoneStar(int index) const;
    engine::Node* getDoneStar(int index) const;
    engine::Node* getGoldStrip(int index) const;
    std::int32_t getStarThreshold(int index) const;
    // The star effect playing over undone star `index`, or null before that star.
    engine::Node* getStarEffect(int index) const;

    std::int32_t stars = 0;

protected:
    TargetBar();
    ~TargetBar() override;

private:
    void initTargets(engine::Node* root);
    void initStars(engine::Node* root);
    void showMoves();
    void startFewMovesWarning();
    void squashMoveLabel(std::function<void()> callback);
    void addOneMove();
    bool smallDoorsPending() const;
    bool awardStar(std::int32_t reached);

    Level* level_ = nullptr;
    TargetNode* targetNodes_[kMaxTargets] = {};
    std::int32_t shownRemaining_[kMaxTargets] = {};
    engine::Label* moveLabel_ = nullptr;
    engine::Label* scoreLabel_ = nullptr;
    engine::Node* undoneStars_[3] = {};
    engine::Node* doneStars_[3] = {};
    std::int32_t shownMoves_ = 0;
    std::int32_t targetCount_ = 0;
    std::int32_t starThresholds_[3] = {};
    float moveLabelScaleX_ = 1.0f;
    float moveLabelScaleY_ = 1.0f;
    engine::Node* goldStrips_[2] = {};
    Board* board_ = nullptr;

    // The score of a bar without a level; once the bar has a level, the level holds it.
    std::int32_t looseScore_ = 0;
    std::int32_t shownScore_ = 0;
    DoorGate* doorGate_ = nullptr;
    // The star effects stay alive as long as the bar, even once their star is gone.
    engine::RefPtr<engine::Node> starEffects_[3];

    static TargetBar* _instance;
};
