/*
 * Brings the demo up on whatever backend the director holds: the view comes first, then the design
 * area and frame rate, then the scene and its music, so a failed view ends the launch before any
 * scene is built.
 */
#include "app/demo/DemoApp.h"

#include "app/demo/DemoScene.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Backend.h"
#include "engine/core/Director.h"

namespace vellomar::demo {

using engine::Director;

bool DemoApp::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    engine::Backend* backend = director->getBackend();
    // A missing backend is let through and an existing view is kept; the launch fails here just
    // when createView does.
    if (backend != nullptr && !backend->hasView() &&
        !backend->createView("Vellomar", 400, 800, 1.0f)) {
        return false;
    }
    director->setDesignResolutionSize(720, 1280);
    director->setAnimationInterval(1.0f / 60);
    director->runWithScene(DemoLayer::createScene());
    engine::AudioEngine::getInstance()->setBackgroundMusicVolume(0.7f);
    engine::AudioEngine::getInstance()->playBackgroundMusic("mainmenu.ogg", true);
    return true;
}

void DemoApp::applicationDidEnterBackground() {
    Director::getInstance()->pause();
    engine::AudioEngine::getInstance()->pauseAll();
}

void DemoApp::applicationWillEnterForeground() {
    Director::getInstance()->resume();
    engine::AudioEngine::getInstance()->resumeAll();
}

}  // namespace vellomar::demo
