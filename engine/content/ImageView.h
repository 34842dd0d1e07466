#pragma once

#include <string>
#include <string_view>

#include "engine/content/SpriteFrame.h"
#include "engine/content/Widget.h"

namespace engine {

// A widget that shows one image (a sheet frame or an image file). Loading another image
// takes that image's size unless a custom size was set. It takes no touches unless asked.
class ImageView : public Widget, public FrameDisplay {
public:
    static ImageView* create(std::string_view frame = {});

    // An empty name keeps the image; a name that names nothing clears it.
    void loadTexture(std::string_view frame);
    SpriteFrame* getFrame() const { return frame_.get(); }
    const std::string& getFrameName() const { return frameName_; }
    void setCustomSize(Size size);

    void displayFrame(std::string_view frameName) override { loadTexture(frameName); }
    void draw(RenderQueue& queue, const Transform& world, const DrawState& state) override;

protected:
    ImageView();
    ~ImageView() override;

private:
    RefPtr<SpriteFrame> frame_;
    std::string frameName_;
    bool customSize_ = false;
};

}  // namespace engine
