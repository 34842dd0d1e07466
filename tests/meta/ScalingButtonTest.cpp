#include <gtest/gtest.h>

#include "MetaFixture.h"
#include "engine/content/ScrollView.h"
#include "engine/core/Director.h"
#include "game/ui/ScalingButton.h"

namespace meta_test {
namespace {

using engine::Vec2;

class ScalingButtonTest : public MetaTest {
protected:
    // A 100 × 40 sprite at (360, 640), scale `scale`, wrapped into a button of `type` that
    // counts its clicks, on a holder node in the scene.
    ScalingButton* makeButton(BUTTON_TYPE type, float scale = 1.0f) {
        holder_ = engine::Node::create();
        scene()->addChild(holder_);
        engine::Sprite* sprite = blankSprite({100, 40});
        sprite->setPosition(360, 640);
        sprite->setScale(scale);
        holder_->addChild(sprite);
        ScalingButton* button = ScalingButton::buttonWithSprite(
            sprite, [this] { ++clicks_; }, type);
        holder_->addChild(button);
        return button;
    }

    engine::Node* holder_ = nullptr;
    int clicks_ = 0;
};

TEST_F(ScalingButtonTest, TakesTheSpritesPlaceAndRemembersItsSize) {
    engine::Node* parent = engine::Node::create();
    scene()->addChild(parent);
    engine::Sprite* sprite = blankSprite({100, 40});
    sprite->setPosition(200, 300);
    sprite->setScale(1.5f);
    parent->addChild(sprite);

    ScalingButton* button = ScalingButton::buttonWithSprite(sprite, {}, BUTTON_TYPE_PRESS);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(sprite->getParent(), button);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(button->getPosition(), Vec2(200, 300));
    EXPECT_EQ(button->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(sprite->getPosition(), Vec2(0, 0));
    EXPECT_EQ(button->getButtonSize(), engine::Size(150, 60));
    EXPECT_FLOAT_EQ(button->getBaseScale(), 1.5f);
    EXPECT_TRUE(button->isTouchEnabled());

    EXPECT_EQ(ScalingButton::buttonWithSprite(nullptr, {}, BUTTON_TYPE_PRESS), nullptr);
}

// The hit area is the scaled sprite's rectangle centred on the button; edges count.
TEST_F(ScalingButtonTest, HitAreaIsTheScaledSpriteCentredOnTheButton) {
    makeButton(BUTTON_TYPE_PRESS, 2.0f);  // 200 × 80 around (360, 640)
    struct Case {
        Vec2 at;
        bool hits;
    };
    const Case cases[] = {
        {{360, 640}, true},  {{260, 600}, true},  {{460, 680}, true},  {{259, 640}, false},
        {{461, 640}, false}, {{360, 599}, false}, {{360, 681}, false},
    };
    for (const Case& c : cases) {
        clicks_ = 0;
        under()->touches = 0;
        app().tap(c.at);
        app().advance(0.5f);
        EXPECT_EQ(clicks_, c.hits ? 1 : 0) << c.at.x << ", " << c.at.y;
        // What the button claims is swallowed; what it does not reaches the screen below.
        EXPECT_EQ(under()->touches, c.hits ? 0 : 1) << c.at.x << ", " << c.at.y;
    }
}

TEST_F(ScalingButtonTest, PressShrinksTheSpriteWhileHeldAndReleaseInsideClicksOnce) {
    ScalingButton* button = makeButton(BUTTON_TYPE_PRESS, 1.5f);
    engine::Sprite* sprite = button->getSprite();
    app().touchBegan({360, 640});
    EXPECT_TRUE(button->isPressed());
    app().advance(0.1f);
    EXPECT_NEAR(sprite->getScale(), 0.8f * 1.5f, 1e-4);
    app().advance(0.1f);
    EXPECT_NEAR(sprite->getScale(), 0.9f * 1.5f, 1e-4);
    app().advance(1.0f);  // held: it stays small
    EXPECT_NEAR(sprite->getScale(), 0.8f * 1.5f, 1e-4);
    EXPECT_EQ(clicks_, 0);

    app().touchEnded({370, 650});
    EXPECT_EQ(clicks_, 1);
    EXPECT_FALSE(button->isPressed());
    app().advance(0.1f);
    EXPECT_NEAR(sprite->getScaleX(), 1.5f, 1e-4);
    EXPECT_NEAR(sprite->getScaleY(), 1.5f, 1e-4);
    app().advance(1.0f);
    EXPECT_EQ(clicks_, 1);
}

TEST_F(ScalingButtonTest, SlidingOffRestoresTheSpriteAndNeverClicks) {
    ScalingButton* button = makeButton(BUTTON_TYPE_PRESS);
    engine::Sprite* sprite = button->getSprite();
    app().touchBegan({360, 640});
    app().advance(0.15f);
    app().touchMoved({360, 700});  // off the 40 units of height
    EXPECT_FALSE(button->isPressed());
    app().advance(0.1f);
    EXPECT_NEAR(sprite->getScale(), 1.0f, 1e-4);
    app().touchMoved({360, 640});  // coming back does not press again
    app().touchEnded({360, 640});
    app().advance(0.5f);
    EXPECT_EQ(clicks_, 0);
    EXPECT_NEAR(sprite->getScale(), 1.0f, 1e-4);
    EXPECT_EQ(under()->touches, 0);  // the touch was the button's from the start
}

TEST_F(ScalingButtonTest, SquashWobblesAndReturnsWhileHeld) {
    ScalingButton* button = makeButton(BUTTON_TYPE_SQUASH, 2.0f);
    engine::Sprite* sprite = button->getSprite();
    app().touchBegan({360, 640});
    app().advance(0.1f);
    EXPECT_NEAR(sprite->getScaleX(), 1.6f, 1e-4);
    EXPECT_NEAR(sprite->getScaleY(), 2.4f, 1e-4);
    app().advance(0.1f);
    EXPECT_NEAR(sprite->getScaleX(), 2.4f, 1e-4);
    EXPECT_NEAR(sprite->getScaleY(), 1.8f, 1e-4);
    app().advance(0.1f);
    EXPECT_NEAR(sprite->getScaleX(), 2.0f, 1e-4);
    EXPECT_NEAR(sprite->getScaleY(), 2.0f, 1e-4);
    app().touchEnded({360, 640});
    EXPECT_EQ(clicks_, 1);
}

// Released mid-animation, the sprite goes back to its own size, not to an animated one.
TEST_F(ScalingButtonTest, ReleaseMidAnimationSettlesAtTheBaseScale) {
    for (BUTTON_TYPE type : {BUTTON_TYPE_PRESS, BUTTON_TYPE_SQUASH}) {
        ScalingButton* button = makeButton(type, 1.25f);
        engine::Sprite* sprite = button->getSprite();
        app().touchBegan({360, 640});
        app().advance(0.05f);
        app().touchEnded({360, 640});
        app().advance(0.5f);
        EXPECT_NEAR(sprite->getScaleX(), 1.25f, 1e-4) << type;
        EXPECT_NEAR(sprite->getScaleY(), 1.25f, 1e-4) << type;
        holder_->removeFromParent();
    }
    EXPECT_EQ(clicks_, 2);
}

TEST_F(ScalingButtonTest, OtherTypesClickWithoutAnimating) {
    ScalingButton* button = makeButton(static_cast<BUTTON_TYPE>(7), 1.5f);
    app().touchBegan({360, 640});
    app().advance(0.2f);
    EXPECT_FLOAT_EQ(button->getSprite()->getScale(), 1.5f);
    app().touchEnded({360, 640});
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(under()->touches, 0);
}

TEST_F(ScalingButtonTest, HiddenWhilePressedDoesNotClick) {
    ScalingButton* button = makeButton(BUTTON_TYPE_PRESS);
    app().touchBegan({360, 640});
    app().step();
    button->setVisible(false);
    app().touchEnded({360, 640});
    EXPECT_EQ(clicks_, 0);
    EXPECT_FALSE(button->isPressed());

    // Under a parent hidden mid-press, too.
    button->setVisible(true);
    app().touchBegan({360, 640});
    holder_->setVisible(false);
    app().touchEnded({360, 640});
    EXPECT_EQ(clicks_, 0);
}

// A button the player cannot see must not eat the tap meant for what lies below it.
TEST_F(ScalingButtonTest, HiddenButtonLetsTouchesThrough) {
    ScalingButton* button = makeButton(BUTTON_TYPE_PRESS);
    button->setVisible(false);
    app().tap({360, 640});
    holder_->setVisible(false);
    button->setVisible(true);
    app().tap({360, 640});
    EXPECT_EQ(under()->touches, 2);
    EXPECT_EQ(clicks_, 0);
}

TEST_F(ScalingButtonTest, OwnerCanReplaceTheCallback) {
    ScalingButton* button = makeButton(BUTTON_TYPE_PRESS);
    int replaced = 0;
    button->_callback = [&] { ++replaced; };
    app().tap({360, 640});
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(clicks_, 0);

    button->_callback = nullptr;  // an empty callback does nothing
    app().tap({360, 640});
    EXPECT_EQ(replaced, 1);
}

// The callback may remove the very button that runs it (a dialog closing at once).
TEST_F(ScalingButtonTest, CallbackMayRemoveTheButton) {
    ScalingButton* button = makeButton(BUTTON_TYPE_SQUASH);
    button->_callback = [this] { holder_->removeFromParent(); };
    app().tap({360, 640});
    app().advance(0.5f);
    EXPECT_EQ(scene()->getChildrenCount(), 1u);  // the recording layer
}

class ScalingButtonInScrollViewTest : public ScalingButtonTest {
protected:
    void SetUp() override {
        ScalingButtonTest::SetUp();
        view_ = engine::ScrollView::create({720, 1280});
        view_->setInnerContainerSize({720, 3000});
        view_->jumpToBottom();
        scene()->addChild(view_);
        engine::Sprite* sprite = blankSprite({100, 100});
        sprite->setPosition(360, 640);
        view_->addChild(sprite);
        button_ = ScalingButton::buttonWithSprite(
            sprite, [this] { ++clicks_; }, BUTTON_TYPE_PRESS);
        view_->addChild(button_);
    }

    engine::ScrollView* view_ = nullptr;
    ScalingButton* button_ = nullptr;
};

TEST_F(ScalingButtonInScrollViewTest, DragStartingOnTheButtonScrollsAndDoesNotClick) {
    const Vec2 before = view_->getContentOffset();
    app().drag({360, 640}, {360, 600}, 8);  // stays on the 100 × 100 button all along
    app().advance(0.5f);
    EXPECT_LT(view_->getContentOffset().y, before.y - 30);
    EXPECT_EQ(clicks_, 0);
    EXPECT_FALSE(button_->isPressed());
    EXPECT_NEAR(button_->getSprite()->getScale(), 1.0f, 1e-4);
    EXPECT_FALSE(view_->isDragging());
}

TEST_F(ScalingButtonInScrollViewTest, TapAndSmallWobbleStillClick) {
    const Vec2 before = view_->getContentOffset();
    app().tap({360, 640});
    app().drag({360, 640}, {363, 645}, 3);  // under the scroll view's drag threshold
    EXPECT_EQ(clicks_, 2);
    EXPECT_EQ(view_->getContentOffset(), before);
}

// A button scrolled out of the view's window cannot be pressed where it would have been.
TEST_F(ScalingButtonInScrollViewTest, ClippedOutButtonDoesNotTakeTouches) {
    view_->setContentSize({720, 400});  // the window now ends at y = 400
    app().tap({360, 640});
    EXPECT_EQ(clicks_, 0);
    EXPECT_EQ(under()->touches, 1);
}

// The view forgets a touch whose button left the tree mid-press, so the next drag scrolls.
TEST_F(ScalingButtonInScrollViewTest, ButtonLeavingMidTouchReleasesTheView) {
    app().touchBegan({360, 640});
    button_->removeFromParent();
    app().touchEnded({360, 640});
    const Vec2 before = view_->getContentOffset();
    app().drag({360, 640}, {360, 560}, 8);
    EXPECT_LT(view_->getContentOffset().y, before.y - 30);
    EXPECT_EQ(clicks_, 0);
}

}  // namespace
}  // namespace meta_test
