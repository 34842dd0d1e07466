/*
 * Parses a property list into a particle configuration, then runs the resulting system in a
 * headless scene for a fixed number of frames, drawing it and checking its particle count after
 * each step.
 */
#include "engine/backends/headless/HeadlessApp.h"
#include "engine/content/ParticleConfig.h"
#include "engine/content/ParticleSystem.h"
#include "engine/content/Plist.h"
#include "engine/core/RenderQueue.h"
#include "engine/core/Scene.h"
#include "fuzz/Text.h"

namespace fuzz {

namespace {

constexpr int kFrames = 20;

}  // namespace

void particle(Input input) {
    // Built on the first call and kept for later ones, so a run must not leave its own scene in
    // it.
    static engine::HeadlessApp app;
    std::string error;
    std::optional<engine::PlistValue> plist = engine::parsePlist(text(input), &error);
    if (!plist) {
        return;
    }
    std::optional<engine::ParticleConfig> config = engine::parseParticleConfig(*plist, &error);
    if (!config) {
        require(!error.empty(), "a refused particle list says why");
        return;
    }
    engine::RefPtr<engine::Scene> scene(engine::Scene::create());
    engine::ParticleSystem* system = engine::ParticleSystem::createWithConfig(*config, "");
    require(system->getConfig().maxParticles <= engine::ParticleConfig::kMaxParticles,
            "the particle count is bounded");
    scene->addChild(system);
    app.runScene(scene.get());
    for (int frame = 0; frame < kFrames; ++frame) {
        app.step();
        engine::RenderQueue queue;
        system->visit(queue, engine::Transform::identity(), engine::DrawState{});
        require(system->getParticleCount() <= std::size_t(system->getConfig().maxParticles),
                "no more particles than the list allows");
    }
    // Replaces the scene with an empty one and steps once, so that the app moves off this input's
    // particle system.
    app.runScene(engine::Scene::create());
    app.step();
}

}  // namespace fuzz
