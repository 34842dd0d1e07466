#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

// An image the backends can draw from. Core only describes it: who decodes files and caches
// textures is the content layer's business, and uploading to a GPU is the backend's.
//
// `pixels` holds width × height × 4 bytes of straight (not premultiplied) RGBA, rows from the
// top, when the image was decoded in memory; it may stay empty (the headless backend never
// needs pixels). `backendSlot` is opaque to everyone but the backend that set it (a GPU
// texture id, an index), 0 while not uploaded.
class Texture : public Ref {
public:
    static Texture* create(std::string name, int pixelWidth, int pixelHeight,
                           std::vector<std::uint8_t> rgba = {});

    const std::string& getName() const { return name_; }
    int getPixelWidth() const { return width_; }
    int getPixelHeight() const { return height_; }
    const std::vector<std::uint8_t>& getPixels() const { return pixels_; }
    bool hasPixels() const { return !pixels_.empty(); }
    void setPixels(std::vector<std::uint8_t> rgba) { pixels_ = std::move(rgba); }
    // Frees the CPU copy once a backend has uploaded it.
    void dropPixels() { pixels_ = {}; }

    std::uintptr_t getBackendSlot() const { return slot_; }
    void setBackendSlot(std::uintptr_t slot) { slot_ = slot; }

protected:
    Texture(std::string name, int w, int h, std::vector<std::uint8_t> rgba);
    ~Texture() override;

private:
    std::string name_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::uintptr_t slot_ = 0;
};

// Told when a texture goes away, so a backend can free what it uploaded. One hook for the
// whole process; the backend in charge installs it.
using TextureReleaseHook = void (*)(Texture&);
void setTextureReleaseHook(TextureReleaseHook hook);

}  // namespace engine
