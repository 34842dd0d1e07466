#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/gallery/ContactSheet.h"

namespace engine {
class Scene;
namespace sdl {
class SdlBackend;
}
}  // namespace engine

namespace vellomar::gallery {

struct GalleryOptions {
    std::string directory;  // where the PNGs go
    // Only the shipped levels with these numbers (empty: every level).
    std::vector<int> levels;
    // The window in pixels: half the design size in the design's shape unless told the
    // shape of another screen, which the game's layouts must then fit.
    int windowWidth = 360;
    int windowHeight = 640;
    // Exit 1 when a screen fails a geometry check.
    bool check = false;
};

// Draws every screen a player meets in the window, one after the other, and writes each as
// a PNG into the directory, then the contact sheet "contact-sheet.png" and the geometry
// report "checks.txt". Between pictures the game runs its frames without drawing them (the
// same fixed frames as on screen), so a gallery of a hundred screens takes seconds.
class Gallery {
public:
    Gallery(engine::sdl::SdlBackend& backend, GalleryOptions options);

    // An exit code: 0, 1 when the game could not start or a picture could not be written
    // (named on stderr), or, with `check`, when a screen failed a check.
    int run();

private:
    // ----- the screens (GalleryScreens.cpp)
    void startScreens();
    void mapScreens();
    void levelScreens(int number);
    void dialogScreens();

    // ----- the run
    // Shows the scene `make` builds in place of the one before (built after an empty frame,
    // so the old scene is gone first); answers it, or null when none could be built.
    engine::Scene* stage(const std::function<engine::Scene*()>& make);
    void clearStage();
    // Runs the game for `seconds` without drawing.
    void advance(float seconds);
    // Runs frames until `done` holds or `seconds` have passed; whether it held.
    bool advanceUntil(const std::function<bool()>& done, float seconds);
    // Draws the next frame into "<name>.png"; runs `check` on the screen as it is.
    void shoot(const std::string& name, const std::string& caption,
               const std::function<void(std::vector<std::string>&)>& check = nullptr);
    void drag(float fromX, float fromY, float toX, float toY);
    int finish();

    engine::sdl::SdlBackend& backend_;
    GalleryOptions options_;
    std::vector<SheetEntry> shots_;
    std::vector<std::string> problems_;
    bool failed_ = false;
};

}  // namespace vellomar::gallery
