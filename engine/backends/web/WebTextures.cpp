/*
 * Uploads engine textures to WebGL and hands out their GL names. textureFor goes through the
 * slots, which get upload as the way to make an entry and deleteTexture as the way to drop one.
 * upload takes pixels from memory or decodes a file, and both paths end in makeTexture; failure
 * gives 0. All of it needs a current GL context, the constructor included.
 */
#include "engine/backends/web/WebTextures.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb_image.h>

#include <cstdio>
#include <optional>

#include "engine/core/FileSystem.h"
#include "engine/core/Texture.h"

namespace engine::web {

namespace {

// Expects tightly packed RGBA rows, four bytes per pixel, and leaves the new texture bound.
GLuint makeTexture(int width, int height, const std::uint8_t* rgba) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // WebGL 1 draws textures of any size only without mipmaps and without repeating.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return id;
}

// The file of a texture without pixels: its name as a path, else as a logical asset path.
std::optional<std::vector<std::uint8_t>> imageFile(const std::string& name) {
    if (auto bytes = FileSystem::readBytesAbsolute(name)) {
        return bytes;
    }
    const std::string path = FileSystem::instance().fullPathFor(name);
    if (path.empty()) {
        return std::nullopt;
    }
    return FileSystem::readBytesAbsolute(path);
}

void deleteTexture(GLuint& id) {
    // A failed upload is stored as 0, which names no texture.
    if (id != 0) {
        glDeleteTextures(1, &id);
    }
}

}  // namespace

WebTextures::WebTextures() : slots_(&deleteTexture) {
    const std::uint8_t pixel[4] = {255, 255, 255, 255};
    white_ = makeTexture(1, 1, pixel);
}

WebTextures::~WebTextures() {
    glDeleteTextures(1, &white_);
}

GLuint WebTextures::textureFor(const Texture& texture) {
    return slots_.entryFor(texture, [&] { return upload(texture); });
}

GLuint WebTextures::upload(const Texture& texture) {
    const int width = texture.getPixelWidth();
    const int height = texture.getPixelHeight();
    if (texture.hasPixels()) {
        // A 10 x 20 texture needs at least 800 bytes; with fewer, glTexImage2D would read past the
        // end of the buffer.
        if (width > 0 && height > 0 &&
            texture.getPixels().size() >= static_cast<std::size_t>(width) * height * 4) {
            return makeTexture(width, height, texture.getPixels().data());
        }
        // insert reports true only for a name not yet in the set, which limits the message to one
        // per name.
        if (reported_.insert(texture.getName()).second) {
            std::fprintf(stderr, "vellomar: cannot load the texture \"%s\": bad pixel buffer\n",
                         texture.getName().c_str());
        }
        return 0;
    }
    const auto file = imageFile(texture.getName());
    int w = 0;
    int h = 0;
    int channels = 0;
    // The final 4 makes stb_image deliver RGBA whatever the file holds. The size comes from the
    // decoded file, not from the texture's own width and height.
    stbi_uc* pixels = file ? stbi_load_from_memory(file->data(), static_cast<int>(file->size()), &w,
                                                   &h, &channels, 4)
                           : nullptr;
    if (pixels == nullptr) {
        if (reported_.insert(texture.getName()).second) {
            std::fprintf(stderr, "vellomar: cannot load the texture \"%s\": %s\n",
                         texture.getName().c_str(), file ? stbi_failure_reason() : "no such file");
        }
        return 0;
    }
    const GLuint id = makeTexture(w, h, pixels);
    // glTexImage2D has already copied the pixels, so the decoded buffer can go.
    stbi_image_free(pixels);
    return id;
}

}  // namespace engine::web
