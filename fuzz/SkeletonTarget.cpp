/*
 * Parses a skeleton and checks that a refusal gives a reason, and that each accepted animation has
 * a positive frame rate and no negative duration.
 */
#include "engine/content/SkeletonAnimation.h"
#include "fuzz/Text.h"

namespace fuzz {

void skeleton(Input input) {
    std::string error;
    std::shared_ptr<engine::SkeletonData> data =
        engine::parseSkeletonData(text(input), "fuzz/skeleton.json", "", &error);
    if (!data) {
        require(!error.empty(), "a refused skeleton says why");
        return;
    }
    for (const auto& [name, animation] : data->animations) {
        require(animation.fps > 0 && animation.duration() >= 0, "animations run forwards");
    }
}

}  // namespace fuzz
