/*
 * Runs the gallery from window to exit code: run() opens the view, launches and seeds the game,
 * walks through the groups of screens and lets finish() write the contact sheet and the report.
 * The screen methods share a few steps: stage() swaps in a new scene, advance() and advanceUntil()
 * tick the director with the backend taken away, drag() sends touches, and shoot() draws one real
 * frame into a PNG. Pictures, geometry problems and failures gather in shots_, problems_ and
 * failed_, so one bad screen does not stop the others.
 */
#include "app/gallery/Gallery.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/vellomar/GameLaunch.h"
#include "app/vellomar/ViewerCommandLine.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Scene.h"
#include "game/board/LevelManager.h"

namespace vellomar::gallery {

namespace {

constexpr int kSheetColumns = 10;
constexpr int kThumbWidth = 144;
constexpr std::uint32_t kSeed = 1;

// The window's events go nowhere: the gallery drives the game itself.
class Quiet : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// runFrame() takes an application; this one instance serves every shot.
Quiet& quiet() {
    static Quiet app;
    return app;
}

}  // namespace

Gallery::Gallery(engine::sdl::SdlBackend& backend, GalleryOptions options)
    : backend_(backend), options_(std::move(options)) {}

int Gallery::run() {
    engine::Director* director = engine::Director::getInstance();
    director->setBackend(&backend_);
    if (!backend_.createView("Vellomar gallery", options_.windowWidth, options_.windowHeight,
                             1.0f)) {
        std::fprintf(stderr, "vellomar-gallery: the window cannot be opened\n");
        return 1;
    }
    app::ViewerLaunch launch("vellomar-gallery");
    if (const std::string error = launch.start("Vellomar gallery", ""); !error.empty()) {
        std::fprintf(stderr, "vellomar-gallery: %s\n", error.c_str());
        return 1;
    }
    // The splash seeds the game's generators when it has loaded, from the clock unless told
    // a seed: with one, every run draws the same boards, so two contact sheets compare.
    app::seedGameStart(kSeed);
    // An empty list becomes 1 up to the level count, so the loop below needs no special case.
    if (options_.levels.empty()) {
        for (int n = 1; n <= LevelManager::getInstance()->getLevelCount(); ++n) {
            options_.levels.push_back(n);
        }
    }
    startScreens();
    mapScreens();
    dialogScreens();
    for (int number : options_.levels) {
        levelScreens(number);
    }
    clearStage();
    return finish();
}

// With no scene running yet there is nothing to replace, so the director is started instead. The
// two frames let the switch happen before the next scene is built.
void Gallery::clearStage() {
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene()) {
        director->replaceScene(engine::Scene::create());
    } else {
        director->runWithScene(engine::Scene::create());
    }
    advance(2.0f / 60.0f);
}

engine::Scene* Gallery::stage(const std::function<engine::Scene*()>& make) {
    clearStage();
    engine::Scene* scene = make();
    if (!scene) {
        return nullptr;
    }
    engine::Director::getInstance()->replaceScene(scene);
    advance(1.0f / 60.0f);
    return scene;
}

void Gallery::advance(float seconds) {
    engine::Director* director = engine::Director::getInstance();
    const float dt = director->getAnimationInterval();
    // Undrawn: without a backend the frame's visit is skipped, the rest of it runs.
    director->setBackend(nullptr);
    // The half frame taken off absorbs rounding: at 1/60 s a frame, 2/60 s gives ticks at t = 0
    // and 1/60, where a sum slightly too small could otherwise add a third.
    for (float t = 0; t < seconds - dt / 2; t += dt) {
        director->tick(dt);
    }
    director->setBackend(&backend_);
}

bool Gallery::advanceUntil(const std::function<bool()>& done, float seconds) {
    engine::Director* director = engine::Director::getInstance();
    const float dt = director->getAnimationInterval();
    director->setBackend(nullptr);
    // Asked before the first tick, so a condition that already holds costs no frame, then after
    // every tick, so the game stops on the frame that met it.
    bool held = done();
    for (float t = 0; !held && t < seconds; t += dt) {
        director->tick(dt);
        held = done();
    }
    director->setBackend(&backend_);
    return held;
}

void Gallery::drag(float fromX, float fromY, float toX, float toY) {
    engine::Director* director = engine::Director::getInstance();
    engine::EventDispatcher* input = director->getEventDispatcher();
    // A frame runs after each of the first three events, so the game sees the finger go down, pass
    // the midpoint and arrive before it lifts. No frame follows the lift; the caller advances.
    input->dispatchTouch(engine::TouchPhase::Began, 0, {fromX, fromY});
    advance(1.0f / 60.0f);
    input->dispatchTouch(engine::TouchPhase::Moved, 0, {(fromX + toX) / 2, (fromY + toY) / 2});
    advance(1.0f / 60.0f);
    input->dispatchTouch(engine::TouchPhase::Moved, 0, {toX, toY});
    advance(1.0f / 60.0f);
    input->dispatchTouch(engine::TouchPhase::Ended, 0, {toX, toY});
}

void Gallery::shoot(const std::string& name, const std::string& caption,
                    const std::function<void(std::vector<std::string>&)>& check) {
    const std::string path = (std::filesystem::path(options_.directory) / (name + ".png")).string();
    // The request comes first, so that the single frame run next is the one saved. A failed
    // picture stays off the sheet and goes unchecked.
    backend_.requestScreenshot(path, 1);
    backend_.runFrame(quiet());
    if (!backend_.failure().empty() || !std::filesystem::exists(path)) {
        std::fprintf(stderr, "vellomar-gallery: %s: %s\n", name.c_str(),
                     backend_.failure().empty() ? "no picture" : backend_.failure().c_str());
        failed_ = true;
        return;
    }
    shots_.push_back({path, caption});
    if (check) {
        std::vector<std::string> found;
        check(found);
        for (const std::string& problem : found) {
            problems_.push_back(name + ": " + problem);
        }
    }
}

int Gallery::finish() {
    const std::filesystem::path dir(options_.directory);
    const std::string font = engine::FileSystem::instance().fullPathFor("Font/BPreplay.ttf");
    if (const std::string error = writeContactSheet(shots_, (dir / "contact-sheet.png").string(),
                                                    kSheetColumns, kThumbWidth, font);
        !error.empty()) {
        std::fprintf(stderr, "vellomar-gallery: %s\n", error.c_str());
        failed_ = true;
    }
    std::ofstream report(dir / "checks.txt");
    for (const std::string& problem : problems_) {
        report << problem << '\n';
        std::printf("%s\n", problem.c_str());
    }
    std::printf("%zu screens, %zu geometry problems\n", shots_.size(), problems_.size());
    // A failed picture, level or sheet gives 1 whatever the options say; geometry problems do so
    // only when options_.check is set.
    if (failed_) {
        return 1;
    }
    return options_.check && !problems_.empty() ? 1 : 0;
}

}  // namespace vellomar::gallery
