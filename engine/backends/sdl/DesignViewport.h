#pragma once

namespace engine::sdl {

// Maps the design area (720 x 1280 units, y up, origin bottom left) onto the window's pixels
// (y down, origin top left). The design area is stretched to the whole window, x and y
// independently: no borders, and the aspect ratio follows the window when it is resized.
class DesignViewport {
public:
    struct Point {
        float x = 0;
        float y = 0;
    };

    DesignViewport(float designWidth, float designHeight, int pixelWidth, int pixelHeight);

    void resize(int pixelWidth, int pixelHeight);

    Point toPixels(Point design) const;
    Point toDesign(Point pixel) const;

    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    float designWidth() const { return designWidth_; }
    float designHeight() const { return designHeight_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }

private:
    float designWidth_;
    float designHeight_;
    int pixelWidth_ = 1;
    int pixelHeight_ = 1;
    float scaleX_ = 1;
    float scaleY_ = 1;
};

}  // namespace engine::sdl
