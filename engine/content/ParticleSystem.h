#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ParticleConfig.h"
#include "engine/core/Node.h"
#include "engine/core/Texture.h"

namespace engine {

// A particle emitter made from a particle designer's property list (ParticleConfig).
// Particles are simulated in the frame update whether or not anything draws them, so the
// headless backend sees the same counts and positions as a window; each emitter draws
// its particles as textured quads (as plain coloured squares when its texture is
// missing).
//
// Positioning decides what happens to particles already emitted when the emitter moves:
// Free leaves them where they are in the design area, Relative leaves them where they are
// in the emitter's parent (they follow the parent, not the emitter), Grouped moves them
// with the emitter.
//
// Randomness comes from the emitter's own generator, seeded from a fixed sequence (or by
// setRandomSeed), so runs repeat exactly. No other part of the program draws from it, so
// what particles do can never change anything else.
//
// Runs that never draw (long headless autoplays, benchmarks) may switch the simulation off:
// emitters then keep their clock (emission time, duration, isActive) but hold no particles.
// An emitter that removes itself when finished is still simulated, since the moment it
// leaves the tree can be seen.
class ParticleSystem : public Node {
public:
    enum class PositionType { Free, Relative, Grouped };

    struct Particle {
        Vec2 pos;     // from the emission origin, in the emitter's space
        Vec2 origin;  // where it was emitted (see PositionType)
        Vec2 dir;     // gravity mode: velocity
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;  // radial mode
        float colour[4] = {1, 1, 1, 1};
        float deltaColour[4] = {0, 0, 0, 0};
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
    };

    // An emitter from a particle list (logical path). A missing or unreadable file gives
    // an emitter that never emits.
    static ParticleSystem* create(std::string_view plistFile);
    // Reads the list and its image into the caches without making an emitter, so that one
    // made during play asks no disk. False when the list is missing or unreadable.
    static bool preload(std::string_view plistFile);
    static ParticleSystem* createWithConfig(const ParticleConfig& config,
                                            std::string_view textureImage = {});

    // On by default; see above.
    static void setSimulationEnabled(bool on);
    static bool isSimulationEnabled();

    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }
    // Stops and restarts the emission of new particles; live ones go on.
    void pauseEmissions() { emissionPaused_ = true; }
    void resumeEmissions() { emissionPaused_ = false; }
    bool isEmissionPaused() const { return emissionPaused_; }
    // Ends the emission for good (live particles finish); resetSystem starts it over.
    void stopSystem();
    void resetSystem();
    bool isActive() const { return active_; }
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }

    // The image particles are drawn with (logical path); a missing image draws squares.
    void setTexture(std::string_view imagePath);
    Texture* getTexture() const { return texture_.get(); }
    void setRandomSeed(std::uint32_t seed) {
        seed_ = seed;
        random_.reset();
    }

    const ParticleConfig& getConfig() const { return config_; }
    std::size_t getParticleCount() const { return particles_.size(); }
    const std::vector<Particle>& getParticles() const { return particles_; }
    // A particle's position in the emitter's own space, with the positioning applied.
    Vec2 getParticlePosition(std::size_t index) const;
    // Total particles emitted since the last reset.
    std::uint64_t getEmittedCount() const { return emitted_; }

    // The frame update is scheduled again on every entry: a node removed with clean-up
    // (pooled effects) must move again when it comes back.
    void onEnter() override;
    void update(float dt) override;
    void draw(RenderQueue& queue, const Transform& world, const DrawState& state) override;

protected:
    ParticleSystem();
    ~ParticleSystem() override;

private:
    void emit();
    void simulate(Particle& p, float dt);
    void advanceEmission(float dt);
    void advanceClock(float dt);
    float random11();  // uniform in [-1, 1]
    Vec2 currentOrigin() const;
    Vec2 placed(const Particle& p, const Transform& worldToNode) const;

    ParticleConfig config_;
    std::vector<Particle> particles_;
    RefPtr<Texture> texture_;
    // Made at the first draw from the seed: seeding a Mersenne Twister costs more than the
    // rest of an emitter, and most emitters of a run that does not simulate never draw.
    std::uint32_t seed_;
    std::unique_ptr<std::mt19937> random_;
    PositionType positionType_ = PositionType::Free;
    float emitCounter_ = 0;
    float elapsed_ = 0;
    std::uint64_t emitted_ = 0;
    bool active_ = true;
    bool emissionPaused_ = false;
    bool autoRemove_ = false;
};

}  // namespace engine
