/*
 * Checks the two dialogs that show a level's targets where the layout has a placeholder: a banner
 * that drops in, leaves by itself and starts the board, and a dialog with a price and a play-on
 * button. Each test selects a level through the fixture, creates the dialog from it and reads the
 * dialog's own fields. Expected positions come from a separate copy of the layout, so they follow
 * the layout when it changes. The timed tests move the app's clock by hand, and each check depends
 * on the sum of the steps before it.
 */
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "engine/content/Label.h"
#include "engine/content/Widget.h"
#include "engine/core/Director.h"
#include "game/board/Level.h"
#include "game/meta/LevelTaskDialog.h"
#include "game/meta/OutOfMoveDialog.h"
#include "game/ui/TargetNode.h"

namespace dialogs_test {
namespace {

using engine::Vec2;

// Where the layouts put the target placeholder, in "ui".
Vec2 placeholderOf(const char* layout, const char* name, float* scale) {
    // Loads its own copy of the layout, because the dialog takes the placeholder out of the copy
    // it builds. Neither lookup is checked for null, so both names must exist in the layout. Only
    // the X scale is handed back; the test that compares it with a Y scale relies on an evenly
    // scaled placeholder.
    engine::Node* root = engine::loadLayout(layout);
    engine::Node* placeholder = root->getChildByName("ui")->getChildByName(name);
    *scale = placeholder->getScaleX();
    return placeholder->getPosition();
}

class LevelTaskDialogTest : public DialogTest {
protected:
    engine::RefPtr<LevelTaskDialog> createFor(int level) {
        return LevelTaskDialog::createWithLevel(selectLevel(level));
    }

    // The colour layers the banner leaves on its parent.
    int veils() {
        // Each match adds 1, since the condition is a bool. The cast comes first, so a child of
        // another type ends the test before its z-order is read.
        int count = 0;
        for (engine::Node* child : scene()->getChildren()) {
            count += dynamic_cast<engine::LayerColor*>(child) && child->getLocalZOrder() == 27;
        }
        return count;
    }
};

TEST_F(LevelTaskDialogTest, OneTargetStandsInPlaceOfTheTypeImage) {
    float scale = 0;
    const Vec2 at = placeholderOf(LevelTaskDialog::kLayoutFile, "img_levelType", &scale);
    engine::RefPtr<LevelTaskDialog> dialog = createFor(1);
    // The parent is looked up before the size is asserted, so an empty list has to be handled
    // here; it gives null and the two assertions below report it.
    engine::Node* ui =
        dialog->_targetNodes.empty() ? nullptr : dialog->_targetNodes[0]->getParent();
    ASSERT_EQ(dialog->_targetNodes.size(), 1u);
    ASSERT_NE(ui, nullptr);
    const TargetNode* node = dialog->_targetNodes[0];
    EXPECT_EQ(node->targetId, toCandyId(3));
    EXPECT_EQ(node->count, 20);
    EXPECT_FALSE(node->done);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPosition(), at);
    EXPECT_FLOAT_EQ(node->getScaleX(), scale);
    EXPECT_EQ(ui->getChildByName("img_levelType"), nullptr);
    ASSERT_NE(dialog->_descriptionLabel, nullptr);
    EXPECT_EQ(dialog->_descriptionLabel->getString(), "Match the Fish");
    EXPECT_TRUE(dialog->_descriptionLabel->isVisible());
    ASSERT_NE(dialog->_twoTargetsNode, nullptr);
    EXPECT_FALSE(dialog->_twoTargetsNode->isVisible());
    EXPECT_FALSE(dialog->_mask->isVisible());
}

TEST_F(LevelTaskDialogTest, TwoTargetsShowOnlyTheNoteForTwo) {
    float scale = 0;
    const Vec2 at = placeholderOf(LevelTaskDialog::kLayoutFile, "img_levelType", &scale);
    Level* level = selectLevel(2);
    level->targetsLeft[0].count = 1;  // the banner shows the counts as read
    engine::RefPtr<LevelTaskDialog> dialog = LevelTaskDialog::createWithLevel(level);
    ASSERT_EQ(dialog->_targetNodes.size(), 2u);
    EXPECT_EQ(dialog->_targetNodes[0]->targetId, toCandyId(107));
    // Still 4 although targetsLeft[0] was lowered to 1 above: the banner does not take its numbers
    // from what is left to collect.
    EXPECT_EQ(dialog->_targetNodes[0]->count, 4);
    EXPECT_EQ(dialog->_targetNodes[1]->targetId, toCandyId(2));
    EXPECT_EQ(dialog->_targetNodes[1]->count, 10);
    // Two nodes share the placeholder's spot by standing 70 to each side of it, 140 apart, at the
    // same height.
    EXPECT_EQ(dialog->_targetNodes[0]->getPosition(), at - Vec2(70, 0));
    EXPECT_EQ(dialog->_targetNodes[1]->getPosition(), at + Vec2(70, 0));
    // The nodes exist and are placed, but stay hidden along with the description; the note for two
    // targets is shown in their stead.
    for (const TargetNode* node : dialog->_targetNodes) {
        EXPECT_FALSE(node->isVisible());
    }
    EXPECT_EQ(dialog->_descriptionLabel->getString(), "Collect the Drop Items");
    EXPECT_FALSE(dialog->_descriptionLabel->isVisible());
    EXPECT_TRUE(dialog->_twoTargetsNode->isVisible());
}

TEST_F(LevelTaskDialogTest, DropsInHoldsLeavesAndThenStartsTheBoard) {
    engine::RefPtr<LevelTaskDialog> dialog = createFor(1);
    dialog->show(scene(), Popup::kDialogZOrder, nullptr, true);
    EXPECT_EQ(dialog->getParent(), scene());
    EXPECT_EQ(veils(), 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->getPosition(), Vec2(0, 1280));

    // The two steps bracket the moment the banner appears: hidden at 0.95 s, visible at 1.05 s.
    // The times noted below count from show().
    app().advance(0.95f);
    EXPECT_FALSE(dialog->isVisible());
    app().advance(0.1f);
    EXPECT_TRUE(dialog->isVisible());
    app().advance(0.7f);  // 1.75 s: at rest over the board
    EXPECT_NEAR(dialog->getPositionY(), 0.0f, 1e-3);
    app().advance(0.9f);  // 2.65 s: still holding
    EXPECT_NEAR(dialog->getPositionY(), 0.0f, 1e-3);
    app().advance(0.6f);  // 3.25 s: gone below the screen, waiting
    EXPECT_NEAR(dialog->getPositionY(), -1280.0f, 1e-3);
    EXPECT_EQ(host().boardStarts, 0);
    EXPECT_EQ(dialog->getParent(), scene());
    app().advance(0.3f);  // 3.55 s
    EXPECT_EQ(host().boardStarts, 1);
    // The dialog has left the scene, and only the test's RefPtr guarantees that it can still be
    // asked for its parent.
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(veils(), 0);
    // One more second shows that the start is not repeated once the banner is gone.
    app().advance(1.0f);
    EXPECT_EQ(host().boardStarts, 1);
}

TEST_F(LevelTaskDialogTest, TheBackKeyDuringTheBannerDoesNothing) {
    engine::RefPtr<LevelTaskDialog> dialog = createFor(1);
    // Turns any run of the close callback into a test failure, whichever input caused it.
    dialog->_onCloseCallback = [] { FAIL() << "the banner closed"; };
    dialog->show(scene(), Popup::kDialogZOrder, nullptr, false);
    app().advance(2.0f);
    app().keyReleased(engine::KeyCode::Back);
    EXPECT_FALSE(dialog->isClosing());
    EXPECT_EQ(screen()->keys, 1);  // not stopped
    app().tap({360, 640});
    EXPECT_EQ(screen()->touches, 0);  // touches are still swallowed
    // Now 4 s after show(): the ignored key and the tap have neither held the banner back nor
    // started the board twice.
    app().advance(2.0f);
    EXPECT_EQ(host().boardStarts, 1);
}

using OutOfMoveDialogTest = DialogTest;

TEST_F(OutOfMoveDialogTest, OneAtATimeAndShowsThePriceAndEveryTarget) {
    float scale = 0;
    const Vec2 at = placeholderOf(OutOfMoveDialog::kLayoutFile, "targetNode", &scale);
    selectLevel(3);
    EXPECT_EQ(OutOfMoveDialog::_instance, nullptr);
    engine::RefPtr<OutOfMoveDialog> dialog = open(OutOfMoveDialog::create());
    EXPECT_EQ(OutOfMoveDialog::_instance, dialog.get());
    EXPECT_TRUE(dialog->_mask->isVisible());

    ASSERT_NE(dialog->_playOnButton, nullptr);
    EXPECT_EQ(dynamic_cast<ScalingButton*>(dialog->_playOnButton), nullptr);  // stays a widget
    auto* price = dialog->_playOnButton->findChildByName<engine::Label>("txtCoin");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->getString(), "25");
    ASSERT_NE(dialog->_playOnMoveButton, nullptr);
    ASSERT_NE(dialog->_closeButton, nullptr);

    ASSERT_EQ(dialog->_targetNodes.size(), 2u);
    EXPECT_EQ(dialog->_targetNodes[0]->targetId, toCandyId(144));
    EXPECT_EQ(dialog->_targetNodes[1]->targetId, toCandyId(147));
    EXPECT_EQ(dialog->_targetNodes[0]->getPosition(), at - Vec2(70, 0));
    EXPECT_EQ(dialog->_targetNodes[1]->getPosition(), at + Vec2(70, 0));
    for (const TargetNode* node : dialog->_targetNodes) {
        EXPECT_TRUE(node->isVisible());
        EXPECT_FLOAT_EQ(node->getScaleY(), scale);
    }
    EXPECT_EQ(dialog->_targetNodes[0]->getParent()->getChildByName("targetNode"), nullptr);

    dialog->close(false, nullptr);
    finishClosing();
    // The instance pointer is checked only after the closing has run out and the test's own
    // reference is gone, since a held reference would keep the dialog alive.
    dialog = nullptr;
    EXPECT_EQ(OutOfMoveDialog::_instance, nullptr);
}

TEST_F(OutOfMoveDialogTest, ButtonsWaitForThePlayScene) {
    selectLevel(1);
    engine::RefPtr<OutOfMoveDialog> dialog = open(OutOfMoveDialog::create());
    int bought = 0;
    dialog->_playOnButton->addClickEventListener([&](engine::Widget*) { ++bought; });
    app().tap(*dialog->_playOnButton);
    EXPECT_EQ(bought, 1);
    app().tap(*dialog->_closeButton->getSprite());
    app().tap(*dialog->_playOnMoveButton);
    dialog->updateGold();
    EXPECT_FALSE(dialog->isClosing());
    // None of the three taps reached the screen beneath, so the dialog swallows touches on its
    // buttons too.
    EXPECT_EQ(screen()->touches, 0);
}

}  // namespace
}  // namespace dialogs_test
