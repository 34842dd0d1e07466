/*
 * Drives a modal dialog through its open and close animations and decides whether a touch or key
 * goes to the controls, the dialog itself or the screen below. Two flags carry the state: show()
 * clears both, the end of the open animation sets shown_, and close() sets closing_. Outside the
 * pass-through rectangle a touch meets the shield first, which claims it while the dialog takes
 * none, then the controls, then the dialog's own listener, which claims what is left. Removal
 * waits for the end of the close sequence, so code after a close() call can still use the dialog.
 */
#include "game/ui/Popup.h"

#include "engine/content/LayoutLoader.h"
#include "engine/content/Sprite.h"
#include "engine/content/Widget.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "game/base/SoundManager.h"
#include "game/ui/ScaledLayer.h"

namespace {

constexpr float kShowSeconds = 0.8f;
constexpr float kShowElasticPeriod = 0.5f;
constexpr float kCloseSeconds = 0.25f;
constexpr float kCloseEaseRate = 0.3f;
constexpr float kMaskScale = 4.0f;
// Above everything a dialog holds, the dialogs shown on it included.
constexpr int kShieldZOrder = 1 << 30;

engine::Size winSize() {
    return engine::Director::getInstance()->getWinSize();
}

}  // namespace

Popup::Popup() = default;

Popup::~Popup() = default;

Popup* Popup::create() {
    return createWithMask(false, kMaskColor);
}

Popup* Popup::createWithMask(bool visible, engine::Color4B color) {
    auto* popup = new (std::nothrow) Popup();
    if (!popup) {
        return nullptr;
    }
    popup->initWithMask(visible, color);
    popup->autorelease();
    return popup;
}

bool Popup::initWithMask(bool visible, engine::Color4B color) {
    Layer::init();
    const engine::Size win = winSize();
    // Scaled well beyond the window, the dim still covers the screen while the dialog slides.
    _mask = engine::LayerColor::create(color, win.width, win.height);
    _mask->setPosition(win.width / 2, win.height / 2);
    _mask->setScale(kMaskScale);
    _mask->setVisible(visible);
    addChild(_mask, kMaskZOrder);
    return true;
}

void Popup::show(engine::Node* parent, int zOrder, engine::FiniteTimeAction* action, bool delayed) {
    if (!parent || getParent()) {
        return;
    }
    closing_ = false;  // a dialog may be shown again after its close has removed it
    shown_ = false;
    // The start position is set before the dialog joins its parent, so it does not appear at its
    // resting place first. This runs whatever the action is, so an action passed by the caller has
    // to bring the dialog down itself.
    onBeforeShow();
    if (!action) {
        action = getDefaultShowAction();
    }
    if (!action) {
        action = engine::Show::create();
    }
    parent->addChild(this, zOrder);
    auto* opened = engine::CallFunc::create([this] {
        // Set first, so onShow() and its callback already find the dialog taking touches, unless
        // it is closing.
        shown_ = true;
        onShow();
    });
    if (delayed) {
        runAction(
            engine::Sequence::create(engine::DelayTime::create(kShowDelaySeconds), action, opened));
    } else {
        runAction(engine::Sequence::create(action, opened));
    }
}

void Popup::close(bool callOnClose, engine::FiniteTimeAction* action) {
    if (closing_) {
        return;
    }
    // Set before the steps below, so a close() reached again from them returns at once and the
    // controls stop taking touches before the animation starts.
    closing_ = true;
    // A finger that pressed a button while the dialog took touches may still be down: lifted
    // now, it must not run that button's action as well as the close (a restart on top of
    // giving up, say).
    cancelPresses(this);
    if (!action) {
        action = getDefaultCloseAction();
    }
    if (!action) {
        action = engine::Hide::create();
    }
    runAction(engine::Sequence::create(
        action, engine::CallFunc::create([this, callOnClose] { finishClose(callOnClose); })));
}

// Goes through the whole subtree, hidden nodes included, and on below a button or widget that has
// children of its own.
void Popup::cancelPresses(engine::Node* node) {
    if (auto* button = dynamic_cast<ScalingButton*>(node)) {
        button->cancelPress();
    } else if (auto* widget = dynamic_cast<engine::Widget*>(node)) {
        widget->cancelPress();
    }
    for (engine::Node* child : node->getChildren()) {
        cancelPresses(child);
    }
}

void Popup::finishClose(bool callOnClose) {
    engine::RefPtr<Popup> keep(this);  // the parent may hold the last reference
    // The dialog leaves its parent before onClose() runs, so the owner's callback finds it already
    // gone.
    removeFromParentAndCleanup(true);
    if (callOnClose) {
        onClose();
    }
}

void Popup::onShow() {
    if (_onShowCallback) {
        Callback callback = _onShowCallback;  // the owner may replace it meanwhile
        callback();
    }
}

void Popup::onClose() {
    if (_onCloseCallback) {
        Callback callback = _onCloseCallback;
        callback();
    }
}

void Popup::onBeforeShow() {
    // In a window 1280 high the dialog starts at y = 1280 and the default show action moves it by
    // -1280, to rest at 0. The default close action adds 1280 again.
    setPosition(0, winSize().height);
}

engine::FiniteTimeAction* Popup::getDefaultShowAction() {
    return engine::EaseElasticOut::create(
        engine::MoveBy::create(kShowSeconds, {0, -winSize().height}), kShowElasticPeriod);
}

engine::FiniteTimeAction* Popup::getDefaultCloseAction() {
    return engine::EaseIn::create(engine::MoveBy::create(kCloseSeconds, {0, winSize().height}),
                                  kCloseEaseRate);
}

void Popup::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    registerListeners();
}

void Popup::registerListeners() {
    // A dialog under a pushed scene enters again when that scene returns; its listeners stay
    // registered meanwhile and must not be doubled.
    if (keyListener_) {
        return;
    }
    engine::EventDispatcher& dispatcher = *engine::Director::getInstance()->getEventDispatcher();
    keyListener_ = engine::EventListenerKeyboard::create();
    keyListener_->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        onKeyReleased(key, event);
    };
    dispatcher.addEventListenerWithSceneGraphPriority(keyListener_, this);

    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    dispatcher.addEventListenerWithSceneGraphPriority(touchListener_, this);
    addControlShield();
}

void Popup::addControlShield() {
    auto* shield = engine::Node::create();
    addChild(shield, kShieldZOrder);
    shieldListener_ = engine::EventListenerTouchOneByOne::create();
    shieldListener_->setSwallowTouches(true);
    shieldListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        // True claims the touch. A dialog that takes touches gives false, so the controls under
        // the shield get their turn; one still sliding gives true except inside the pass-through
        // rectangle.
        return !takesTouches() && !passesThrough(touch->getLocation());
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        shieldListener_, shield);
}

bool Popup::passesThrough(engine::Vec2 location) const {
    return _touchThrough && _touchThroughRect.containsPoint(location);
}

void Popup::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    const bool back = key == engine::KeyCode::Back || key == engine::KeyCode::Backspace;
    if (_closeOnBack && back) {
        close(true, nullptr);
    }
    // Reached for whichever key was released, also one that closes nothing. The dialog still
    // exists here, as close() only starts the animation.
    event->stopPropagation();
}

bool Popup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!passesThrough(touch->getLocation())) {
        return true;
    }
    if (_touchThroughCallback) {
        // The copy keeps the running function alive if the callback assigns a new one to the
        // member.
        Callback callback = _touchThroughCallback;
        callback();
    }
    return false;
}

Popup::Layout Popup::attachLayout(std::string_view path) {
    Layout layout;
    layout.root = engine::loadLayout(path);
    // Stays null when the layout has no such child; wrapButton() accepts that and returns null.
    layout.ui = layout.root->getChildByName("ui");
    pro::ScaledLayer::addRootChild(this, layout.root);
    return layout;
}

ScalingButton* Popup::wrapButton(engine::Node* ui, std::string_view name,
                                 ScalingButton::Callback callback) {
    auto* sprite = ui ? ui->findChildByName<engine::Sprite>(name) : nullptr;
    if (!sprite) {
        return nullptr;
    }
    // The button goes where the sprite was, usually straight under "ui".
    engine::Node* parent = sprite->getParent();
    // Parent and z-order are read before buttonWithSprite(), which moves the sprite into the
    // button; afterwards getParent() would give the button itself.
    const int z = sprite->getLocalZOrder();
    ScalingButton* button =
        ScalingButton::buttonWithSprite(sprite, std::move(callback), BUTTON_TYPE_PRESS);
    parent->addChild(button, z);
    return button;
}

ScalingButton::Callback Popup::dismissCallback(bool callOnClose) {
    // Holds a bare `this` and no reference, so the callback must not run after the dialog is
    // destroyed.
    return [this, callOnClose] {
        SoundManager::playEffectSound(kClickSound);
        close(callOnClose, nullptr);
    };
}
