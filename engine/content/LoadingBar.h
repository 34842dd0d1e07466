#pragma once

#include <string_view>

#include "engine/content/SpriteFrame.h"
#include "engine/content/Widget.h"

namespace engine {

// A bar that shows the part of its image given by a percentage, filling from the left
// edge (or from the right). The percentage is kept within 0..100.
class LoadingBar : public Widget {
public:
    enum class Direction { Left, Right };

    static LoadingBar* create(std::string_view frame = {}, float percent = 0);

    void loadTexture(std::string_view frame);
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setCustomSize(Size size);

    void draw(RenderQueue& queue, const Transform& world, const DrawState& state) override;

protected:
    LoadingBar();
    ~LoadingBar() override;

private:
    RefPtr<SpriteFrame> frame_;
    float percent_ = 0;
    Direction direction_ = Direction::Left;
    bool customSize_ = false;
};

}  // namespace engine
