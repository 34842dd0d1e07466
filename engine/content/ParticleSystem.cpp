/*
 * Builds emitters from particle lists, moves their particles and queues one quad for each visible
 * one. create takes the settings from a cache kept per path, and createWithConfig copies them into
 * the emitter and schedules update. A simulated update runs in a fixed order: emit what the rate
 * allows, advance the duration clock, age and move the particles, then drop the dead ones. A
 * particle keeps its motion apart from the origin it was emitted at, and placed joins the two for
 * draw and getParticlePosition. The config cache, the seed counter and the simulation switch are
 * shared by all emitters.
 */
#include "engine/content/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>

#include "engine/content/Plist.h"
#include "engine/content/TextureCache.h"
#include "engine/core/FileSystem.h"
#include "engine/core/RenderQueue.h"

namespace engine {

namespace {

constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;
constexpr int kGlOne = 1;

struct LoadedConfig {
    ParticleConfig config;
    std::string textureLogicalPath;
};

// Particle lists are read once per path; effects build the same emitters again and again.
std::shared_ptr<const LoadedConfig> loadConfig(const std::string& path) {
    static std::map<std::string, std::shared_ptr<const LoadedConfig>> cache;
    if (auto it = cache.find(path); it != cache.end()) {
        return it->second;
    }
    std::shared_ptr<const LoadedConfig> loaded;
    if (std::optional<std::string> text = FileSystem::instance().readText(path)) {
        std::string error;
        std::optional<PlistValue> plist = parsePlist(*text, &error);
        std::optional<ParticleConfig> config;
        if (plist) {
            config = parseParticleConfig(*plist, &error);
        }
        if (config) {
            auto l = std::make_shared<LoadedConfig>();
            l->config = *config;
            // The texture is looked for beside the list first: fx/fire.plist naming spark.png
            // tries fx/spark.png, then falls back to spark.png as written.
            size_t slash = path.find_last_of('/');
            std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
            if (!config->textureFile.empty()) {
                l->textureLogicalPath = FileSystem::instance().exists(folder + config->textureFile)
                                            ? folder + config->textureFile
                                            : config->textureFile;
            }
            loaded = l;
        } else {
            std::fprintf(stderr, "particle list %s: %s\n", path.c_str(), error.c_str());
        }
    }
    cache.emplace(path, loaded);  // failures too: reported once
    return loaded;
}

// A colour channel 0..1 times a byte, as a byte; a channel that is no number counts as 0
// (converting NaN or an out-of-range float to a byte is undefined).
std::uint8_t toByte(float channel, std::uint8_t scale) {
    const float value = channel * float(scale);
    return std::isnan(value) ? 0 : std::uint8_t(std::clamp(value, 0.0f, 255.0f));
}

// Emitters get their seeds in order of construction, so making one more shifts the seeds of those
// after it. The multiplier is odd, so the product modulo 2^32 does not repeat until the counter
// itself wraps.
std::uint32_t nextSeed() {
    static std::uint32_t counter = 0;
    return 0x9E3779B9u * ++counter;
}

bool simulationEnabled = true;

}  // namespace

ParticleSystem::ParticleSystem() : seed_(nextSeed()) {
    setAnchorPoint({0.5f, 0.5f});
}

ParticleSystem::~ParticleSystem() = default;

ParticleSystem* ParticleSystem::create(std::string_view plistFile) {
    std::shared_ptr<const LoadedConfig> loaded = loadConfig(std::string(plistFile));
    if (!loaded) {
        // An unreadable list still gives an emitter rather than null. The default config has a
        // rate and a particle limit of 0, so even resetSystem cannot make it emit.
        ParticleConfig none;
        ParticleSystem* system = createWithConfig(none);
        system->active_ = false;
        return system;
    }
    ParticleSystem* system = createWithConfig(loaded->config, loaded->textureLogicalPath);
    system->setPosition(loaded->config.sourceX, loaded->config.sourceY);
    return system;
}

bool ParticleSystem::preload(std::string_view plistFile) {
    std::shared_ptr<const LoadedConfig> loaded = loadConfig(std::string(plistFile));
    if (loaded && !loaded->textureLogicalPath.empty()) {
        TextureCache::instance().getTexture(loaded->textureLogicalPath);
    }
    return loaded != nullptr;
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config,
                                                 std::string_view textureImage) {
    auto* system = new ParticleSystem();
    system->init();
    system->config_ = config;
    // advanceEmission casts this limit to size_t, where a negative count would become huge, so it
    // is clamped before anything uses it.
    system->config_.maxParticles =
        std::clamp(config.maxParticles, 0, ParticleConfig::kMaxParticles);
    system->setTexture(textureImage);
    system->scheduleUpdate();
    system->autorelease();
    return system;
}

void ParticleSystem::setSimulationEnabled(bool on) {
    simulationEnabled = on;
}

bool ParticleSystem::isSimulationEnabled() {
    return simulationEnabled;
}

void ParticleSystem::setTexture(std::string_view imagePath) {
    texture_ = imagePath.empty() ? nullptr : TextureCache::instance().getTexture(imagePath);
}

// Live particles are left alone and update keeps moving them. advanceClock calls this when the
// duration runs out.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

// The generator is not reseeded and a pause is not lifted, so a second run draws new random values
// and a paused emitter stays paused.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    emitted_ = 0;
    particles_.clear();
}

// The sequence depends on how many draws came before, so an added, dropped or reordered call in
// emit changes the particles that follow.
float ParticleSystem::random11() {
    if (!random_) {
        random_ = std::make_unique<std::mt19937>(seed_);
    }
    return std::uniform_real_distribution<float>(-1.0f, 1.0f)(*random_);
}

// Called once per particle, at emission. placed must undo the space chosen here: world for Free,
// the parent's for Relative, none for Grouped.
Vec2 ParticleSystem::currentOrigin() const {
    switch (positionType_) {
        case PositionType::Free:
            return convertToWorldSpace({0, 0});
        case PositionType::Relative:
            return getPosition();
        case PositionType::Grouped:
            break;
    }
    return {0, 0};
}

Vec2 ParticleSystem::getParticlePosition(std::size_t index) const {
    if (index >= particles_.size()) {
        return {};
    }
    return placed(particles_[index], positionType_ == PositionType::Free ? getWorldToNodeTransform()
                                                                         : Transform::identity());
}

Vec2 ParticleSystem::placed(const Particle& p, const Transform& worldToNode) const {
    switch (positionType_) {
        case PositionType::Free:
            return p.pos + worldToNode.apply(p.origin);
        case PositionType::Relative:
            // Emitted with the emitter at x 100 and now at x 130, a particle with pos.x 5 is at 5
            // + (100 - 130) = -25 here; without rotation or scale that is still x 105 in the
            // parent.
            return p.pos + (p.origin - getPosition());
        case PositionType::Grouped:
            break;
    }
    return p.pos;
}

void ParticleSystem::emit() {
    const ParticleConfig& c = config_;
    if (particles_.capacity() == 0) {
        particles_.reserve(size_t(std::max(0, c.maxParticles)));  // once, at the first burst
    }
    Particle p;
    p.timeToLive = std::max(0.0f, c.life + c.lifeVariance * random11());
    p.pos = {c.sourceVarianceX * random11(), c.sourceVarianceY * random11()};
    p.origin = currentOrigin();
    auto colour = [&](const ParticleConfig::Colour& base, const ParticleConfig::Colour& var,
                      float out[4]) {
        out[0] = std::clamp(base.r + var.r * random11(), 0.0f, 1.0f);
        out[1] = std::clamp(base.g + var.g * random11(), 0.0f, 1.0f);
        out[2] = std::clamp(base.b + var.b * random11(), 0.0f, 1.0f);
        out[3] = std::clamp(base.a + var.a * random11(), 0.0f, 1.0f);
    };
    float end[4];
    colour(c.startColour, c.startColourVariance, p.colour);
    colour(c.endColour, c.endColourVariance, end);
    // The deltas below are per second, found by dividing by the lifetime; the floor keeps a
    // lifetime of 0 from dividing by zero. A size going from 10 to 30 over 2 seconds gives 10 per
    // second.
    float life = std::max(p.timeToLive, 1e-4f);
    for (int i = 0; i < 4; ++i) {
        p.deltaColour[i] = (end[i] - p.colour[i]) / life;
    }
    p.size = std::max(0.0f, c.startSize + c.startSizeVariance * random11());
    float endSize =
        c.endSize < 0 ? p.size : std::max(0.0f, c.endSize + c.endSizeVariance * random11());
    p.deltaSize = (endSize - p.size) / life;
    p.rotation = c.startSpin + c.startSpinVariance * random11();
    p.deltaRotation = (c.endSpin + c.endSpinVariance * random11() - p.rotation) / life;
    float angle = (c.angle + c.angleVariance * random11()) * kRadians;
    if (c.mode == ParticleConfig::Mode::Gravity) {
        float speed = c.speed + c.speedVariance * random11();
        p.dir = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.radialAccel = c.radialAccel + c.radialAccelVariance * random11();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVariance * random11();
        if (c.rotationIsDirection) {
            // Dividing by kRadians gives degrees; a particle heading straight up, direction (0,
            // 1), gets -90.
            p.rotation = -std::atan2(p.dir.y, p.dir.x) / kRadians;
        }
    } else {
        p.radius = c.startRadius + c.startRadiusVariance * random11();
        float endRadius =
            c.endRadius < 0 ? p.radius : c.endRadius + c.endRadiusVariance * random11();
        p.deltaRadius = (endRadius - p.radius) / life;
        p.angle = angle;
        // Holds radians per second despite its name, because simulate adds it to an angle in
        // radians.
        p.degreesPerSecond =
            (c.rotatePerSecond + c.rotatePerSecondVariance * random11()) * kRadians;
    }
    particles_.push_back(p);
    ++emitted_;
}

void ParticleSystem::simulate(Particle& p, float dt) {
    const ParticleConfig& c = config_;
    if (c.mode == ParticleConfig::Mode::Gravity) {
        Vec2 radial;
        float len = p.pos.length();
        // A particle exactly on its origin has no outward direction; the check avoids dividing by
        // a length of 0.
        if (len > 0) {
            radial = p.pos / len;
        }
        Vec2 tangential(-radial.y, radial.x);
        Vec2 accel =
            radial * p.radialAccel + tangential * p.tangentialAccel + Vec2(c.gravityX, c.gravityY);
        p.dir += accel * dt;
        p.pos += p.dir * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // Built afresh from angle and radius, replacing what emit put in pos. The minus signs
        // place angle 0 on the left: radius 50 gives (-50, 0).
        p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
    }
    for (int i = 0; i < 4; ++i) {
        p.colour[i] = std::clamp(p.colour[i] + p.deltaColour[i] * dt, 0.0f, 1.0f);
    }
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::update(float dt) {
    if (!simulationEnabled && !autoRemove_) {
        particles_.clear();
        advanceClock(dt);
        return;
    }
    RefPtr<ParticleSystem> keep(this);  // removing itself must not end this call
    // Emission comes before the clock so that the step that uses up the duration still emits; even
    // a duration of 0 gets one step's worth.
    advanceEmission(dt);
    advanceClock(dt);
    for (Particle& p : particles_) {
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            simulate(p, dt);
        }
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.timeToLive <= 0; }),
                     particles_.end());
    if (!active_ && particles_.empty() && autoRemove_ && getParent()) {
        removeFromParent();
    }
}

void ParticleSystem::advanceEmission(float dt) {
    if (active_ && !emissionPaused_ && config_.emissionRate > 0) {
        float rate = 1.0f / config_.emissionRate;
        // At the limit no time is saved up, so a freed place does not set off a burst for the time
        // spent full.
        if (particles_.size() < size_t(config_.maxParticles)) {
            emitCounter_ += dt;
        }
        // Time left over carries to the next step: at 50 per second each particle costs 0.02 s, so
        // a step of 0.05 s emits two and keeps 0.01 s.
        while (particles_.size() < size_t(config_.maxParticles) && emitCounter_ >= rate) {
            emit();
            emitCounter_ -= rate;
        }
    }
}

// Does not look at the pause flag, so the duration runs on while emission is paused. A negative
// duration never ends.
void ParticleSystem::advanceClock(float dt) {
    if (active_) {
        elapsed_ += dt;
        if (config_.duration >= 0 && elapsed_ >= config_.duration) {
            stopSystem();
        }
    }
}

void ParticleSystem::draw(RenderQueue& queue, const Transform& world, const DrawState& state) {
    // The destination factor alone decides: 1 draws additively and any other value as alpha,
    // whatever blendSource says.
    BlendMode blend = config_.blendDestination == kGlOne ? BlendMode::Additive : BlendMode::Alpha;
    const Transform worldToNode =
        positionType_ == PositionType::Free ? world.inverse() : Transform::identity();
    for (const Particle& p : particles_) {
        if (p.size <= 0) {
            continue;
        }
        Vec2 at = placed(p, worldToNode);
        Transform t = world * Transform::translation(at.x, at.y) * Transform::rotation(p.rotation);
        Color4B colour(toByte(p.colour[0], state.color.r), toByte(p.colour[1], state.color.g),
                       toByte(p.colour[2], state.color.b), toByte(p.colour[3], state.opacity));
        // Centred on (0, 0) so that the rotation turns the square about its own middle.
        Rect quad(-p.size / 2, -p.size / 2, p.size, p.size);
        if (texture_) {
            queue.addTexturedQuad(texture_.get(), t, quad, {0, 0, 1, 1}, colour, blend);
        } else {
            RenderCommand c;
            c.kind = RenderKind::SolidQuad;
            c.blend = blend;
            c.corners = RenderQueue::corners(t, quad);
            c.color = colour;
            queue.add(c);
        }
    }
}

}  // namespace engine
