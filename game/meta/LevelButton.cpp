/*
 * Turns one slot node of the map layout into a level button and switches it between hidden, locked
 * and open. The constructor looks up the controls once; setLevel reuses them whenever the slot
 * gets another number, taking the kind from LevelManager and the top level and stars from
 * GameData. An open level leaves its number in the tag, where the listener can read it from the
 * button it is passed.
 */
#include "game/meta/LevelButton.h"

#include <new>
#include <string>

#include "engine/content/Label.h"
#include "engine/content/Sprite.h"
#include "game/board/LevelManager.h"
#include "game/progress/GameData.h"
#include "game/ui/ScalingButton.h"

// Both tables list the kinds in the same order, so one index picks the open and the locked picture
// of the same kind.
const std::array<const char*, LevelButton::kKindCount> LevelButton::LevelBtnActiveNames = {
    "image/plist/dialog/btn_level_foot_normal.png",  "image/plist/dialog/btn_level_gold_normal.png",
    "image/plist/dialog/btn_level_horse_normal.png", "image/plist/dialog/btn_level_key_normal.png",
    "image/plist/dialog/btn_level_drop_normal.png",
};

const std::array<const char*, LevelButton::kKindCount> LevelButton::LevelBtnDisableNames = {
    "image/plist/dialog/btn_level_foot_disabled.png",
    "image/plist/dialog/btn_level_gold_disabled.png",
    "image/plist/dialog/btn_level_horse_disabled.png",
    "image/plist/dialog/btn_level_key_disabled.png",
    "image/plist/dialog/btn_level_drop_disabled.png",
};

namespace {

// A kind outside the tables (a damaged level-type file) shows as the plain kind 0.
std::size_t kindIndex(int kind) {
    // Kind 4 gives index 4, while 5 and -1 both give 0.
    return kind >= 0 && kind < LevelButton::kKindCount ? static_cast<std::size_t>(kind) : 0;
}

}  // namespace

LevelButton::LevelButton(engine::Node* slot) : slot_(slot) {
    auto* sprite = slot->getChildByName<engine::Sprite>("btn");
    if (sprite) {
        image_ = sprite->getChildByName<engine::Sprite>("img_btn");
        button_ = ScalingButton::buttonWithSprite(
            sprite,
            [this] {
                // The listener is read at the moment of the tap, so it can be set or replaced
                // after construction.
                if (listener_) {
                    listener_(this);
                }
            },
            BUTTON_TYPE_SQUASH);
        slot->addChild(button_, kButtonZOrder);
    }
    label_ = slot->getChildByName<engine::Label>("lbl_level");
    if (label_) {
        // The label and stars get z-order 5 so that the button, added to the same slot at 1, does
        // not cover them.
        label_->setLocalZOrder(kLabelZOrder);
    }
    for (int i = 0; i < 3; ++i) {
        engine::Node* star = slot->getChildByName("star" + std::to_string(i + 1));
        if (star) {
            star->setLocalZOrder(kLabelZOrder);
        }
        // Names count from 1 and the array from 0: "star1" lands at index 0. An absent star is
        // stored as null and skipped later.
        stars_[static_cast<std::size_t>(i)] = star;
    }
}

LevelButton::~LevelButton() = default;

LevelButton* LevelButton::create(engine::Node* slot) {
    if (!slot) {
        return nullptr;
    }
    auto* button = new (std::nothrow) LevelButton(slot);
    if (!button) {
        return nullptr;
    }
    // The caller gets no reference of its own and must retain the button to keep it beyond the
    // current frame.
    button->autorelease();
    return button;
}

void LevelButton::setListener(Listener listener) {
    listener_ = std::move(listener);
}

engine::Node* LevelButton::getStar(int i) const {
    return i >= 0 && i < 3 ? stars_[static_cast<std::size_t>(i)] : nullptr;
}

float LevelButton::imageHeight() const {
    return image_ ? image_->getContentSize().height : 0;
}

void LevelButton::setButtonTouch(bool on) {
    if (button_) {
        button_->setTouchEnabled(on);
    }
}

void LevelButton::setLevel(int n) {
    // Valid numbers run from 1 to the level count: with 100 levels, both 0 and 101 hide the slot.
    if (n < 1 || n > LevelManager::getInstance()->getLevelCount()) {
        slot_->setVisible(false);
        setButtonTouch(false);
        return;
    }
    slot_->setVisible(true);
    if (label_) {
        label_->setString(std::to_string(n));
    }
    // The type list counts from 0, so level 1 is looked up at index 0.
    const int kind = LevelManager::getInstance()->getLevelType(n - 1);
    // The top level itself is open; locking starts one above it.
    if (n > GameData::getInstance()->topLevel) {
        showLocked(kind);
    } else {
        showOpen(kind, n);
    }
}

// The tag may still hold the number of an open level shown here before; with touch switched off,
// no tap reports it.
void LevelButton::showLocked(int kind) {
    if (image_) {
        image_->setSpriteFrame(LevelBtnDisableNames[kindIndex(kind)]);
    }
    setButtonTouch(false);
    for (engine::Node* star : stars_) {
        if (star) {
            star->setVisible(false);
        }
    }
}

void LevelButton::showOpen(int kind, int n) {
    if (image_) {
        image_->setSpriteFrame(LevelBtnActiveNames[kindIndex(kind)]);
    }
    if (button_) {
        button_->setVisible(true);
    }
    setButtonTouch(true);
    setTag(n);
    if (label_) {
        label_->setVisible(true);
    }
    const int stars = GameData::getInstance()->getLevelStar(n);
    for (int i = 0; i < 3; ++i) {
        if (engine::Node* star = stars_[static_cast<std::size_t>(i)]) {
            // With 2 stars, indexes 0 and 1 are shown and index 2 is hidden.
            star->setVisible(stars > i);
        }
    }
}
