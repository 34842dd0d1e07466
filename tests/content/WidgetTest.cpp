/*
 * Sends touches to widgets at world positions and checks what their listeners, state and render
 * commands report. The button tests share one fixture that counts clicks and records touch events;
 * a second fixture builds on it with a scroll view whose content is taller than its window. Taps
 * and drags go through the app, so hit testing, overlap and clipping take part in the result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ContentFixture.h"
#include "engine/content/Button.h"
#include "engine/content/CheckBox.h"
#include "engine/content/ListView.h"
#include "engine/content/LoadingBar.h"
#include "engine/content/ScrollView.h"

namespace {

using content_test::ContentTest;
using engine::Vec2;
using engine::Widget;

class WidgetTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        loadTestSheet();
    }

    // A 50 × 40 button centred at (360, 640).
    engine::Button* addButton() {
        engine::Button* b = engine::Button::create("test/upright.png", "test/rotated.png");
        b->setPosition(360, 640);
        scene()->addChild(b);
        // Both listeners are set so that a test can tell a touch that ended in a click from one
        // that was only seen.
        b->addClickEventListener([this](Widget*) { ++clicks_; });
        b->addTouchEventListener(
            [this](Widget*, Widget::TouchEventType t) { events_.push_back(t); });
        return b;
    }

    int clicks_ = 0;
    std::vector<Widget::TouchEventType> events_;
};

TEST_F(WidgetTest, ButtonClicksOnlyWhenReleasedInside) {
    engine::Button* b = addButton();
    // The button spans x 335 to 385 and y 620 to 660, so this point is off centre but inside.
    app().tap({370, 650});
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(events_, (std::vector<Widget::TouchEventType>{Widget::TouchEventType::Began,
                                                            Widget::TouchEventType::Ended}));
    app().tap({500, 640});
    EXPECT_EQ(clicks_, 1) << "outside";

    // Pressed it shows the pressed image; sliding off and releasing is no click.
    app().touchBegan({360, 640});
    EXPECT_TRUE(b->isHighlighted());
    EXPECT_TRUE(b->currentFrame()->isRotated());
    // 40 above the top edge: the highlight goes while the finger is still down.
    app().touchMoved({360, 700});
    EXPECT_FALSE(b->isHighlighted());
    app().touchEnded({360, 700});
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(events_.back(), Widget::TouchEventType::Canceled);

    // Each switch is put back before the next is tried, so every tap is refused for one reason
    // alone.
    b->setEnabled(false);
    app().tap({360, 640});
    b->setEnabled(true);
    b->setVisible(false);
    app().tap({360, 640});
    b->setVisible(true);
    b->setTouchEnabled(false);
    app().tap({360, 640});
    EXPECT_EQ(clicks_, 1) << "disabled, hidden or not touch-enabled buttons take no touches";
}

TEST_F(WidgetTest, ACancelledPressStaysCancelledWhenTheFingerSlidesBackAndLifts) {
    engine::Button* b = addButton();
    // Cancelled while the finger is off the button (a dialog closing under it, say): sliding
    // back onto it and lifting clicks nothing.
    app().touchBegan({360, 640});
    app().touchMoved({360, 700});
    // The button is not highlighted at this moment, so the cancel has to be remembered for the
    // touch itself. Clearing the highlight alone would let the slide back press it again.
    b->cancelPress();
    app().touchMoved({360, 640});
    EXPECT_FALSE(b->isHighlighted());
    app().touchEnded({360, 640});
    EXPECT_EQ(clicks_, 0);
    // With no finger down there is nothing to cancel, and the next tap clicks.
    b->cancelPress();
    app().tap({360, 640});
    EXPECT_EQ(clicks_, 1);
}

TEST_F(WidgetTest, ButtonSwallowsWhatItClaims) {
    engine::Button* below = addButton();
    // Same place and same z-order as the first button; being added later puts it on top.
    engine::Button* above = engine::Button::create("test/upright.png");
    above->setPosition(360, 640);
    int aboveClicks = 0;
    above->addClickEventListener([&](Widget*) { ++aboveClicks; });
    scene()->addChild(above);
    app().tap({360, 640});
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(clicks_, 0) << "the button drawn on top takes the touch";
    (void)below;
}

TEST_F(WidgetTest, CheckBoxTogglesAndTellsWhichWay) {
    engine::CheckBox* box = engine::CheckBox::create("test/upright.png", "test/a&b.png");
    box->setPosition(100, 100);
    scene()->addChild(box);
    std::vector<engine::CheckBox::EventType> seen;
    box->addEventListener(
        [&](engine::CheckBox*, engine::CheckBox::EventType t) { seen.push_back(t); });

    app().tap({100, 100});
    EXPECT_TRUE(box->isSelected());
    EXPECT_EQ(render(box).size(), 2u) << "background and cross";
    app().tap({100, 100});
    EXPECT_FALSE(box->isSelected());
    // Only the background is left once the cross is hidden.
    EXPECT_EQ(render(box).size(), 1u);
    EXPECT_EQ(seen,
              (std::vector<engine::CheckBox::EventType>{engine::CheckBox::EventType::Selected,
                                                        engine::CheckBox::EventType::Unselected}));
    box->setSelected(true);
    EXPECT_EQ(seen.size(), 2u) << "setting the state by code tells no one";
    // A disabled box keeps the state it has: the tap neither unselects it nor sends an event.
    box->setEnabled(false);
    app().tap({100, 100});
    EXPECT_TRUE(box->isSelected());
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(WidgetTest, LoadingBarDrawsItsPercentage) {
    engine::LoadingBar* bar = engine::LoadingBar::create("test/upright.png", 25);
    // With the anchor at the lower left corner the quad's x values can be read as distances from
    // the bar's left edge.
    bar->setAnchorPoint({0, 0});
    engine::RenderQueue q = render(bar);
    ASSERT_EQ(q.size(), 1u);
    // The 40 wide image starts 8 in; a quarter of it shows.
    EXPECT_NEAR(q.commands()[0].corners[0].x, 8, 1e-4);
    // 8 + 40 * 0.25 = 18. The texture area shrinks by the same share, to 10 of 128 pixels, so the
    // image is cut off and not squeezed.
    EXPECT_NEAR(q.commands()[0].corners[1].x, 18, 1e-4);
    EXPECT_NEAR(q.commands()[0].uv.size.width, 10.0f / 128, 1e-6);
    // Values above 100 are clamped.
    bar->setPercent(150);
    EXPECT_FLOAT_EQ(bar->getPercent(), 100);
    bar->setPercent(0);
    // An empty bar queues no command at all, not a quad of zero width.
    EXPECT_EQ(render(bar).size(), 0u);
}

TEST_F(WidgetTest, WidgetsOfALoadedDialogTakeTaps) {
    engine::Node* root = engine::loadLayout("layout/every_kind.csb");
    scene()->addChild(root);
    auto* play = root->findChildByName<engine::Button>("btn_play");
    auto* music = root->findChildByName<engine::CheckBox>("check_music");
    ASSERT_NE(play, nullptr);
    ASSERT_NE(music, nullptr);
    play->addClickEventListener([this](Widget*) { ++clicks_; });
    // Converting a point inside the button keeps the test independent of where the layout places
    // it.
    app().tap(play->convertToWorldSpace({25, 20}));
    EXPECT_EQ(clicks_, 1);
    app().tap(music->convertToWorldSpace({25, 20}));
    EXPECT_FALSE(music->isSelected()) << "selected in the file, unselected by the tap";
}

// A 300 × 400 window with its lower left corner at (100, 100) over content 1000 high. The vertical
// offset runs from 400 - 1000 = -600, where the top of the content shows, to 0, where the bottom
// shows.
class ScrollViewTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        view_ = engine::ScrollView::create({300, 400});
        view_->setPosition(100, 100);
        view_->setInnerContainerSize({300, 1000});
        // Set after the sizing, so scrolls_ counts only what a test itself causes.
        view_->setScrollCallback([this](engine::ScrollView*) { ++scrolls_; });
        scene()->addChild(view_);
    }
    engine::ScrollView* view_ = nullptr;
    int scrolls_ = 0;
};

TEST_F(ScrollViewTest, StartsAtTheTopAndTakesOffsetsAndPercentages) {
    EXPECT_EQ(view_->getContentOffset(), Vec2(0, -600));
    EXPECT_EQ(view_->minContainerOffset(), Vec2(0, -600));
    view_->setContentOffset({0, -100});
    EXPECT_EQ(view_->getContentOffset(), Vec2(0, -100));
    EXPECT_EQ(scrolls_, 1);
    view_->jumpToPercentVertical(100);
    EXPECT_EQ(view_->getContentOffset(), Vec2(0, 0));
    // Percentages count from the top: -600 + 600 * 0.25 = -450.
    view_->jumpToPercentVertical(25);
    EXPECT_EQ(view_->getContentOffset(), Vec2(0, -450));
    // One report for each of the three changes, jumps included.
    EXPECT_EQ(scrolls_, 3);
}

TEST_F(ScrollViewTest, AnimatedOffsetReportsEveryStep) {
    view_->setContentOffsetInDuration({0, 0}, 0.5f);
    EXPECT_TRUE(view_->isScrollAnimating());
    app().advance(0.25f);
    float midway = view_->getContentOffset().y;
    EXPECT_GT(midway, -600);
    EXPECT_LT(midway, 0);
    // 0.55 s in total, past the end of the animation, so the offset must be exactly the target.
    app().advance(0.3f);
    EXPECT_EQ(view_->getContentOffset(), Vec2(0, 0));
    EXPECT_FALSE(view_->isScrollAnimating());
    // Half a second is about 30 frames at 60 a second; the lower bound leaves some slack.
    EXPECT_GE(scrolls_, 25);
}

TEST_F(ScrollViewTest, DragMovesTheContentWithinItsBounds) {
    app().drag({250, 300}, {250, 200}, 5);
    EXPECT_EQ(view_->getContentOffset(), Vec2(0, -600)) << "already at the top: no further down";
    // The content follows the finger: 150 up takes it from -600 to -450.
    app().drag({250, 200}, {250, 350}, 5);
    EXPECT_NEAR(view_->getContentOffset().y, -450, 1e-3);
    EXPECT_GT(scrolls_, 0);
    // Two drags of 330 up: the first reaches -120, the second would reach 210 and is held at 0.
    app().drag({250, 150}, {250, 480}, 5);
    app().drag({250, 150}, {250, 480}, 5);
    EXPECT_EQ(view_->getContentOffset(), Vec2(0, 0));
    app().drag({50, 150}, {50, 480}, 5);
    EXPECT_EQ(view_->getContentOffset(), Vec2(0, 0)) << "a drag outside the view is not its";
}

TEST_F(ScrollViewTest, HorizontalViewsMoveAcross) {
    view_->setDirection(engine::ScrollView::Direction::Horizontal);
    view_->setInnerContainerSize({900, 400});
    view_->setContentOffset({0, 0});
    // The finger also moves 20 up, which a horizontal view must ignore.
    app().drag({350, 300}, {200, 320}, 5);
    EXPECT_NEAR(view_->getContentOffset().x, -150, 1e-3);
    EXPECT_EQ(view_->getContentOffset().y, 0) << "the other axis stays";
    // The right end is 300 - 900 = -600. Across, 100 percent is the lowest offset, while
    // vertically it is 0.
    view_->jumpToPercentHorizontal(100);
    EXPECT_EQ(view_->getContentOffset(), Vec2(-600, 0));
}

TEST_F(ScrollViewTest, DragStartingOnAButtonScrollsAndDoesNotClick) {
    engine::Button* b = engine::Button::create("test/upright.png");
    b->setPosition(150, 800);  // inside the container, visible at offset -600 (y 200 in view)
    b->addClickEventListener([this](Widget*) { ++clicks_; });
    view_->addChild(b);
    // Children given to the view land in its inner container, which is what makes them scroll.
    EXPECT_EQ(b->getParent(), view_->getInnerContainer());
    // The button's centre in the world: x 100 + 150 = 250, y 100 - 600 + 800 = 300.
    app().tap({250, 300});
    EXPECT_EQ(clicks_, 1);
    // The button scrolls along with the finger and is still under it at the release. Being inside
    // is therefore not enough for a click: the scroll has to cancel the press.
    app().drag({250, 300}, {250, 400}, 5);
    EXPECT_EQ(clicks_, 1);
    EXPECT_NEAR(view_->getContentOffset().y, -500, 1e-3);
}

TEST_F(ScrollViewTest, ATouchWhoseWidgetVanishedDoesNotLockTheView) {
    engine::Button* b = engine::Button::create("test/upright.png");
    b->setPosition(150, 800);
    view_->addChild(b);
    app().touchBegan({250, 300});
    b->removeFromParent();  // its listener goes with it: the end never reaches the view
    app().touchEnded({250, 300});
    // A view still waiting for the lost touch to end would ignore this new drag.
    app().drag({250, 200}, {250, 300}, 5);
    EXPECT_NEAR(view_->getContentOffset().y, -500, 1e-3);
}

TEST_F(ScrollViewTest, ClippedContentIsNeitherVisibleNorTouchable) {
    engine::Button* b = engine::Button::create("test/upright.png");
    b->setPosition(150, 100);  // y 100 in the container is 500 below the view's bottom
    b->addClickEventListener([this](Widget*) { ++clicks_; });
    view_->addChild(b);
    // The button's centre lies at y 100 - 600 + 100 = -400, far below the window's lower edge at
    // 100.
    Vec2 world = b->convertToWorldSpace({25, 20});
    EXPECT_FALSE(engine::ClippingNode::isVisibleThroughClipping(b, world));
    app().tap(world);
    EXPECT_EQ(clicks_, 0);
    view_->jumpToBottom();
    // Scrolling moved the button, so its world position is worked out again; it is now at y 200,
    // inside the window.
    world = b->convertToWorldSpace({25, 20});
    EXPECT_TRUE(engine::ClippingNode::isVisibleThroughClipping(b, world));
    app().tap(world);
    EXPECT_EQ(clicks_, 1);
    // The view clips what it draws too.
    engine::RenderQueue q = render(view_);
    ASSERT_GE(q.size(), 4u);
    // The clip commands have to be the outermost pair, so that everything the children draw falls
    // between them.
    EXPECT_EQ(q.commands().front().kind, engine::RenderKind::ClipBegin);
    EXPECT_EQ(q.commands().back().kind, engine::RenderKind::ClipEnd);
}

}  // namespace
