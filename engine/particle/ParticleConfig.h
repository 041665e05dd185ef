#pragma once

#include <optional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"

namespace eng {

enum class EmitterMode { GRAVITY, RADIUS };

// Where live particles sit when the emitter moves: FREE particles stay where they were born in the
// world, RELATIVE ones follow the emitter's parent, GROUPED ones move with the emitter itself.
enum class ParticlePositionType { FREE, RELATIVE, GROUPED };

// The emitter description read from a particle plist. Angles are in degrees, times in seconds,
// colours straight RGBA in 0..1.
struct ParticleConfig {
    // A finishParticleSize or minRadius of this value means "the same as at the start".
    static constexpr float SAME_AS_START = -1;
    // The most particles an emitter keeps alive (docs/formats.md).
    static constexpr int kMostParticles = 10000;

    float duration = -1;  // -1: endless
    int maxParticles = 0;
    float emissionRate = 0;  // particles per second
    float life = 0, lifeVar = 0;
    float angle = 0, angleVar = 0;
    EmitterMode mode = EmitterMode::GRAVITY;

    Vec2 gravity;
    float speed = 0, speedVar = 0;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;

    float startRadius = 0, startRadiusVar = 0;
    float endRadius = 0, endRadiusVar = 0;
    float rotatePerSecond = 0, rotatePerSecondVar = 0;

    float startSize = 0, startSizeVar = 0;
    float endSize = 0, endSizeVar = 0;
    Color4F startColor, startColorVar{0, 0, 0, 0};
    Color4F endColor, endColorVar{0, 0, 0, 0};
    float startSpin = 0, startSpinVar = 0;
    float endSpin = 0, endSpinVar = 0;
    Vec2 positionVar;

    ParticlePositionType positionType = ParticlePositionType::FREE;
    BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
    std::string textureFileName;
};

// Reads an emitter plist through the search paths. A missing file, broken XML, a root that is not a
// dictionary or a value that is not a number where one is needed is logged with the path; gives nothing.
std::optional<ParticleConfig> loadParticleConfig(const std::string& path);
// The same from plist text; `source` names it in log lines.
std::optional<ParticleConfig> parseParticleConfig(const std::string& xml, const std::string& source);

}  // namespace eng
