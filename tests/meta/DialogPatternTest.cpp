/*
 * Follows a concrete dialog from its layout file to a working popup, using two small dialogs made
 * through createDialog. TestDialog exposes the nodes and buttons its constructor obtains, so the
 * tests can check where they were placed and then tap them. A test that needs another window calls
 * start() before creating its dialog, because start() replaces the app and the scene and clears
 * the scaling values and the layout cache. The recording layer under the dialog tells whether a
 * touch got past it.
 */
#include <gtest/gtest.h>

#include <string>

#include "MetaFixture.h"
#include "engine/content/Label.h"
#include "game/ui/Popup.h"

namespace meta_test {
namespace {

using engine::Vec2;

// A dialog built the way every concrete dialog is: mask, the layout centred and fitted,
// buttons wrapped in place and kept in members, texts filled, create() through createDialog.
class TestDialog : public Popup {
public:
    static TestDialog* create(const std::string& title) { return createDialog<TestDialog>(title); }

    ScalingButton* closeButton = nullptr;
    ScalingButton* okButton = nullptr;
    ScalingButton* missingButton = nullptr;
    engine::Node* root = nullptr;
    engine::Node* ui = nullptr;
    int oks = 0;

protected:
    // The constructor is protected, so without this friendship code in Popup could not construct
    // the dialog.
    friend class Popup;
    explicit TestDialog(const std::string& title) {
        initWithMask(true, kMaskColor);
        Layout layout = attachLayout("dialog/TestDlg.csb");
        root = layout.root;
        ui = layout.ui;
        closeButton = wrapButton(ui, "btn_close", dismissCallback(true));
        okButton = wrapButton(ui, "btn_ok", [this] { ++oks; });
        // The tests expect a null pointer here, not a button that does nothing, so a dialog with
        // an optional button has to check the member before using it.
        missingButton = wrapButton(ui, "btn_missing", [this] { ++oks; });
        if (auto* label = ui ? ui->getChildByName<engine::Label>("lbl_title") : nullptr) {
            label->setString(title);
        }
    }
};

class DialogPatternTest : public MetaTest {
protected:
    engine::RefPtr<TestDialog> openDialog() {
        engine::RefPtr<TestDialog> dialog = TestDialog::create("Paused");
        dialog->_onCloseCallback = [this] { ++closed_; };
        dialog->show(scene(), Popup::kDialogZOrder, nullptr, false);
        // A full second outlasts the drop-in slide; until that ends the dialog's buttons ignore
        // taps.
        app().advance(1.0f);
        return dialog;
    }

    int closed_ = 0;
};

TEST_F(DialogPatternTest, LayoutIsFittedAndButtonsTakeTheirSpritesPlaces) {
    start({1080, 2340});
    engine::RefPtr<TestDialog> dialog = TestDialog::create("Paused");
    ASSERT_NE(dialog->root, nullptr);
    ASSERT_NE(dialog->ui, nullptr);
    EXPECT_EQ(dialog->root->getParent(), dialog.get());
    // The fitted height is 1280 / 1.21875 = 1050.26 design units, and half of the 229.74 left over
    // is the gap of 114.87 below the layout.
    EXPECT_NEAR(dialog->root->getPositionY(), 114.87f, 0.01f);
    EXPECT_FLOAT_EQ(dialog->root->getScaleY(), 1 / 1.21875f);

    ASSERT_NE(dialog->closeButton, nullptr);
    EXPECT_EQ(dialog->closeButton->getParent(), dialog->ui);
    EXPECT_EQ(dialog->closeButton->getPosition(), Vec2(250, 200));
    EXPECT_EQ(dialog->closeButton->getLocalZOrder(), 2);
    EXPECT_EQ(dialog->closeButton->getSprite()->getName(), "btn_close");
    EXPECT_EQ(dialog->closeButton->getType(), BUTTON_TYPE_PRESS);

    ASSERT_NE(dialog->okButton, nullptr);
    EXPECT_EQ(dialog->okButton->getButtonSize(), engine::Size(300, 112.5f));
    EXPECT_FLOAT_EQ(dialog->okButton->getBaseScale(), 1.25f);

    EXPECT_EQ(dialog->missingButton, nullptr);
    auto* title = dialog->ui->getChildByName<engine::Label>("lbl_title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Paused");
}

TEST_F(DialogPatternTest, CloseButtonClicksAndClosesWithTheOwnersCallback) {
    engine::RefPtr<TestDialog> dialog = openDialog();
    app().tap(*dialog->closeButton->getSprite());
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"button1.ogg"});
    EXPECT_TRUE(dialog->isClosing());
    // The close slide ends between 0.2 and 0.3 seconds after the tap, and the owner's callback has
    // to wait for it.
    app().advance(0.2f);
    EXPECT_EQ(closed_, 0);
    app().advance(0.1f);
    EXPECT_EQ(closed_, 1);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(under()->touches, 0);
}

// On a screen of another shape the buttons still sit under the player's finger.
TEST_F(DialogPatternTest, ButtonsWorkThroughTheFittedLayoutAndOwnersReplaceCallbacks) {
    start({1080, 2340});
    engine::RefPtr<TestDialog> dialog = openDialog();
    int replaced = 0;
    dialog->okButton->_callback = [&] { ++replaced; };
    app().tap(*dialog->okButton->getSprite());
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(dialog->oks, 0);

    // Just outside the fitted button (its height is squeezed with the layout) the tap
    // lands on the dialog, which swallows it.
    const Vec2 centre = engine::HeadlessApp::centreOf(*dialog->okButton->getSprite());
    // Half the button's height is 56.25 units in the layout but 56.25 / 1.21875 = 46.15 once
    // fitted. A tap 48.15 above the centre therefore misses only if the hit test follows the
    // fitted scale.
    app().tap(centre + Vec2(0, 112.5f / 2 / 1.21875f + 2));
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(under()->touches, 0);
    EXPECT_EQ(dialog->getParent(), scene());
}

class FailingDialog : public Popup {
public:
    static FailingDialog* create(int* destroyed) { return createDialog<FailingDialog>(destroyed); }
    bool init() override { return false; }

protected:
    friend class Popup;
    explicit FailingDialog(int* destroyed) : destroyed_(destroyed) {
        initWithMask(true, kMaskColor);
    }
    // Counts through the caller's pointer, since the dialog itself is gone when the test looks;
    // the integer must outlive the dialog.
    ~FailingDialog() override { ++*destroyed_; }

private:
    int* destroyed_;
};

TEST_F(DialogPatternTest, CreateGivesNothingWhenInitFails) {
    int destroyed = 0;
    EXPECT_EQ(FailingDialog::create(&destroyed), nullptr);
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
}  // namespace meta_test
