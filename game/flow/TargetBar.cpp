/*
 * Builds the play scene's head-up display from a layout and keeps its numbers, stars and
 * animations in step with the level. initWithLevel comes first, since the target and move
 * notifications work on the nodes and counters it sets up; initWithOreGroundCount also needs the
 * board to have been set. Points flow from addScore through setScore to updateScore, which shows
 * the total and calls awardStar, and each star won starts its effect. Moves and targets have a
 * shown copy, held at zero or above as they count down, beside the level's own counters. The move
 * label is shared by the warning pulse and the squash, so each stops the other before it starts.
 */
#include "game/flow/TargetBar.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/content/Label.h"
#include "engine/content/LayoutLoader.h"
#include "engine/content/Timeline.h"
#include "engine/core/Actions.h"
#include "game/base/EffectNode.h"
#include "game/base/Math.h"
#include "game/base/SoundManager.h"
#include "game/board/Board.h"
#include "game/board/Level.h"
#include "game/candies/SpawnManager.h"
#include "game/ui/TargetNode.h"

TargetBar* TargetBar::_instance = nullptr;

namespace {

// The candy id of a key target, the kind of target that is tied to the small doors.
constexpr std::int32_t kTargetKey = 147;
constexpr float kTargetSpacing = 100.0f;
constexpr int kMoveLabelZ = 3;
constexpr int kScoreLabelZ = 5;
// Undone stars lie just below done ones, so a done star covers its undone twin wherever both are
// visible.
constexpr int kUndoneStarZ = 100;
constexpr int kDoneStarZ = 101;
constexpr float kTintSeconds = 1.5f;
constexpr float kSquashSeconds = 0.1f;
constexpr float kSquashBackSeconds = 0.08f;
constexpr float kSquashX = 1.2f;
constexpr float kSquashY = 0.8f;
// Longer than one whole squash (0.1 s + 0.08 s = 0.18 s), so each added move finishes its squash
// before the next begins.
constexpr float kAddMoveSeconds = 0.25f;
constexpr float kTickLifetime = 1.0f;
constexpr float kStarEffectScale = 1.2f;
// Used both as the base and as the step of the draw in addAdditionalKeys.
constexpr std::int32_t kBaseExtraKeys = 3;

// Effects are played by number; the bar names its sounds by file, as the sound table does.
SoundManager::SoundEffect soundNumber(std::string_view file) {
    // A linear search of the sound table, whose numbers start at 1. That leaves 0 free to mean
    // that no entry has this file name.
    for (SoundManager::SoundEffect e = 1; e <= SoundManager::kEffectCount; ++e) {
        if (SoundManager::effectFile(e) == file) {
            return e;
        }
    }
    return 0;
}

void playSound(std::string_view file) {
    SoundManager::playEffectSound(soundNumber(file));
}

std::string numberText(std::int32_t n) {
    return std::to_string(n);
}

}  // namespace

// Makes a bar without a level, which can already count points; initWithLevel is a separate call.
// The bar goes to the autorelease pool, so the caller has to add it to a parent or retain it to
// keep it.
TargetBar* TargetBar::create() {
    auto* bar = new TargetBar();
    bar->init();
    bar->autorelease();
    return bar;
}

// The newest bar takes over the instance at once. The comparison in the destructor then keeps an
// older bar that is destroyed later from clearing it.
TargetBar::TargetBar() {
    _instance = this;
}

TargetBar::~TargetBar() {
    // A bar that outlives the scene that made it must not leave a dangling instance.
    if (_instance == this) {
        _instance = nullptr;
    }
}

bool TargetBar::initWithLevel(Level* level) {
    if (!level) {
        return false;
    }
    // The attempt's count goes on from what the bar counted before it had this level
    // (nothing, or the points of a board built first).
    const std::int32_t counted = getScore();
    // The score has to be read before this line: once level_ is set, getScore reads the level's
    // field instead of looseScore_. With 120 loose points, the level starts at 120 whatever its
    // score field held.
    level_ = level;
    level_->score = counted;
    looseScore_ = 0;
    engine::Node* root = engine::loadLayout(kLayoutFile);
    addChild(root);
    moveLabel_ = root->findChildByName<engine::Label>("lbl_moveCount");
    if (moveLabel_) {
        moveLabel_->setLocalZOrder(kMoveLabelZ);
    }
    // The per-target arrays have kMaxTargets slots, and later index checks compare against
    // targetCount_ alone, so this clamp is what keeps them inside the arrays.
    targetCount_ = std::clamp(level->targetCount, 0, kMaxTargets);
    scoreLabel_ = root->findChildByName<engine::Label>("lbl_score");
    if (scoreLabel_) {
        scoreLabel_->setLocalZOrder(kScoreLabelZ);
    }
    initTargets(root);
    shownMoves_ = level->moveCount;
    showMoves();
    if (moveLabel_) {
        // The layout's own scale is the rest size of the label. Every squash is measured from it
        // and returns to it.
        moveLabelScaleX_ = moveLabel_->getScaleX();
        moveLabelScaleY_ = moveLabel_->getScaleY();
    }
    initStars(root);
    // Must follow initStars. With the thresholds still at 0, even a score of 0 would reach all
    // three stars at once.
    updateScore();
    for (int i = 0; i < 2; ++i) {
        goldStrips_[i] = root->findChildByName("ore_bg_" + std::to_string(i + 1));
        if (goldStrips_[i]) {
            // Hidden until initWithOreGroundCount decides whether this level uses them.
            goldStrips_[i]->setVisible(false);
        }
    }
    return true;
}

// Replaces the layout's placeholder node with one TargetNode per target, copying its position and
// scale. Without a placeholder the targets are centred on the layout's origin and keep their own
// scale.
void TargetBar::initTargets(engine::Node* root) {
    engine::Node* placeholder = root->findChildByName("FileNode_1");
    const engine::Vec2 centre = placeholder ? placeholder->getPosition() : engine::Vec2{};
    for (int i = 0; i < targetCount_; ++i) {
        shownRemaining_[i] = level_->targets[i].count;
        TargetNode* node =
            TargetNode::create(toCandyId(level_->targets[i].id), level_->targets[i].count);
        // Centred on the placeholder, one target every 100 units.
        node->setPosition(centre.x + kTargetSpacing * i - kTargetSpacing / 2 * (targetCount_ - 1),
                          centre.y);
        if (placeholder) {
            node->setScale(placeholder->getScaleX(), placeholder->getScaleY());
        }
        root->addChild(node);
        targetNodes_[i] = node;
    }
    // Only removed now, because the loop above still reads its scale.
    if (placeholder) {
        placeholder->setVisible(false);
        placeholder->removeFromParent();
    }
}

// Looks the stars up by the numbers 1 to 3 and stores them by index 0 to 2. A star absent from the
// layout stays null, but its threshold is still set, so it can be earned without a node.
void TargetBar::initStars(engine::Node* root) {
    for (int s = 0; s < 3; ++s) {
        const std::string number = std::to_string(s + 1);
        doneStars_[s] = root->findChildByName("star" + number);
        if (doneStars_[s]) {
            doneStars_[s]->setVisible(false);
            doneStars_[s]->setLocalZOrder(kDoneStarZ);
        }
        undoneStars_[s] = root->findChildByName("star_undone" + number);
        if (undoneStars_[s]) {
            undoneStars_[s]->setLocalZOrder(kUndoneStarZ);
        }
        starThresholds_[s] = level_->starScores[s];
    }
}

void TargetBar::initWithOreGroundCount() {
    // Reads the board and both strips, so it gives true only after setBoard and initWithLevel.
    // When any condition fails, the strips that exist are hidden and nothing is moved.
    const bool strips = level_ && level_->boardCount >= 2 && level_->kind == 1 && board_ &&
                        goldStrips_[0] && goldStrips_[1];
    for (engine::Node* strip : goldStrips_) {
        if (strip) {
            strip->setVisible(strips);
        }
    }
    if (!strips) {
        return;
    }
    // Board y is the centre of its top row; it is taken into the strips' space, so wherever
    // the play scene placed the board (above an ad banner or not) the strips follow it.
    engine::Node* space = goldStrips_[0]->getParent();
    const engine::Vec2 topRow = space->convertToNodeSpace(
        board_->content->convertToWorldSpace(board_->getCellCenter(0, 0)));
    const float cell = board_->cellSize.height;
    // Both strips are anchored at their top edge, so the y set here is where that edge goes. With
    // 9 rows of 80 units and the top row centred at y 700, the first strip starts at 700 - 80 *
    // 8.5 = 20, the bottom edge of the board, and the second at 740, its top edge.
    goldStrips_[0]->setAnchorPoint({0.5f, 1.0f});
    goldStrips_[0]->setPositionY(topRow.y - cell * (board_->rows - 0.5f));
    goldStrips_[1]->setAnchorPoint({0.5f, 1.0f});
    goldStrips_[1]->setPositionY(topRow.y + cell * 0.5f);
}

// ----- score and stars

std::int32_t TargetBar::getScore() const {
    return level_ ? level_->score : looseScore_;
}

void TargetBar::setScore(std::int32_t points) {
    if (level_) {
        level_->score = points;
    } else {
        looseScore_ = points;
    }
}

// Stores the total first, because updateScore reads it back through getScore.
void TargetBar::addScore(std::int32_t points) {
    setScore(getScore() + points);
    updateScore();
}

void TargetBar::updateScore() {
    const std::int32_t score = getScore();
    shownScore_ = score;
    if (scoreLabel_) {
        scoreLabel_->setString(numberText(score));
    }
    if (!level_) {
        return;  // no thresholds to reach
    }
    // Each test only runs once the star before it is there, so one call can award several.
    for (std::int32_t reached = stars; reached < 3; ++reached) {
        if (!awardStar(reached)) {
            break;
        }
    }
}

// Awards a star only if exactly `reached` stars are held, so none is skipped or won twice.
// Reaching the threshold exactly is enough. The level must be set, which updateScore checks before
// calling.
bool TargetBar::awardStar(std::int32_t reached) {
    if (stars != reached || getScore() < starThresholds_[reached]) {
        return false;
    }
    stars = reached + 1;
    showStarGainAnim(reached);
    level_->stars = stars;
    return true;
}

void TargetBar::showStarGainAnim(int starIndex) {
    if (starIndex < 0 || starIndex >= 3) {
        return;
    }
    playSound("star_achieved.ogg");
    engine::Node* star = undoneStars_[starIndex];
    if (!star) {
        return;
    }
    engine::Node* effect = engine::loadLayout(kStarEffectFile);
    engine::Timeline* timeline = engine::loadTimeline(kStarEffectFile);
    const engine::Size size = star->getContentSize();
    // The effect becomes a child of the star, so its position is in the star's own space, and half
    // the content size is the star's centre.
    effect->setPosition(size.width / 2, size.height / 2);
    effect->setScale(effect->getScaleX() * kStarEffectScale,
                     effect->getScaleY() * kStarEffectScale);
    star->addChild(effect);
    starEffects_[starIndex] = effect;
    effect->runAction(timeline);
    timeline->playFrom(0, false);
}

engine::Node* TargetBar::getStarEffect(int index) const {
    return index >= 0 && index < 3 ? starEffects_[index].get() : nullptr;
}

// ----- targets

void TargetBar::notifyUseTarget(int index) {
    if (index < 0 || index >= targetCount_) {
        return;
    }
    const std::int32_t before = shownRemaining_[index];
    shownRemaining_[index] = std::max(before - 1, 0);
    TargetNode* node = targetNodes_[index];
    // This unit finishes the key target when one or none was left. If small doors are still
    // closed, the gate opens the next one.
    if (idValue(node->targetId) == kTargetKey && before <= 1 && smallDoorsPending()) {
        doorGate_->openNextSmallSrcDoor();
    }
    // Read from the array again after the gate call, so a count changed during that call is the
    // one shown.
    node->count = shownRemaining_[index];
    node->updateState();
    showTargetTickAnim(index);
}

void TargetBar::showTargetTickAnim(int index) {
    playSound("star_achieved.ogg");
    // Checked after the sound, which therefore plays even when there is no board to show the
    // effect on.
    if (index < 0 || index >= targetCount_ || !board_) {
        return;
    }
    EffectNode* effect = SpawnManager::getInstance()->spawnEffect(kTickEffectKind);
    if (!effect) {
        return;
    }
    TargetNode* node = targetNodes_[index];
    // The target node and the board's content have different parents, so the position goes through
    // world space to put the effect over the target.
    const engine::Vec2 world = node->getParent()->convertToWorldSpace(node->getPosition());
    board_->showEffect(effect, board_->content->convertToNodeSpace(world), kTickLifetime, 1.0f,
                       false);
}

void TargetBar::notifyIncreaseTarget(int index) {
    if (!level_ || index < 0 || index >= targetCount_) {
        return;
    }
    level_->targetsLeft[index].count += 1;
    // The level's counter rises by one in every case, while a negative shown count restarts at 0
    // instead of being raised.
    shownRemaining_[index] = shownRemaining_[index] < 0 ? 0 : shownRemaining_[index] + 1;
    targetNodes_[index]->count = shownRemaining_[index];
    targetNodes_[index]->updateState();
}

bool TargetBar::smallDoorsPending() const {
    return doorGate_ && doorGate_->isTargetSmallDoor() && !doorGate_->isSmallDoorAllOpened();
}

void TargetBar::addAdditionalKeys() {
    int key = -1;
    for (int i = 0; i < targetCount_; ++i) {
        if (idValue(targetNodes_[i]->targetId) == kTargetKey) {
            // If two targets were keys, the later one would be used.
            key = i;
        }
    }
    if (key < 0) {
        return;
    }
    if (shownRemaining_[key] < 1 && smallDoorsPending()) {
        // A draw of 0 gives 3 keys and a draw of 1 gives 6. The number replaces both the shown
        // count and the level's counter, so the two agree afterwards.
        const std::int32_t keys = kBaseExtraKeys + kBaseExtraKeys * Math::random(2);
        shownRemaining_[key] = keys;
        level_->targetsLeft[key].count = keys;
    }
    targetNodes_[key]->count = shownRemaining_[key];
    targetNodes_[key]->updateState();
}

// ----- moves

void TargetBar::notifyDecreaseMove() {
    if (!level_) {
        return;
    }
    level_->movesLeft -= 1;
    // Only the shown count stops at 0; the level's counter goes down by one on every call. When
    // the shown count drops from 6 to 5 the warning starts, and each later move restarts it.
    shownMoves_ = std::max(shownMoves_ - 1, 0);
    showMoves();
    if (shownMoves_ <= kFewMoves) {
        startFewMovesWarning();
    }
}

void TargetBar::showMoves() {
    if (moveLabel_) {
        moveLabel_->setString(numberText(shownMoves_));
    }
}

void TargetBar::startFewMovesWarning() {
    if (!moveLabel_) {
        return;
    }
    // Clears a pulse that is already running; otherwise every move at or below the limit would add
    // another endless one.
    moveLabel_->stopAllActions();
    moveLabel_->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::TintTo::create(kTintSeconds, 255, 0, 0),
                                 engine::TintTo::create(kTintSeconds, 234, 0, 150))));
}

void TargetBar::addMoveCount() {
    addOneMove();
}

// Adds one move and schedules itself again. From 0 shown moves, five calls bring the count to 5,
// and the sixth finds the limit reached and hands the turn back to the player. The board is held
// as animating until then.
void TargetBar::addOneMove() {
    if (board_) {
        board_->turnState = Board::StateAnimating;
    }
    if (shownMoves_ >= kFewMoves || !level_) {
        if (board_) {
            board_->turnState = Board::StatePlay;
        }
        return;
    }
    level_->movesLeft += 1;
    shownMoves_ += 1;
    showMoves();
    // Only the step that reaches 5 starts the warning pulse, once its squash is over, so earlier
    // steps don't tint the label.
    if (shownMoves_ > 4) {
        playAddOneMoveAnim([this] { startFewMovesWarning(); });
    } else {
        playAddOneMoveAnim(nullptr);
    }
    // The delay runs on a node of its own because each squash stops all actions on the move label,
    // which would cut the chain. The node removes itself after the call.
    engine::Node* timer = engine::Node::create();
    addChild(timer);
    timer->runAction(engine::Sequence::create(engine::DelayTime::create(kAddMoveSeconds),
                                              engine::CallFunc::create([this] { addOneMove(); }),
                                              engine::RemoveSelf::create()));
}

void TargetBar::playAddOneMoveAnim(std::function<void()> callback) {
    playSound("leaderboard_movement_complete.ogg");
    squashMoveLabel(std::move(callback));
}

void TargetBar::Shock() {
    squashMoveLabel(nullptr);
}

void TargetBar::squashMoveLabel(std::function<void()> callback) {
    if (!moveLabel_) {
        // With no label there is nothing to wait for, so the callback runs at once and the
        // caller's next step isn't lost.
        if (callback) {
            callback();
        }
        return;
    }
    // Stopping the actions also ends a warning pulse partway through its tint, hence the return to
    // white. Resetting the scale lets a squash that interrupts another start from the rest size.
    moveLabel_->setColor({255, 255, 255});
    moveLabel_->stopAllActions();
    moveLabel_->setScale(moveLabelScaleX_, moveLabelScaleY_);
    std::vector<engine::FiniteTimeAction*> steps = {
        engine::ScaleTo::create(kSquashSeconds, kSquashX * moveLabelScaleX_,
                                kSquashY * moveLabelScaleY_),
        engine::ScaleTo::create(kSquashBackSeconds, moveLabelScaleX_, moveLabelScaleY_)};
    if (callback) {
        steps.push_back(engine::CallFunc::create(std::move(callback)));
    }
    moveLabel_->runAction(engine::Sequence::create(steps));
}

// ----- lookups

std::int32_t TargetBar::getShownRemaining(int index) const {
    // An index out of range gives 0, the same answer as a finished target.
    return index >= 0 && index < targetCount_ ? shownRemaining_[index] : 0;
}

TargetNode* TargetBar::getTargetNode(int index) const {
    // Checked against the number of targets in use, not the size of the array.
    return index >= 0 && index < targetCount_ ? targetNodes_[index] : nullptr;
}

engine::Node* TargetBar::getUndoneStar(int index) const {
    return index >= 0 && index < 3 ? undoneStars_[index] : nullptr;
}

engine::Node* TargetBar::getDoneStar(int index) const {
    return index >= 0 && index < 3 ? doneStars_[index] : nullptr;
}

engine::Node* TargetBar::getGoldStrip(int index) const {
    return index >= 0 && index < 2 ? goldStrips_[index] : nullptr;
}

std::int32_t TargetBar::getStarThreshold(int index) const {
    return index >= 0 && index < 3 ? starThresholds_[index] : 0;
}
