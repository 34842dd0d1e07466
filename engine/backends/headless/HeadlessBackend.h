#pragma once

#include <cstdint>

#include "engine/core/Backend.h"

namespace engine {

// Runs the engine with no window, GPU or sound card. Its view is a virtual screen of the size
// given at construction that exists from the start, so a game asking for a window at launch
// keeps the frame size a test or tool chose. Drawing keeps the last frame's commands (so tests
// can look at what would be drawn) and counts frames; the program loop ticks at the animation
// interval without waiting, until the Director has no scene left or a frame limit.
class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(Size frame = {720, 1280});

    bool createView(const std::string& title, int width, int height, float zoom) override;
    bool hasView() const override { return hasView_; }
    Size frameSize() const override { return frame_; }
    void render(const RenderQueue& queue) override;

    // Launches the application and ticks until no scene is left or `maxFrames` have run
    // (0: no limit). Answers 0, or 1 when the launch handler failed.
    int run(Application& app) override;
    void setMaxFrames(std::uint64_t frames) { maxFrames_ = frames; }

    const RenderQueue& lastFrame() const { return last_; }
    std::uint64_t renderedFrames() const { return rendered_; }
    // Keep a copy of each frame's commands (on by default; off makes long tool runs cheaper).
    void setKeepFrames(bool keep) { keep_ = keep; }

private:
    Size frame_;
    bool hasView_ = true;
    bool keep_ = true;
    RenderQueue last_;
    std::uint64_t rendered_ = 0;
    std::uint64_t maxFrames_ = 0;
};

}  // namespace engine
