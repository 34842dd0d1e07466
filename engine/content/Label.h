#pragma once

#include <string>
#include <string_view>

#include "engine/content/TextRenderer.h"
#include "engine/core/Node.h"
#include "engine/core/Texture.h"

namespace engine {

// A TrueType text label: font file (logical path), size, text, text colour, optional
// outline (colour and width) and horizontal alignment of its lines.
//
// Its content size is the measured size of the text (TextRenderer), the same for every
// backend. The text is drawn from a texture rasterised on the first draw after a change,
// so a label that is never drawn (headless runs) costs only its measurement. A font that
// cannot be found gives an empty label. The anchor point starts at the centre; the node's
// colour and opacity tint the drawn text as for any node.
class Label : public Node {
public:
    static Label* createWithTTF(std::string_view text, std::string_view fontFile, float fontSize,
                                TextAlign align = TextAlign::Left);

    void setString(std::string_view text);
    const std::string& getString() const { return text_; }
    void setFontFile(std::string_view fontFile);
    const std::string& getFontFile() const { return fontFile_; }
    void setFontSize(float size);
    float getFontSize() const { return style_.fontSize; }
    void setAlignment(TextAlign align);
    TextAlign getAlignment() const { return style_.align; }
    void setTextColor(Color4B colour);
    Color4B getTextColor() const;
    // Width in design units around every glyph; width 0 or a transparent colour draws none.
    void enableOutline(Color4B colour, int width);
    void disableOutline();
    Color4B getOutlineColor() const;
    int getOutlineWidth() const { return style_.outlineWidth; }

    // The texture the text was last drawn into (null before the first draw), for tests.
    Texture* getTextTexture() const { return texture_.get(); }

    void draw(RenderQueue& queue, const Transform& world, const DrawState& state) override;

protected:
    Label();
    ~Label() override;

private:
    void restyle();

    std::string text_;
    std::string fontFile_;
    TextStyle style_;
    RefPtr<Texture> texture_;
    bool textureStale_ = true;
    bool textureRasterized_ = false;
};

}  // namespace engine
