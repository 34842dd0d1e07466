/*
 * Stands in for a windowed backend by ticking the Director in a plain loop. run installs this
 * object as the Director's backend and takes it out again on both ways out. In between, render
 * counts frames and may copy their queues.
 */
#include "engine/backends/headless/HeadlessBackend.h"

#include "engine/core/Application.h"
#include "engine/core/Director.h"

namespace engine {

HeadlessBackend::HeadlessBackend(Size frame) : frame_(frame) {}

bool HeadlessBackend::createView(const std::string&, int width, int height, float zoom) {
    if (!hasView_) {
        frame_ = {width * zoom, height * zoom};
        hasView_ = true;
    }
    Director::getInstance()->setFrameSize(frame_.width, frame_.height);
    return true;
}

void HeadlessBackend::render(const RenderQueue& queue) {
    ++rendered_;
    if (keep_) {
        last_ = queue;
    }
}

int HeadlessBackend::run(Application& app) {
    Director* director = Director::getInstance();
    director->setBackend(this);
    director->setFrameSize(frame_.width, frame_.height);
    if (!app.applicationDidFinishLaunching()) {
        director->setBackend(nullptr);
        return 1;
    }
    for (std::uint64_t frame = 0; maxFrames_ == 0 || frame < maxFrames_; ++frame) {
        director->tick(director->getAnimationInterval());
        // Checked after the tick, so a successful launch gets at least one tick even without a
        // scene.
        if (!director->getRunningScene()) {
            break;
        }
    }
    director->setBackend(nullptr);
    return 0;
}

}  // namespace engine
