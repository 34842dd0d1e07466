#pragma once

#include <optional>
#include <string>

namespace engine {

class PlistValue;

// The settings of a particle emitter as particle designer tools export them in a property
// list (the keys are listed in docs/particle-format.md). Colours are 0..1 floats; sizes,
// speeds and positions are in design units; angles in degrees, counter-clockwise from
// the x axis as those tools define them.
struct ParticleConfig {
    enum class Mode { Gravity = 0, Radial = 1 };

    struct Colour {
        float r = 1, g = 1, b = 1, a = 1;
    };

    Mode mode = Mode::Gravity;
    // Far above any effect (the shipped ones use at most 50); each one costs memory up front.
    static constexpr int kMaxParticles = 10000;
    int maxParticles = 0;
    float duration = -1;     // seconds; -1 = emits forever
    float emissionRate = 0;  // particles per second; the tools store it as max / life
    float life = 1, lifeVariance = 0;
    float angle = 0, angleVariance = 0;
    float startSize = 0, startSizeVariance = 0;
    float endSize = -1, endSizeVariance = 0;  // -1 = keeps its start size
    float startSpin = 0, startSpinVariance = 0;
    float endSpin = 0, endSpinVariance = 0;
    Colour startColour, startColourVariance{0, 0, 0, 0};
    Colour endColour, endColourVariance{0, 0, 0, 0};
    float sourceX = 0, sourceY = 0;  // emitter position the file was designed with
    float sourceVarianceX = 0, sourceVarianceY = 0;
    // Gravity mode.
    float gravityX = 0, gravityY = 0;
    float speed = 0, speedVariance = 0;
    float radialAccel = 0, radialAccelVariance = 0;
    float tangentialAccel = 0, tangentialAccelVariance = 0;
    bool rotationIsDirection = false;
    // Radial mode.
    float startRadius = 0, startRadiusVariance = 0;
    float endRadius = -1, endRadiusVariance = 0;  // -1 = same as start
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;
    // Blending as GL factors (1 / 0x0303 is the usual "alpha" blend, 0x0302 / 1 additive).
    int blendSource = 0x0302;
    int blendDestination = 0x0303;
    std::string textureFile;  // as the file names it, relative to the file's folder
};

// The emitter settings of a particle list; nothing (with a message) when the list is not a
// dictionary or names no particle count.
std::optional<ParticleConfig> parseParticleConfig(const PlistValue& plist,
                                                  std::string* error = nullptr);

}  // namespace engine
