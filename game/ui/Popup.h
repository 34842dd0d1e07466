#pragma once

#include <functional>
#include <new>
#include <string_view>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/EventListener.h"
#include "engine/core/Layer.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "game/ui/ScalingButton.h"

namespace engine {
class FiniteTimeAction;
}  // namespace engine

// The base of every modal dialog: a full-screen layer added on top of the current screen
// that dims what lies below, swallows every touch, closes on the back key and slides in and
// out.
//
// Life: show() adds the dialog to its parent and runs the open animation, then onShow().
// Once the dialog has fully entered the running scene it listens to keys and touches with
// its own place in the drawing order, so the top-most dialog hears first and stops what it
// handles. close() runs the close animation, then removes the dialog (its listeners go with
// it) and, when asked, runs onClose(). The scene owns the dialog from show() until that
// removal; nobody may use it afterwards.
//
// Concrete dialogs follow one pattern in their constructor: initWithMask, attachLayout (the
// dialog file, centred and fitted to the screen), wrapButton for each button (kept in a
// member so the owner can replace its callback), then the texts; their create() goes through
// createDialog.
class Popup : public engine::Layer {
public:
    using Callback = std::function<void()>;

    // The usual dim: black at alpha 120.
    static constexpr engine::Color4B kMaskColor{0, 0, 0, 120};
    static constexpr int kMaskZOrder = -10000;
    // The z-order dialogs are shown with unless they say otherwise.
    static constexpr int kDialogZOrder = 28;
    // How long a delayed show keeps the dialog waiting above the screen.
    static constexpr float kShowDelaySeconds = 1.0f;
    // The click of every button.
    static constexpr int kClickSound = 8;

    // A dialog whose mask is hidden (black at alpha 120).
    static Popup* create();
    static Popup* createWithMask(bool visible, engine::Color4B color);
    // Initialises the layer and adds the mask below all content. Always true.
    bool initWithMask(bool visible, engine::Color4B color);

    // Adds the dialog to `parent` with `zOrder` and runs `action` (null: the default show
    // action), preceded by a wait of kShowDelaySeconds when `delayed`; onShow() follows the
    // animation. Does nothing without a parent or when the dialog is already shown.
    virtual void show(engine::Node* parent, int zOrder, engine::FiniteTimeAction* action,
                      bool delayed);
    // Runs `action` (null: the default close action), then removes the dialog and, when
    // `callOnClose`, runs onClose(). A dialog already closing ignores further calls, so a
    // second tap or back key cannot run the owner's close callback twice.
    virtual void close(bool callOnClose, engine::FiniteTimeAction* action);
    // Run _onShowCallback / _onCloseCallback when they are set.
    virtual void onShow();
    virtual void onClose();
    // Places the dialog one window above its resting place (0, 0), where the default show
    // action starts.
    virtual void onBeforeShow();
    // An elastic drop of one window height in 0.8 s.
    virtual engine::FiniteTimeAction* getDefaultShowAction();
    // An accelerating rise of one window height in 0.25 s.
    virtual engine::FiniteTimeAction* getDefaultCloseAction();

    void onEnterTransitionDidFinish() override;
    // Back (also escape) and backspace close the dialog when _closeOnBack is on; the key
    // never reaches what lies below.
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    // Claims every touch except those inside the pass-through rectangle when it is on.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    bool isClosing() const { return closing_; }
    // Whether the dialog's controls take touches: from the end of its show animation until
    // close() starts. Before, it is still sliding in, and a tap the player aimed at the
    // screen below, or the second tap of a double tap on the button that opened it, would
    // press a button the player has not seen yet; after, it is leaving.
    bool takesTouches() const { return shown_ && !closing_; }

    engine::LayerColor* _mask = nullptr;  // our child, from initWithMask on
    bool _closeOnBack = true;
    Callback _onShowCallback;
    Callback _onCloseCallback;
    bool _touchThrough = false;
    engine::Rect _touchThroughRect{-1, -1, 0, 0};  // design area coordinates
    Callback _touchThroughCallback;

protected:
    Popup();
    ~Popup() override;

    // The body of a concrete dialog's create(): constructs it (the constructor builds the
    // dialog), runs the layer's init() and hands it over autoreleased; null when init() fails.
    // A dialog with a protected constructor names Popup as a friend.
    template <class T, class... Args>
    static T* createDialog(Args&&... args);

    struct Layout {
        engine::Node* root = nullptr;
        engine::Node* ui = nullptr;  // the panel named "ui" that holds the controls, or null
    };
    // Loads the layout file, centres and fits it to the screen and adds it to the dialog.
    Layout attachLayout(std::string_view path);
    // Turns the sprite named `name` under `ui` into a press button in its place. Null when
    // there is no such sprite.
    ScalingButton* wrapButton(engine::Node* ui, std::string_view name,
                              ScalingButton::Callback callback);
    // What a button that only dismisses the dialog does: the click sound, then close().
    ScalingButton::Callback dismissCallback(bool callOnClose);

private:
    void registerListeners();
    // Above every control of the dialog, it claims the touches they must not get while the
    // dialog does not take touches.
    void addControlShield();
    bool passesThrough(engine::Vec2 location) const;
    void finishClose(bool callOnClose);
    // Lets go of every press held on the buttons and widgets under `node`.
    static void cancelPresses(engine::Node* node);

    engine::RefPtr<engine::EventListenerKeyboard> keyListener_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> shieldListener_;
    bool shown_ = false;
    bool closing_ = false;
};

template <class T, class... Args>
T* Popup::createDialog(Args&&... args) {
    T* dialog = new (std::nothrow) T(std::forward<Args>(args)...);
    if (!dialog) {
        return nullptr;
    }
    if (!dialog->init()) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}
