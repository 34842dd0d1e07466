/*
 * Each of these actions does its whole work in update() and ignores the time passed in. CallFunc
 * works without a target, while the others do nothing when target_ is null.
 */
#include "engine/core/InstantActions.h"

#include "engine/core/Node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> callback) {
    return makeAutoreleased<CallFunc>(std::move(callback));
}
Action* CallFunc::clone() const {
    return create(callback_);
}
void CallFunc::update(float) {
    // An empty std::function is skipped, because calling one throws std::bad_function_call.
    if (callback_) {
        // A copy: the callback may stop this action, which may free it.
        auto callback = callback_;
        callback();
    }
}

Show* Show::create() {
    return makeAutoreleased<Show>();
}
Action* Show::clone() const {
    return create();
}
// The reverse is a plain Hide; it does not bring back the visibility the node had before.
Action* Show::reverse() const {
    return Hide::create();
}
void Show::update(float) {
    if (target_) {
        target_->setVisible(true);
    }
}

Hide* Hide::create() {
    return makeAutoreleased<Hide>();
}
Action* Hide::clone() const {
    return create();
}
Action* Hide::reverse() const {
    return Show::create();
}
void Hide::update(float) {
    if (target_) {
        target_->setVisible(false);
    }
}

Place* Place::create(Vec2 position) {
    return makeAutoreleased<Place>(position);
}
Action* Place::clone() const {
    return create(position_);
}
void Place::update(float) {
    if (target_) {
        target_->setPosition(position_);
    }
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return makeAutoreleased<RemoveSelf>(cleanup);
}
Action* RemoveSelf::clone() const {
    return create(cleanup_);
}
void RemoveSelf::update(float) {
    if (target_) {
        // This call comes last, so neither the node nor this action is touched after the removal.
        target_->removeFromParentAndCleanup(cleanup_);
    }
}

}  // namespace engine
