#pragma once

#include <GLES2/gl2.h>

#include <set>
#include <string>

#include "engine/backends/common/TextureSlots.h"

namespace engine::web {

// The WebGL textures of the engine's textures. A texture with pixels in memory (text,
// textures made in code) is uploaded from them; one without is decoded with stb_image from
// the file its name gives (the content layer names file textures by their full path in the
// page's file system; a logical asset path works too). Upload happens on first use; the GL
// texture is found again through the texture's backend slot (TextureSlots) and deleted
// when the engine texture goes away. A file that cannot be loaded is reported once and
// draws nothing.
class WebTextures {
public:
    WebTextures();
    ~WebTextures();
    WebTextures(const WebTextures&) = delete;
    WebTextures& operator=(const WebTextures&) = delete;

    // 0 when the texture cannot be drawn.
    GLuint textureFor(const Texture& texture);
    // One white pixel, for solid quads, so that every quad goes through one shader.
    GLuint white() const { return white_; }

private:
    GLuint upload(const Texture& texture);

    TextureSlots<GLuint> slots_;
    std::set<std::string> reported_;
    GLuint white_ = 0;
};

}  // namespace engine::web
