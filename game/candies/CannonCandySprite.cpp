#include "game/candies/CannonCandySprite.h"

#include "engine/content/LoadingBar.h"
#include "game/candies/PieceImages.h"

CannonCandySprite* CannonCandySprite::create() {
    auto* piece = new CannonCandySprite();
    piece->init();
    piece->autorelease();
    return piece;
}

void CannonCandySprite::updateImage() {
    if (type == CandyAndTargetID::None) {
        return;
    }
    engine::Node* root = showLayoutLook("Effect/candy_init_cannon.csb");
    if (auto* barrel = root->findChildByName<engine::Sprite>("cannon")) {
        barrel->setSpriteFrame(cannonImage(idValue(type) - 70));
    }
    progressBar_ = root->findChildByName<engine::LoadingBar>("progressbar");
    setCharge(charge_);
    root->setRotation(rotationFor(facing));
}

float CannonCandySprite::rotationFor(Direction direction) {
    switch (direction) {
        case Direction::Up:
            return 0;
        case Direction::Down:
            return 180;
        case Direction::Left:
            return -90;
        default:
            return 90;
    }
}

void CannonCandySprite::setFacing(Direction direction) {
    facing = direction;
    if (lookLayout()) {
        lookLayout()->setRotation(rotationFor(direction));
    }
}

float CannonCandySprite::getCharge() const {
    return progressBar_ ? progressBar_->getPercent() : charge_;
}

void CannonCandySprite::setCharge(float percent) {
    charge_ = percent < 0 ? 0 : (percent > kFullCharge ? kFullCharge : percent);
    if (progressBar_) {
        progressBar_->setPercent(charge_);
    }
}
