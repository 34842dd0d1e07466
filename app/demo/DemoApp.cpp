#include "app/demo/DemoApp.h"

#include "app/demo/DemoScene.h"
#include "engine/core/Backend.h"
#include "engine/core/Director.h"

namespace vellomar::demo {

using engine::Director;

bool DemoApp::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    engine::Backend* backend = director->getBackend();
    if (backend != nullptr && !backend->hasView() &&
        !backend->createView("Vellomar", 400, 800, 1.0f)) {
        return false;
    }
    director->setDesignResolutionSize(720, 1280);
    director->setAnimationInterval(1.0f / 60);
    director->runWithScene(DemoLayer::createScene());
    return true;
}

void DemoApp::applicationDidEnterBackground() {
    ++backgrounds_;
    Director::getInstance()->pause();
}

void DemoApp::applicationWillEnterForeground() {
    ++foregrounds_;
    Director::getInstance()->resume();
}

}  // namespace vellomar::demo
