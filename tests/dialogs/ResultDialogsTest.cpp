/*
 * Checks the dialogs that end an attempt: the win dialog with its score and star bursts, and the
 * lose dialog. For a win, finishAttempt() prepares a target bar and create() hands its shown score
 * and stars to the dialog. Time is then advanced in small steps, because the bursts appear one
 * after another as effect nodes among the children of the dialog's _ui. Both dialogs leave their
 * main buttons without an action, so the tests set a callback themselves to see a tap arrive.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "engine/content/Label.h"
#include "engine/content/Sprite.h"
#include "game/base/EffectNode.h"
#include "game/board/Level.h"
#include "game/flow/TargetBar.h"
#include "game/meta/GameLoseDialog.h"
#include "game/meta/GameWinDialog.h"

namespace dialogs_test {
namespace {

class GameWinDialogTest : public DialogTest {
protected:
    // The bar of a finished attempt with this score and these stars.
    void finishAttempt(int score, int stars) {
        // Each call makes a new bar, so nothing is carried over between attempts. create() reads
        // the shown score, which is why updateScore() follows setScore().
        bar_ = TargetBar::create();
        bar_->setScore(score);
        bar_->updateScore();
        bar_->stars = stars;
    }

    // Shows the dialog without advancing time, unlike open(), so a test can watch the first burst
    // and those after it. Without a bar it passes 0 points and 0 stars.
    engine::RefPtr<GameWinDialog> create(int level) {
        engine::RefPtr<GameWinDialog> dialog = GameWinDialog::createWithLevel(
            selectLevel(level), bar_ ? bar_->getShownScore() : 0, bar_ ? bar_->stars : 0);
        dialog->show(scene(), Popup::kDialogZOrder, nullptr, false);
        return dialog;
    }

    // Counts the star effects added to the dialog so far. Other children are skipped, either by
    // the cast or by their kind, and a burst that has started stays among the children, so the
    // number grows with each star.
    static int bursts(const GameWinDialog& dialog) {
        int count = 0;
        for (engine::Node* child : dialog._ui->getChildren()) {
            const auto* effect = dynamic_cast<EffectNode*>(child);
            count += effect && effect->getKind() == GameWinDialog::kStarEffect ? 1 : 0;
        }
        return count;
    }

    // Null until finishAttempt() runs; create() relies on that to stand for a missing bar.
    engine::RefPtr<TargetBar> bar_;
};

TEST_F(GameWinDialogTest, ShowsTheLevelAndTheScoreTheBarShows) {
    finishAttempt(12340, 2);
    engine::RefPtr<GameWinDialog> dialog = create(3);
    ASSERT_NE(dialog->_levelLabel, nullptr);
    EXPECT_EQ(dialog->_levelLabel->getString(), "level 3");
    ASSERT_NE(dialog->_scoreLabel, nullptr);
    EXPECT_EQ(dialog->_scoreLabel->getString(), "Score : 12340");
    EXPECT_EQ(dialog->_level, LevelManager::getInstance()->getCurrentLevel());
    EXPECT_TRUE(dialog->_mask->isVisible());
    for (const engine::Sprite* star : dialog->_stars) {
        ASSERT_NE(star, nullptr);
        EXPECT_FALSE(star->isVisible());
    }
    app().advance(2.0f);
    for (const engine::Sprite* star : dialog->_stars) {
        EXPECT_FALSE(star->isVisible());  // the bursts stand for them
    }
}

TEST_F(GameWinDialogTest, EachStarEarnedBurstsHalfASecondAfterTheOneBefore) {
    struct StarCase {
        int stars;
        int at0, at04, at06, at11;  // bursts seen by each moment
    };
    const StarCase cases[] = {{0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}, {2, 1, 1, 2, 2}, {3, 1, 1, 2, 3}};
    for (const StarCase& c : cases) {
        SCOPED_TRACE(c.stars);
        // Forgets the sounds of the case before, so that the star sounds can be compared with this
        // case's stars.
        app().audio().clear();
        finishAttempt(500 * c.stars, c.stars);
        engine::RefPtr<GameWinDialog> dialog = create(1);
        app().step();
        EXPECT_EQ(bursts(*dialog), c.at0);
        app().advance(0.4f);
        EXPECT_EQ(bursts(*dialog), c.at04);
        app().advance(0.2f);
        EXPECT_EQ(bursts(*dialog), c.at06);
        app().advance(0.5f);
        EXPECT_EQ(bursts(*dialog), c.at11);
        EXPECT_EQ(timesPlayed("level_end_star.ogg"), c.stars);
        dialog->close(false, nullptr);
        finishClosing();
    }
}

TEST_F(GameWinDialogTest, ABurstTakesItsStarsPlaceScaleAndTurn) {
    finishAttempt(3000, 3);
    engine::RefPtr<GameWinDialog> dialog = create(1);
    // Just past the start of the third burst at 1.0 seconds, so all three exist.
    app().advance(1.1f);
    std::vector<const EffectNode*> effects;
    for (engine::Node* child : dialog->_ui->getChildren()) {
        if (const auto* effect = dynamic_cast<EffectNode*>(child)) {
            effects.push_back(effect);
        }
    }
    ASSERT_EQ(effects.size(), 3u);
    // Pairs effects with stars by index, which relies on the bursts being added in star order.
    // Each takes its star's position and turn but 4 times its scale.
    for (std::size_t i = 0; i < effects.size(); ++i) {
        const engine::Sprite* star = dialog->_stars[i];
        EXPECT_EQ(effects[i]->getPosition(), star->getPosition());
        EXPECT_FLOAT_EQ(effects[i]->getScaleX(), star->getScaleX() * 4);
        EXPECT_FLOAT_EQ(effects[i]->getRotation(), star->getRotation());
        EXPECT_TRUE(effects[i]->isVisible());
    }
}

// How many design units one unit of `node`'s own space is drawn across.
float drawnScale(const engine::Node& node) {
    // Measures between two world points instead of reading the node's scale, so the scales of all
    // its parents count and a turn does not matter. If the points lie 0.6 apart in x and 0.8 in y,
    // the result is 1.
    const engine::Vec2 a = node.convertToWorldSpace({0, 0});
    const engine::Vec2 b = node.convertToWorldSpace({1, 0});
    return std::hypot(b.x - a.x, b.y - a.y);
}

// The dialog's own stars stay hidden, so the burst must leave its star standing in the
// empty star's slot, as big as the slot, once it has played.
TEST_F(GameWinDialogTest, AnEarnedStarStaysInItsSlotAtTheSlotsSize) {
    finishAttempt(3000, 3);
    engine::RefPtr<GameWinDialog> dialog = create(1);
    // The last burst starts at 1.0 seconds, which leaves it two seconds to play out.
    app().advance(3.0f);
    std::size_t slot = 0;
    for (engine::Node* child : dialog->_ui->getChildren()) {
        const auto* effect = dynamic_cast<EffectNode*>(child);
        if (!effect) {
            continue;
        }
        // Stops before a surplus effect could ask for a slot that has no star.
        ASSERT_LT(slot, dialog->_stars.size());
        const engine::Node* star = effect->findChildByName("star");
        // Slots are named from 1, so the first effect is compared with slot_1.
        const engine::Node* empty = dialog->_ui->getChildByName("slot_" + std::to_string(slot + 1));
        ASSERT_NE(star, nullptr);
        ASSERT_NE(empty, nullptr);
        EXPECT_TRUE(star->isVisible());
        EXPECT_EQ(star->getDisplayedOpacity(), 255);
        // The full and the empty star are frames of one size.
        EXPECT_EQ(star->getContentSize(), empty->getContentSize());
        // Compared as drawn, because the star sits inside a scaled effect and the empty star does
        // not, so their own scales may differ. With equal content sizes, an equal drawn scale
        // means an equal size on screen.
        EXPECT_NEAR(drawnScale(*star), drawnScale(*empty), 1e-3f) << "star " << slot + 1;
        const engine::Vec2 at = star->convertToWorldSpace({0, 0});
        const engine::Vec2 slotAt = empty->convertToWorldSpace({0, 0});
        EXPECT_NEAR(at.x, slotAt.x, 0.5f);
        EXPECT_NEAR(at.y, slotAt.y, 0.5f);
        ++slot;
    }
    // Without this count the loop would also pass if it had found no effect at all.
    EXPECT_EQ(slot, 3u);
}

TEST_F(GameWinDialogTest, WithoutABarTheDialogShowsNothingEarned) {
    // finishAttempt() is not called, so bar_ is still null and create() passes zeros.
    engine::RefPtr<GameWinDialog> dialog = create(2);
    app().advance(1.5f);
    EXPECT_EQ(dialog->_scoreLabel->getString(), "Score : 0");
    EXPECT_EQ(bursts(*dialog), 0);
}

// The play scene gives the buttons their actions; until then a tap changes nothing.
TEST_F(GameWinDialogTest, ButtonsWaitForTheirOwner) {
    finishAttempt(100, 0);
    engine::RefPtr<GameWinDialog> dialog = create(1);
    app().advance(1.0f);
    ASSERT_NE(dialog->_nextButton, nullptr);
    ASSERT_NE(dialog->_closeButton, nullptr);
    app().audio().clear();
    app().tap(*dialog->_nextButton->getSprite());
    app().tap(*dialog->_closeButton->getSprite());
    EXPECT_FALSE(dialog->isClosing());
    EXPECT_TRUE(playedEffects().empty());
    int nexts = 0;
    // The same button that did nothing before now reports its tap, so the silence above came from
    // the missing action and not from a tap that missed.
    dialog->_nextButton->_callback = [&] { ++nexts; };
    app().tap(*dialog->_nextButton->getSprite());
    EXPECT_EQ(nexts, 1);
    // The dialog keeps the taps to itself, those on idle buttons included.
    EXPECT_EQ(screen()->touches, 0);
}

using GameLoseDialogTest = DialogTest;

TEST_F(GameLoseDialogTest, ShowsTheCurrentLevelWithACapitalL) {
    // create() takes no level here, so the dialog shows whichever level is current and the
    // selection must come first.
    selectLevel(2);
    engine::RefPtr<GameLoseDialog> dialog = open(GameLoseDialog::create());
    ASSERT_NE(dialog->_levelLabel, nullptr);
    EXPECT_EQ(dialog->_levelLabel->getString(), "Level 2");
    EXPECT_TRUE(dialog->_mask->isVisible());
    ASSERT_NE(dialog->_tryAgainButton, nullptr);
    ASSERT_NE(dialog->_closeButton, nullptr);
    app().tap(*dialog->_tryAgainButton->getSprite());
    app().tap(*dialog->_closeButton->getSprite());
    EXPECT_FALSE(dialog->isClosing());
    int tries = 0;
    dialog->_tryAgainButton->_callback = [&] { ++tries; };
    app().tap(*dialog->_tryAgainButton->getSprite());
    EXPECT_EQ(tries, 1);
    // The back key still closes it, with the owner's callback.
    app().keyReleased(engine::KeyCode::Back);
    finishClosing();
    EXPECT_EQ(closeCallbacks(), 1);
    EXPECT_EQ(screen()->keys, 0);
}

}  // namespace
}  // namespace dialogs_test
