/*
 * Turns a text and its style into a texture and draws it as one quad. Changes that can alter the
 * extent are measured at once through restyle, so the content size is right before anything is
 * drawn. The pixels wait for the next draw that needs them: textureStale_ is raised by a change
 * and lowered by draw once it has made the texture.
 */
#include "engine/content/Label.h"

#include <unordered_map>

#include "engine/core/FileSystem.h"
#include "engine/core/RenderQueue.h"

namespace engine {

namespace {

// Layouts create labels by the dozen and asking the file system each time costs more than
// the label; found fonts are remembered (a missing one is looked for again next time).
std::string resolveFont(std::string_view logicalPath) {
    // Shared by all labels and never emptied, so a logical path keeps the file it first resolved
    // to until the process ends.
    static std::unordered_map<std::string, std::string> found;
    std::string key(logicalPath);
    if (auto it = found.find(key); it != found.end()) {
        return it->second;
    }
    std::string full = FileSystem::instance().fullPathFor(logicalPath);
    if (!full.empty()) {
        found.emplace(std::move(key), full);
    }
    return full;
}

}  // namespace

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}

Label::~Label() = default;

Label* Label::createWithTTF(std::string_view text, std::string_view fontFile, float fontSize,
                            TextAlign align) {
    auto* label = new Label();
    label->init();
    // The fields are set directly rather than through the setters, so a new label is measured once
    // instead of once per property.
    label->text_ = std::string(text);
    label->fontFile_ = std::string(fontFile);
    label->style_.fontPath = resolveFont(fontFile);
    label->style_.fontSize = fontSize;
    label->style_.align = align;
    label->restyle();
    label->autorelease();
    return label;
}

void Label::restyle() {
    TextMetrics m = TextRenderer::instance().measure(style_, text_);
    setContentSize({m.width, m.height});
    textureStale_ = true;
}

void Label::setString(std::string_view text) {
    // Setting the same text again costs no measuring and keeps the texture.
    if (text == text_) {
        return;
    }
    text_ = std::string(text);
    restyle();
}

void Label::setFontFile(std::string_view fontFile) {
    fontFile_ = std::string(fontFile);
    style_.fontPath = resolveFont(fontFile);
    restyle();
}

void Label::setFontSize(float size) {
    style_.fontSize = size;
    restyle();
}

void Label::setAlignment(TextAlign align) {
    style_.align = align;
    // Unlike the font setters, this does not measure again: the content size is kept and only the
    // pixels are redone.
    textureStale_ = true;
}

void Label::setTextColor(Color4B c) {
    // The text colour is part of the rasterised style, so changing it needs a new texture. The
    // node's own colour and opacity go with the quad at draw time and do not.
    style_.fill[0] = c.r;
    style_.fill[1] = c.g;
    style_.fill[2] = c.b;
    style_.fill[3] = c.a;
    textureStale_ = true;
}

Color4B Label::getTextColor() const {
    return {style_.fill[0], style_.fill[1], style_.fill[2], style_.fill[3]};
}

void Label::enableOutline(Color4B c, int width) {
    style_.outline[0] = c.r;
    style_.outline[1] = c.g;
    style_.outline[2] = c.b;
    style_.outline[3] = c.a;
    // A negative width counts as no outline. The width goes into the measured style, hence the
    // restyle below.
    style_.outlineWidth = width > 0 ? width : 0;
    restyle();
}

void Label::disableOutline() {
    // Also resets the stored outline colour, so getOutlineColor returns all zeros afterwards.
    enableOutline({0, 0, 0, 0}, 0);
}

Color4B Label::getOutlineColor() const {
    return {style_.outline[0], style_.outline[1], style_.outline[2], style_.outline[3]};
}

void Label::draw(RenderQueue& queue, const Transform& world, const DrawState& state) {
    Size size = getContentSize();
    // Leaving here does not lower textureStale_, so changes made while the label is hidden by its
    // opacity are rasterised when it shows again.
    if (state.opacity == 0 || size.width < 1 || size.height < 1 || text_.empty()) {
        return;
    }
    bool rasterize = TextRenderer::isRasterizationEnabled();
    // A texture made while rasterising was off is redone once it is back on (the backend
    // may drop the pixels of one it has uploaded, so ask our own flag, not the texture).
    if (textureStale_ || !texture_ || (rasterize && !textureRasterized_)) {
        textureRasterized_ = rasterize;
        if (!rasterize) {
            // With rasterising off, the texture gets a name and a size but no pixels, so the label
            // still queues its quad. The size is cut to whole pixels: 80.6 becomes 80.
            texture_ = Texture::create("text:" + text_, int(size.width), int(size.height));
        } else {
            RgbaImage image = TextRenderer::instance().rasterize(style_, text_);
            if (image.width <= 0) {
                return;
            }
            texture_ = Texture::create("text:" + text_, image.width, image.height,
                                       std::move(image.pixels));
        }
        textureStale_ = false;
    }
    // The whole texture is spread over the measured content size, whatever the bitmap's own width
    // and height are.
    queue.addTexturedQuad(texture_.get(), world, {0, 0, size.width, size.height}, {0, 0, 1, 1},
                          state.color4());
}

}  // namespace engine
