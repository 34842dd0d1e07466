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

// The slot holds the store's generation above the entry's index; pointers are 32 bits in
// the browser, so both share them (a million textures, 4095 stores before the count wraps).
constexpr int kIndexBits = 20;
constexpr std::uint32_t kGenerations = (1u << (32 - kIndexBits)) - 1;
constexpr std::uintptr_t kIndexMask = (std::uintptr_t{1} << kIndexBits) - 1;

std::uint32_t nextGeneration() {
    static std::uint32_t generation = 0;
    generation = generation % kGenerations + 1;
    return generation;
}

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

}  // namespace

WebTextures* WebTextures::active_ = nullptr;

WebTextures::WebTextures() : generation_(nextGeneration()) {
    active_ = this;
    setTextureReleaseHook(&WebTextures::onTextureReleased);
    const std::uint8_t pixel[4] = {255, 255, 255, 255};
    white_ = makeTexture(1, 1, pixel);
}

WebTextures::~WebTextures() {
    for (GLuint id : entries_) {
        if (id != 0) {
            glDeleteTextures(1, &id);
        }
    }
    glDeleteTextures(1, &white_);
    if (active_ == this) {
        active_ = nullptr;
        setTextureReleaseHook(nullptr);
    }
}

void WebTextures::onTextureReleased(Texture& texture) {
    WebTextures* store = active_;
    const std::uintptr_t slot = texture.getBackendSlot();
    if (store == nullptr || slot >> kIndexBits != store->generation_) {
        return;
    }
    const std::size_t index = slot & kIndexMask;
    if (index < store->entries_.size()) {
        if (store->entries_[index] != 0) {
            glDeleteTextures(1, &store->entries_[index]);
        }
        store->entries_[index] = 0;
        store->freeEntries_.push_back(index);
    }
    texture.setBackendSlot(0);
}

GLuint WebTextures::textureFor(const Texture& texture) {
    const std::uintptr_t slot = texture.getBackendSlot();
    if (slot != 0 && slot >> kIndexBits == generation_) {
        return entries_[slot & kIndexMask];
    }
    const GLuint id = upload(texture);
    std::size_t index = entries_.size();
    if (!freeEntries_.empty()) {
        index = freeEntries_.back();
        freeEntries_.pop_back();
        entries_[index] = id;
    } else {
        entries_.push_back(id);
    }
    // The slot is written from draw commands, which hold textures as const: it is the one
    // field of a texture that belongs to the backend.
    const_cast<Texture&>(texture).setBackendSlot(
        static_cast<std::uintptr_t>(generation_) << kIndexBits | index);
    return id;
}

GLuint WebTextures::upload(const Texture& texture) {
    const int width = texture.getPixelWidth();
    const int height = texture.getPixelHeight();
    if (texture.hasPixels()) {
        if (width > 0 && height > 0 &&
            texture.getPixels().size() >= static_cast<std::size_t>(width) * height * 4) {
            return makeTexture(width, height, texture.getPixels().data());
        }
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
    stbi_image_free(pixels);
    return id;
}

}  // namespace engine::web
