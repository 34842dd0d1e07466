/*
 * Builds the click pulse as a sequence of two scalings with the callback as its last step, and can
 * start it on a node.
 */
#include "game/ui/Util.h"

#include <vector>

#include "engine/core/Actions.h"
#include "engine/core/Node.h"

namespace {
constexpr float kPulseStepSeconds = 0.05f;
constexpr float kPulseGrowth = 1.05f;
}  // namespace

engine::Sequence* Util::getButtonClickAction(engine::Node* node, Callback callback) {
    // The axes are read separately so a stretched or mirrored node keeps its proportions: (-1, 2)
    // swells to (-1.05, 2.1) and returns.
    const float sx = node ? node->getScaleX() : 1.0f;
    const float sy = node ? node->getScaleY() : 1.0f;
    std::vector<engine::FiniteTimeAction*> steps{
        engine::EaseSineOut::create(
            engine::ScaleTo::create(kPulseStepSeconds, sx * kPulseGrowth, sy * kPulseGrowth)),
        engine::EaseBackOut::create(engine::ScaleTo::create(kPulseStepSeconds, sx, sy)),
    };
    if (callback) {
        steps.push_back(engine::CallFunc::create(std::move(callback)));
    }
    return engine::Sequence::create(steps);
}

void Util::doButtonClick(engine::Node* node, Callback callback) {
    if (!node) {
        return;
    }
    node->runAction(getButtonClickAction(node, std::move(callback)));
}
