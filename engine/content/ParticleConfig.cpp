/*
 * Turns a particle property list into a ParticleConfig. parseParticleConfig first checks that the
 * list is a dictionary with "maxParticles", then fills the common, gravity and radial members in
 * turn, and last checks the particle count. The helpers give missing numbers a fallback, so a
 * sparse file still yields a full config. Both motion groups are read whatever the mode is, and
 * the mode member tells which one applies.
 */
#include "engine/content/ParticleConfig.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/content/Plist.h"

namespace engine {

namespace {

// A number beyond float range (or not a number: "nan" reads as one) would be undefined to
// convert and poisons every particle it touches; such a value reads as the fallback.
float num(const PlistValue& d, const char* key, float fallback = 0) {
    // Reading as double lets the range be checked before narrowing. NaN fails the comparison as
    // well, so both 1e39 and NaN end as the fallback.
    const double value = d.number(key, fallback);
    return std::abs(value) <= std::numeric_limits<float>::max() ? float(value) : fallback;
}

int whole(const PlistValue& d, const char* key, int fallback = 0) {
    return int(
        d.integer(key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), fallback));
}

// Builds four keys from one prefix: "startColor" reads "startColorRed", "startColorGreen",
// "startColorBlue" and "startColorAlpha".
ParticleConfig::Colour colour(const PlistValue& d, const std::string& prefix, float fallback) {
    return {
        num(d, (prefix + "Red").c_str(), fallback), num(d, (prefix + "Green").c_str(), fallback),
        num(d, (prefix + "Blue").c_str(), fallback), num(d, (prefix + "Alpha").c_str(), fallback)};
}

void readCommon(const PlistValue& d, ParticleConfig& c) {
    // Anything but 1, a missing key included, means gravity.
    c.mode =
        whole(d, "emitterType") == 1 ? ParticleConfig::Mode::Radial : ParticleConfig::Mode::Gravity;
    c.maxParticles = whole(d, "maxParticles");
    c.duration = num(d, "duration", -1);
    c.life = num(d, "particleLifespan", 1);
    c.lifeVariance = num(d, "particleLifespanVariance");
    // Without a rate of its own, the emitter spreads its particles over one lifespan: 100
    // particles with a life of 2 give a rate of 50. maxParticles and life must be read before
    // this, and a life of 0 or less gives 0 instead of a division by zero.
    c.emissionRate = d.find("emissionRate") ? num(d, "emissionRate")
                                            : (c.life > 0 ? float(c.maxParticles) / c.life : 0.0f);
    c.angle = num(d, "angle");
    c.angleVariance = num(d, "angleVariance");
    c.startSize = num(d, "startParticleSize");
    c.startSizeVariance = num(d, "startParticleSizeVariance");
    c.endSize = num(d, "finishParticleSize", -1);
    c.endSizeVariance = num(d, "finishParticleSizeVariance");
    c.startSpin = num(d, "rotationStart");
    c.startSpinVariance = num(d, "rotationStartVariance");
    c.endSpin = num(d, "rotationEnd");
    c.endSpinVariance = num(d, "rotationEndVariance");
    // Missing channels of the start and end colours read as 1, those of the variances as 0, so a
    // colour left out does not vary.
    c.startColour = colour(d, "startColor", 1);
    c.startColourVariance = colour(d, "startColorVariance", 0);
    c.endColour = colour(d, "finishColor", 1);
    c.endColourVariance = colour(d, "finishColorVariance", 0);
    c.sourceX = num(d, "sourcePositionx");
    c.sourceY = num(d, "sourcePositiony");
    c.sourceVarianceX = num(d, "sourcePositionVariancex");
    c.sourceVarianceY = num(d, "sourcePositionVariancey");
    c.blendSource = whole(d, "blendFuncSource", 0x0302);
    c.blendDestination = whole(d, "blendFuncDestination", 0x0303);
    c.textureFile = d.string("textureFileName");
}

void readGravity(const PlistValue& d, ParticleConfig& c) {
    c.gravityX = num(d, "gravityx");
    c.gravityY = num(d, "gravityy");
    c.speed = num(d, "speed");
    c.speedVariance = num(d, "speedVariance");
    c.radialAccel = num(d, "radialAcceleration");
    c.radialAccelVariance = num(d, "radialAccelVariance");
    c.tangentialAccel = num(d, "tangentialAcceleration");
    c.tangentialAccelVariance = num(d, "tangentialAccelVariance");
    c.rotationIsDirection = d.boolean("rotationIsDir");
}

void readRadial(const PlistValue& d, ParticleConfig& c) {
    // The tools call the outer radius "max" and the inner one "min": particles travel
    // from the outer radius to the inner one.
    c.startRadius = num(d, "maxRadius");
    c.startRadiusVariance = num(d, "maxRadiusVariance");
    c.endRadius = num(d, "minRadius", -1);
    c.endRadiusVariance = num(d, "minRadiusVariance");
    c.rotatePerSecond = num(d, "rotatePerSecond");
    c.rotatePerSecondVariance = num(d, "rotatePerSecondVariance");
}

}  // namespace

// The error pointer may be null; its string is set only on failure, when nothing is returned.
std::optional<ParticleConfig> parseParticleConfig(const PlistValue& plist, std::string* error) {
    if (!plist.isDict() || !plist.find("maxParticles")) {
        if (error) {
            *error = "not a particle list (no \"maxParticles\")";
        }
        return std::nullopt;
    }
    ParticleConfig c;
    readCommon(plist, c);
    readGravity(plist, c);
    readRadial(plist, c);
    // A negative count becomes 0, while one over the limit rejects the whole list.
    if (c.maxParticles < 0) {
        c.maxParticles = 0;
    }
    if (c.maxParticles > ParticleConfig::kMaxParticles) {
        if (error) {
            *error = "\"maxParticles\" must be at most " +
                     std::to_string(ParticleConfig::kMaxParticles) + " (found " +
                     std::to_string(c.maxParticles) + ")";
        }
        return std::nullopt;
    }
    return c;
}

}  // namespace engine
