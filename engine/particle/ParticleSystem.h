#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/particle/ParticleConfig.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace eng {

class Texture;

// An emitter node described by a particle plist. It emits while active, moves its particles on the
// per-frame update and draws each one as a tinted square of its texture.
class ParticleSystem : public Node {
public:
    // Null when the plist is missing or malformed (logged with its path).
    static ParticleSystem* create(const std::string& plistFile);

    // Starts emitting from the beginning of the duration, with no live particles.
    void resetSystem();
    // Stops emitting; live particles run out their lives.
    void stopSystem();
    bool isActive() const { return active_; }
    bool isFull() const { return particles_.size() >= capacity_; }
    size_t getParticleCount() const { return particles_.size(); }
    size_t getTotalParticles() const { return capacity_; }
    float getDuration() const { return config_.duration; }
    float getEmissionRate() const { return config_.emissionRate; }

    // Once stopped and empty, the system removes itself from its parent (with cleanup).
    void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    void setPositionType(ParticlePositionType type) { config_.positionType = type; }
    ParticlePositionType getPositionType() const { return config_.positionType; }
    void setBlendFunc(const BlendFunc& blend) { config_.blend = blend; }
    const BlendFunc& getBlendFunc() const { return config_.blend; }
    Texture* getTexture() const { return texture_.get(); }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    struct Particle {
        Vec2 pos;       // in node space, from the emitter's origin at birth
        Vec2 startPos;  // the emitter's origin at birth (world or parent space, by position type)
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        Vec2 velocity;
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };

    ParticleSystem() = default;
    friend struct eng::Creation;
    bool initWithFile(const std::string& plistFile);
    void emit(float dt);
    void addParticle();
    void initMotion(Particle& particle);
    void advance(Particle& particle, float dt) const;
    Vec2 currentOrigin() const;
    void finishIfDone();

    ParticleConfig config_;
    size_t capacity_ = 0;
    RefPtr<Texture> texture_;
    std::vector<Particle> particles_;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    double elapsed_ = 0;
    double emitCounter_ = 0;
};

}  // namespace eng
