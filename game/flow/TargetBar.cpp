#include "game/flow/TargetBar.h"

TargetBar* TargetBar::_instance = nullptr;

TargetBar* TargetBar::create() {
    auto* bar = new TargetBar();
    bar->init();
    bar->autorelease();
    return bar;
}

TargetBar::TargetBar() {
    _instance = this;
}

TargetBar::~TargetBar() {
    // A bar that outlives the scene that made it must not leave a dangling instance.
    if (_instance == this) {
        _instance = nullptr;
    }
}

void TargetBar::updateScore() {
    shownScore_ = score;
}
