#pragma once

#include <string>
#include <string_view>

#include "engine/content/SpriteFrame.h"
#include "engine/content/Widget.h"

namespace engine {

// A push button drawn from sprite frames: the normal image, the pressed one while a touch
// is down on it, the disabled one while it is disabled (each falls back to the normal
// image when not given). Clicks and touch events come from Widget. Its content size is
// the normal image's unless a size was set; the anchor starts at the centre.
class Button : public Widget, public FrameDisplay {
public:
    static Button* create(std::string_view normal = {}, std::string_view pressed = {},
                          std::string_view disabled = {});

    void loadTextures(std::string_view normal, std::string_view pressed = {},
                      std::string_view disabled = {});
    void loadTextureNormal(std::string_view frame);
    void loadTexturePressed(std::string_view frame);
    void loadTextureDisabled(std::string_view frame);
    // Keeps this size instead of following the normal image.
    void setCustomSize(Size size);

    // The frame drawn now (null when there is none).
    SpriteFrame* currentFrame() const;

    void displayFrame(std::string_view frameName) override { loadTextureNormal(frameName); }
    void draw(RenderQueue& queue, const Transform& world, const DrawState& state) override;

protected:
    Button();
    ~Button() override;

private:
    RefPtr<SpriteFrame> normal_, pressed_, disabled_;
    bool customSize_ = false;
};

}  // namespace engine
