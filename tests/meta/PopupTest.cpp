/*
 * Drives Popup through its whole life on the headless app: show, slide in, take touches and keys,
 * close, slide out and leave the scene. Time is stepped by hand, and several tests look just
 * before and just after an expected end, which pins the length of a slide as well as the order of
 * removal and callbacks. The fixture's dialog counts its callbacks in shown_ and closed_, while
 * the recording layer at the bottom of the scene counts what gets past a dialog. References held
 * by the tests keep a dialog readable after its removal.
 */
#include <gtest/gtest.h>

#include "MetaFixture.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "game/ui/Popup.h"

namespace meta_test {
namespace {

using engine::KeyCode;
using engine::Vec2;

class PopupTest : public MetaTest {
protected:
    // A dialog with the usual mask whose show and close callbacks count.
    engine::RefPtr<Popup> makeDialog() {
        engine::RefPtr<Popup> dialog = Popup::createWithMask(true, Popup::kMaskColor);
        dialog->_onShowCallback = [this] { ++shown_; };
        dialog->_onCloseCallback = [this] { ++closed_; };
        return dialog;
    }

    // Shows a dialog the usual way and lets its slide finish.
    engine::RefPtr<Popup> openDialog() {
        engine::RefPtr<Popup> dialog = makeDialog();
        dialog->show(scene(), Popup::kDialogZOrder, nullptr, false);
        app().advance(1.0f);
        return dialog;
    }

    int shown_ = 0;
    int closed_ = 0;
};

TEST_F(PopupTest, MaskDimsTheWholeScreenBelowTheContent) {
    engine::RefPtr<Popup> plain = Popup::create();
    ASSERT_NE(plain->_mask, nullptr);
    EXPECT_FALSE(plain->_mask->isVisible());
    EXPECT_EQ(plain->_mask->getParent(), plain.get());
    EXPECT_EQ(plain->_mask->getLocalZOrder(), -10000);
    EXPECT_EQ(plain->_mask->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(plain->_mask->getOpacity(), 120);
    EXPECT_EQ(plain->_mask->getContentSize(), engine::Size(720, 1280));
    EXPECT_EQ(plain->_mask->getPosition(), Vec2(360, 640));
    EXPECT_FLOAT_EQ(plain->_mask->getScale(), 4.0f);
    EXPECT_TRUE(plain->_closeOnBack);
    EXPECT_FALSE(plain->_touchThrough);
    EXPECT_EQ(plain->_touchThroughRect, engine::Rect(-1, -1, 0, 0));

    engine::RefPtr<Popup> tinted = Popup::createWithMask(true, {10, 20, 30, 200});
    EXPECT_TRUE(tinted->_mask->isVisible());
    EXPECT_EQ(tinted->_mask->getColor(), engine::Color3B(10, 20, 30));
    EXPECT_EQ(tinted->_mask->getOpacity(), 200);

    // Scaled around its centre, the mask still covers the screen with the dialog a whole
    // window above its place.
    const engine::Rect covered = tinted->_mask->getBoundingBox();
    // At four times its size around (360, 640) the mask spans x from -1080 to 1800 and y from
    // -1920 to 3200. Raised by 1280 with the dialog, its lower edge is at -640, still below the
    // screen; a scale under 3 would leave a strip uncovered at the start of the slide.
    EXPECT_LE(covered.minX(), 0);
    EXPECT_GE(covered.maxX(), 720);
    EXPECT_LE(covered.minY() + 1280, 0);
    EXPECT_GE(covered.maxY(), 1280);
}

TEST_F(PopupTest, ShowDropsInFromAboveThenRunsOnShow) {
    engine::RefPtr<Popup> dialog = makeDialog();
    dialog->show(scene(), Popup::kDialogZOrder, nullptr, false);
    EXPECT_EQ(dialog->getParent(), scene());
    EXPECT_EQ(dialog->getLocalZOrder(), 28);
    EXPECT_EQ(dialog->getPosition(), Vec2(0, 1280));
    // The slide is still running at 0.75 seconds and over at 0.85, so a change that moves its end
    // out of that span fails here.
    app().advance(0.75f);
    EXPECT_EQ(shown_, 0);
    app().advance(0.1f);
    EXPECT_EQ(shown_, 1);
    EXPECT_NEAR(dialog->getPositionY(), 0.0f, 1e-3);
    EXPECT_EQ(dialog->getPositionX(), 0.0f);
    app().advance(2.0f);
    EXPECT_EQ(shown_, 1);
}

TEST_F(PopupTest, DelayedShowWaitsAWindowAboveForOneSecond) {
    engine::RefPtr<Popup> dialog = makeDialog();
    dialog->show(scene(), Popup::kDialogZOrder, nullptr, true);
    app().advance(0.95f);
    // The wait comes on top of the slide and takes nothing from it: the dialog has not moved just
    // before the second is up, and the show callback comes about a second later than in an
    // undelayed show.
    EXPECT_EQ(dialog->getPosition(), Vec2(0, 1280));
    app().advance(0.75f);  // 1.74 s: still sliding
    EXPECT_EQ(shown_, 0);
    app().advance(0.1f);
    EXPECT_EQ(shown_, 1);
    EXPECT_NEAR(dialog->getPositionY(), 0.0f, 1e-3);
}

TEST_F(PopupTest, CloseWithoutCallbackRemovesAfterTheSlideOnly) {
    engine::RefPtr<Popup> dialog = openDialog();
    // Passing false holds back the owner's callback but neither the slide nor the removal, so
    // closed_ is still 0 a second after the dialog has gone.
    dialog->close(false, nullptr);
    app().advance(0.2f);
    EXPECT_EQ(dialog->getParent(), scene());
    EXPECT_GT(dialog->getPositionY(), 0.0f);
    app().advance(0.06f);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_NEAR(dialog->getPositionY(), 1280.0f, 1e-3);
    app().advance(1.0f);
    EXPECT_EQ(closed_, 0);
    EXPECT_EQ(dialog->getNumberOfRunningActions(), 0u);
}

TEST_F(PopupTest, CloseWithCallbackRunsItOnceAfterTheRemoval) {
    engine::RefPtr<Popup> dialog = openDialog();
    // Starts as the scene, so that a null value at the end can only come from the callback having
    // run when the dialog was already detached.
    engine::Node* parentWhenClosed = scene();
    dialog->_onCloseCallback = [&] {
        ++closed_;
        parentWhenClosed = dialog->getParent();
    };
    dialog->close(true, nullptr);
    app().advance(0.2f);
    EXPECT_EQ(closed_, 0);
    app().advance(1.0f);
    EXPECT_EQ(closed_, 1);
    EXPECT_EQ(parentWhenClosed, nullptr);
}

// A second back key or tap during the close slide must not run the owner's close twice.
TEST_F(PopupTest, CloseWhileClosingIsIgnored) {
    engine::RefPtr<Popup> dialog = openDialog();
    app().keyReleased(KeyCode::Back);
    app().advance(0.1f);
    EXPECT_TRUE(dialog->isClosing());
    // The key and the direct call both arrive while the first close is still sliding. Neither may
    // start another close or add a second run of the callback.
    app().keyReleased(KeyCode::Back);
    dialog->close(true, nullptr);
    app().advance(1.0f);
    EXPECT_EQ(closed_, 1);

    // Shown again after its removal, it closes again.
    dialog->show(scene(), Popup::kDialogZOrder, nullptr, false);
    app().advance(1.0f);
    app().keyReleased(KeyCode::Back);
    app().advance(0.5f);
    EXPECT_EQ(closed_, 2);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(PopupTest, OwnActionsReplaceTheDefaults) {
    engine::RefPtr<Popup> dialog = makeDialog();
    // The fade needs a transparent start to have something to show. It replaces the slide, so
    // nothing brings the dialog down: it stays at (0, 1280) through show and close, which the last
    // check of this test relies on.
    dialog->setOpacity(0);
    dialog->show(scene(), 22, engine::FadeIn::create(0.3f), false);
    EXPECT_EQ(dialog->getPosition(), Vec2(0, 1280));  // onBeforeShow still places it
    app().advance(0.3f);
    EXPECT_EQ(dialog->getOpacity(), 255);
    EXPECT_EQ(shown_, 1);

    dialog->close(true, engine::FadeOut::create(0.5f));
    app().advance(0.45f);
    EXPECT_EQ(dialog->getParent(), scene());
    app().advance(0.1f);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(closed_, 1);
    EXPECT_EQ(dialog->getPosition(), Vec2(0, 1280));
}

// A dialog with no animations of its own appears and disappears at once.
class StillPopup : public Popup {
public:
    static StillPopup* create() { return createDialog<StillPopup>(); }
    StillPopup() { initWithMask(true, kMaskColor); }
    // Hides the dialog where the default would place it above the window, so its becoming visible
    // later shows that the fallback for a missing animation ran.
    void onBeforeShow() override { setVisible(false); }
    engine::FiniteTimeAction* getDefaultShowAction() override { return nullptr; }
    engine::FiniteTimeAction* getDefaultCloseAction() override { return nullptr; }
};

TEST_F(PopupTest, MissingAnimationsFallBackToInstantVisibility) {
    engine::RefPtr<StillPopup> dialog = StillPopup::create();
    int shown = 0;
    int closed = 0;
    dialog->_onShowCallback = [&] { ++shown; };
    dialog->_onCloseCallback = [&] { ++closed; };
    dialog->show(scene(), Popup::kDialogZOrder, nullptr, false);
    // Straight after show() the dialog is still hidden; visibility and the show callback come with
    // the next frame.
    EXPECT_FALSE(dialog->isVisible());
    app().step();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(shown, 1);

    dialog->close(true, nullptr);
    app().step();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(closed, 1);
}

TEST_F(PopupTest, EveryTouchIsSwallowedEvenDuringTheSlide) {
    engine::RefPtr<Popup> dialog = makeDialog();
    dialog->show(scene(), Popup::kDialogZOrder, nullptr, false);
    app().tap({360, 640});  // the dialog is still above the screen
    app().advance(1.0f);
    // Two opposite corners and the middle stand for the whole design area.
    for (Vec2 at : {Vec2(0, 0), Vec2(360, 640), Vec2(719, 1279)}) {
        app().tap(at);
    }
    EXPECT_EQ(under()->touches, 0);

    dialog->close(false, nullptr);
    // Half a second covers the close slide. Until the dialog is removed it goes on swallowing
    // touches, so a shorter wait would leave the count at 0.
    app().advance(0.5f);
    app().tap({360, 640});
    EXPECT_EQ(under()->touches, 1);  // gone, its listener with it
}

// The player taps where the dialog's button is at that moment: while the dialog drops in
// (the button passing under a finger that meant the screen below, or the second tap of a
// double tap) and once it is leaving, the tap presses nothing; in between it does.
TEST_F(PopupTest, ItsButtonsTakeTapsOnlyBetweenTheEndOfTheSlideAndTheClose) {
    engine::RefPtr<Popup> dialog = makeDialog();
    int presses = 0;
    engine::Sprite* sprite = blankSprite({300, 100});
    sprite->setPosition(360, 640);
    dialog->addChild(sprite);
    ScalingButton* button = ScalingButton::buttonWithSprite(
        sprite, [&] { ++presses; }, BUTTON_TYPE_PRESS);
    dialog->addChild(button);
    // Looks up the button's place at each tap, because the button travels with the dialog. A fixed
    // point would miss it during the slide, and the test would then pass without showing anything.
    const auto tapButton = [&] { app().tap(engine::HeadlessApp::centreOf(*button->getSprite())); };

    dialog->show(scene(), Popup::kDialogZOrder, nullptr, false);
    struct Moment {
        int frames;  // stepped before the tap
        const char* when;
        int presses;  // in all, after the tap
    };
    const Moment moments[] = {
        {0, "the frame it is shown", 0},
        {3, "falling", 0},
        {12, "swinging past its place", 0},
        {60, "in", 1},
    };
    for (const Moment& m : moments) {
        // Frames add up over the rows: the taps come 0, 3, 15 and 75 frames after show(). The
        // expected presses are a running total too.
        for (int f = 0; f < m.frames; ++f) {
            app().step();
        }
        tapButton();
        EXPECT_EQ(presses, m.presses) << m.when;
    }
    EXPECT_EQ(under()->touches, 0) << "the taps during the slide reached the screen below";

    dialog->close(false, nullptr);
    // No frame passes between close() and this tap, so the buttons have to stop responding from
    // the call itself, not from the first movement of the slide.
    tapButton();
    EXPECT_EQ(presses, 1) << "leaving";
    EXPECT_EQ(under()->touches, 0);
}

// A dialog that lets touches through its rectangle does so from the moment it is shown.
TEST_F(PopupTest, TheTouchThroughRectangleWorksDuringTheSlide) {
    engine::RefPtr<Popup> dialog = makeDialog();
    dialog->_touchThrough = true;
    dialog->_touchThroughRect = {0, 0, 270, 1280};
    dialog->show(scene(), Popup::kDialogZOrder, nullptr, false);
    app().step();
    // One frame in, the dialog is still almost a whole window above its place, yet this touch has
    // to pass. The rectangle is therefore measured on the screen and does not travel with the
    // dialog.
    app().tap({100, 640});
    EXPECT_EQ(under()->touches, 1);
    app().tap({600, 640});
    EXPECT_EQ(under()->touches, 1);
}

TEST_F(PopupTest, TouchThroughRectangleLetsTouchesReachTheScreen) {
    engine::RefPtr<Popup> dialog = openDialog();
    int passed = 0;
    dialog->_touchThrough = true;
    dialog->_touchThroughRect = {0, 0, 270, 1280};
    dialog->_touchThroughCallback = [&] { ++passed; };
    struct Case {
        Vec2 at;
        bool through;
    };
    // The edges of the rectangle count as inside: x = 270 passes while 271 does not, and y = 1280
    // passes as well. Over the five taps the expected count runs 1, 2, 2, 2, 3, the same for the
    // layer below and for the callback.
    const Case cases[] = {{{100, 640}, true},
                          {{270, 0}, true},
                          {{271, 640}, false},
                          {{600, 1000}, false},
                          {{0, 1280}, true}};
    int expected = 0;
    for (const Case& c : cases) {
        app().tap(c.at);
        expected += c.through ? 1 : 0;
        EXPECT_EQ(under()->touches, expected) << c.at.x << ", " << c.at.y;
        EXPECT_EQ(passed, expected) << c.at.x << ", " << c.at.y;
    }

    // Switched off, the rectangle means nothing.
    dialog->_touchThrough = false;
    // The same point passed in the first case, so only the flag can account for the different
    // result.
    app().tap({100, 640});
    EXPECT_EQ(under()->touches, expected);
    EXPECT_EQ(passed, expected);
}

TEST_F(PopupTest, BackKeyClosesOnlyTheUpperDialog) {
    engine::RefPtr<Popup> lower = openDialog();
    // The upper dialog gets a counter of its own, which leaves closed_ to tell about the lower one
    // alone.
    int upperClosed = 0;
    engine::RefPtr<Popup> upper = Popup::createWithMask(true, Popup::kMaskColor);
    upper->_onCloseCallback = [&] { ++upperClosed; };
    upper->show(scene(), Popup::kDialogZOrder, nullptr, false);
    app().advance(1.0f);

    // Both dialogs have the same z order. The one added later has to take the key and keep it from
    // the one beneath, or a single press would close both.
    app().keyReleased(KeyCode::Back);
    app().advance(0.5f);
    EXPECT_EQ(upperClosed, 1);
    EXPECT_EQ(upper->getParent(), nullptr);
    EXPECT_EQ(lower->getParent(), scene());
    EXPECT_EQ(closed_, 0);
    EXPECT_EQ(under()->keys, 0);

    // Backspace closes a dialog just as Back does.
    app().keyReleased(KeyCode::Backspace);
    app().advance(0.5f);
    EXPECT_EQ(closed_, 1);
    EXPECT_EQ(under()->keys, 0);

    app().keyReleased(KeyCode::Back);
    EXPECT_EQ(under()->keys, 1);  // with no dialog left the screen hears it
}

TEST_F(PopupTest, KeysNeverReachTheScreenBelow) {
    engine::RefPtr<Popup> dialog = openDialog();
    app().keyReleased(KeyCode::Enter);
    app().keyReleased(engine::letterKey('A'));
    // With this flag off the back keys are still consumed; they merely no longer close the dialog.
    dialog->_closeOnBack = false;
    app().keyReleased(KeyCode::Back);
    app().keyReleased(KeyCode::Backspace);
    app().advance(1.0f);
    EXPECT_EQ(dialog->getParent(), scene());
    EXPECT_FALSE(dialog->isClosing());
    EXPECT_EQ(under()->keys, 0);
}

// A dialog listens only once it is part of a settled scene; coming back from a pushed scene
// must not double its listeners.
TEST_F(PopupTest, ListenersAreRegisteredOnceAcrossSceneChanges) {
    engine::EventDispatcher& dispatcher = *engine::Director::getInstance()->getEventDispatcher();
    engine::RefPtr<Popup> dialog = makeDialog();
    // Taken after the dialog is made, so the difference measured below is what showing it adds.
    const std::size_t before = dispatcher.listenerCount();
    dialog->show(scene(), Popup::kDialogZOrder, nullptr, false);
    // Keys, touches, and the shield over its controls.
    EXPECT_EQ(dispatcher.listenerCount(), before + 3);
    app().advance(1.0f);

    engine::Director::getInstance()->pushScene(engine::Scene::create());
    // The frame after each call lets the scene change take effect. A dialog that registered again
    // on its return without dropping its earlier listeners would raise the count above three.
    app().step();
    engine::Director::getInstance()->popScene();
    app().step();
    EXPECT_EQ(dispatcher.listenerCount(), before + 3);

    app().keyReleased(KeyCode::Back);
    app().advance(0.5f);
    EXPECT_EQ(closed_, 1);
}

TEST_F(PopupTest, ShowNeedsAParentAndHappensOnce) {
    engine::RefPtr<Popup> dialog = makeDialog();
    // Without a parent the call does nothing, and it must leave no trace that would block the
    // proper show() below.
    dialog->show(nullptr, Popup::kDialogZOrder, nullptr, false);
    app().advance(1.0f);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(shown_, 0);

    dialog->show(scene(), Popup::kDialogZOrder, nullptr, false);
    app().advance(0.5f);
    // Arrives in the middle of the first slide and has to be ignored; a second run of the
    // animation with its callback would bring shown_ to 2.
    dialog->show(scene(), Popup::kDialogZOrder, nullptr, false);
    app().advance(1.0f);
    EXPECT_EQ(shown_, 1);
    EXPECT_NEAR(dialog->getPositionY(), 0.0f, 1e-3);
}

}  // namespace
}  // namespace meta_test
