/*
 * Runs a particle emitter. Each update first adds the particles owed for the frame, then ages and
 * moves every live one, and last checks whether the system can remove itself from its parent. A
 * particle's random variation is drawn once, at birth, and stored as start values with rates of
 * change per second, so moving it later is plain addition. Its position is kept relative to the
 * emitter's origin at birth, and drawing adds the offset between that origin and the present one,
 * according to the position type.
 */
#include "engine/particle/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/particle/ParticleTexture.h"
#include "engine/render/Texture.h"

namespace eng {
namespace {

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

float randomMinus1To1() {
    return Random::getInstance().nextFloat() * 2 - 1;
}

// The variance is the greatest distance from the base, not the full width: base 10 and variance 4
// with a random value of -0.5 give 8.
float vary(float base, float variance) {
    return base + variance * randomMinus1To1();
}

float clampUnit(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

Color4F varyColor(const Color4F& base, const Color4F& variance) {
    return {clampUnit(vary(base.r, variance.r)), clampUnit(vary(base.g, variance.g)),
            clampUnit(vary(base.b, variance.b)), clampUnit(vary(base.a, variance.a))};
}

// Change per second that takes `from` to `to` over a particle's life.
float perSecond(float from, float to, float life) {
    // A life of zero would divide by zero; such a particle is dropped in the update that created
    // it, so its rate never matters. From 10 to 4 over 2 seconds gives -3.
    return life > 0 ? (to - from) / life : 0;
}

// Clamping matters because a colour moved step by step can drift a little outside 0..1, which
// would wrap in a byte. A unit of 0.5 with scale 200 gives 100.
uint8_t toByte(float unit, uint8_t scale) {
    return static_cast<uint8_t>(std::lround(clampUnit(unit) * static_cast<float>(scale)));
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return eng::createWith<ParticleSystem>(
        [&](ParticleSystem& system) { return system.initWithFile(plistFile); });
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    std::optional<ParticleConfig> config = loadParticleConfig(plistFile);
    if (!config) return false;
    config_ = std::move(*config);
    capacity_ = static_cast<size_t>(std::max(0, config_.maxParticles));
    // emit() stops at the capacity, so the vector never grows past this reservation while
    // particles are added.
    particles_.reserve(capacity_);
    texture_ = loadParticleTexture(config_.textureFileName, plistFile);
    scheduleUpdate();
    return true;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

// Particles already alive are still moved by update(), since only emit() looks at active_. The
// fraction of a particle still owed is dropped.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

void ParticleSystem::update(float dt) {
    emit(dt);
    // Particles added just now are aged by the full dt too.
    for (size_t i = 0; i < particles_.size();) {
        Particle& particle = particles_[i];
        particle.timeToLive -= dt;
        if (particle.timeToLive > 0) {
            advance(particle, dt);
            ++i;
        } else {
            // The last particle fills the gap, which avoids shifting the rest but does not keep
            // their order. The index stays put so that the particle moved here gets its own
            // update.
            particle = particles_.back();
            particles_.pop_back();
        }
    }
    finishIfDone();
}

void ParticleSystem::emit(float dt) {
    if (!active_ || config_.emissionRate <= 0) return;
    // A full system builds no backlog: it emits again at the steady rate once particles die.
    if (!isFull()) emitCounter_ += static_cast<double>(dt) * config_.emissionRate;
    // The counter carries fractions between frames: at 30 particles per second and a dt of 1/60 it
    // gains 0.5, so one particle is born every second update.
    while (!isFull() && emitCounter_ >= 1) {
        addParticle();
        emitCounter_ -= 1;
    }
    elapsed_ += dt;
    // A negative duration never ends. The check follows the emission, so the frame that passes the
    // end still emits.
    if (config_.duration >= 0 && elapsed_ > config_.duration) stopSystem();
}

void ParticleSystem::addParticle() {
    Particle& particle = particles_.emplace_back();
    particle.timeToLive = std::max(0.0f, vary(config_.life, config_.lifeVar));
    // Taken after clamping, so the rates below are spread over the life the particle really has.
    const float life = particle.timeToLive;
    particle.pos = {config_.positionVar.x * randomMinus1To1(), config_.positionVar.y * randomMinus1To1()};
    particle.startPos = currentOrigin();

    particle.color = varyColor(config_.startColor, config_.startColorVar);
    const Color4F end = varyColor(config_.endColor, config_.endColorVar);
    particle.deltaColor = {perSecond(particle.color.r, end.r, life), perSecond(particle.color.g, end.g, life),
                           perSecond(particle.color.b, end.b, life),
                           perSecond(particle.color.a, end.a, life)};

    particle.size = std::max(0.0f, vary(config_.startSize, config_.startSizeVar));
    // The size already drawn is reused rather than varied again, so the particle keeps exactly its
    // own starting size.
    const float endSize = config_.endSize == ParticleConfig::SAME_AS_START
                              ? particle.size
                              : std::max(0.0f, vary(config_.endSize, config_.endSizeVar));
    particle.deltaSize = perSecond(particle.size, endSize, life);

    particle.rotation = vary(config_.startSpin, config_.startSpinVar);
    particle.deltaRotation = perSecond(particle.rotation, vary(config_.endSpin, config_.endSpinVar), life);
    initMotion(particle);
}

// Fills only the fields that advance() reads for the current mode. It needs timeToLive to be set
// already, for the radius rate.
void ParticleSystem::initMotion(Particle& particle) {
    const float angle = vary(config_.angle, config_.angleVar) * kDegreesToRadians;
    const float life = particle.timeToLive;
    if (config_.mode == EmitterMode::GRAVITY) {
        const float speed = vary(config_.speed, config_.speedVar);
        particle.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
        particle.radialAccel = vary(config_.radialAccel, config_.radialAccelVar);
        particle.tangentialAccel = vary(config_.tangentialAccel, config_.tangentialAccelVar);
        return;
    }
    particle.radius = vary(config_.startRadius, config_.startRadiusVar);
    const float endRadius = config_.endRadius == ParticleConfig::SAME_AS_START
                                ? particle.radius
                                : vary(config_.endRadius, config_.endRadiusVar);
    particle.deltaRadius = perSecond(particle.radius, endRadius, life);
    particle.angle = angle;
    // Despite the field's name the stored value is in radians per second, because advance() adds
    // it to an angle in radians.
    particle.degreesPerSecond = vary(config_.rotatePerSecond, config_.rotatePerSecondVar) * kDegreesToRadians;
}

void ParticleSystem::advance(Particle& particle, float dt) const {
    if (config_.mode == EmitterMode::GRAVITY) {
        // The position counts from the birth origin, so this points away from that origin; the
        // tangent is the same direction turned a quarter counter-clockwise.
        const Vec2 radial = particle.pos.getNormalized();
        const Vec2 tangential{-radial.y, radial.x};
        const Vec2 acceleration =
            radial * particle.radialAccel + tangential * particle.tangentialAccel + config_.gravity;
        // Velocity changes first and the position then uses the new value; swapping the two lines
        // would alter every path.
        particle.velocity += acceleration * dt;
        particle.pos += particle.velocity * dt;
    } else {
        particle.angle += particle.degreesPerSecond * dt;
        particle.radius += particle.deltaRadius * dt;
        // The position is replaced outright, so the random birth offset has no effect in radius
        // mode. The minus signs put angle 0 to the left of the origin.
        particle.pos = {-std::cos(particle.angle) * particle.radius,
                        -std::sin(particle.angle) * particle.radius};
    }
    particle.color.r += particle.deltaColor.r * dt;
    particle.color.g += particle.deltaColor.g * dt;
    particle.color.b += particle.deltaColor.b * dt;
    particle.color.a += particle.deltaColor.a * dt;
    particle.size = std::max(0.0f, particle.size + particle.deltaSize * dt);
    particle.rotation += particle.deltaRotation * dt;
}

// The space of the result must match the origin worked out in draw(), which subtracts one from the
// other: world space for FREE, parent space for RELATIVE. GROUPED particles ignore it there.
Vec2 ParticleSystem::currentOrigin() const {
    switch (config_.positionType) {
        case ParticlePositionType::FREE:
            return getNodeToWorldTransform().apply(Vec2::ZERO);
        case ParticlePositionType::RELATIVE:
            return position_;
        case ParticlePositionType::GROUPED:
            break;
    }
    return Vec2::ZERO;
}

void ParticleSystem::finishIfDone() {
    if (active_ || !particles_.empty() || !autoRemoveOnFinish_ || !parent_) return;
    unscheduleUpdate();
    // The parent's reference may be the last; keep this node alive until the frame ends,
    // since the scheduler is still inside its update.
    retain();
    removeFromParent();
    autorelease();
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (particles_.empty() || !texture_) return;
    // Particles that do not move with the emitter are drawn back where they were born:
    // their start is taken into node space through the part of the transform they ignore.
    const bool free = config_.positionType == ParticlePositionType::FREE;
    const AffineTransform outerToNode = (free ? nodeToWorld : getNodeToParentTransform()).inverse();
    // With no rotation or scale, a FREE particle born with the emitter at x = 100 and drawn when
    // it is at x = 130 gets an offset of -30, which cancels the move. Only the vector part of the
    // inverse is applied, as this is a difference of two points.
    const Vec2 origin = free ? nodeToWorld.apply(Vec2::ZERO) : position_;
    const bool grouped = config_.positionType == ParticlePositionType::GROUPED;

    QuadCommand quad;
    quad.texture = texture_.get();
    quad.textureRect = {Vec2::ZERO, texture_->getContentSize()};
    quad.blend = config_.blend;
    const Color3B& tint = getDisplayedColor();
    const uint8_t opacity = getDisplayedOpacity();
    for (const Particle& particle : particles_) {
        const Vec2 position =
            grouped ? particle.pos : particle.pos + outerToNode.applyToVector(particle.startPos - origin);
        const float half = particle.size / 2;
        quad.size = {particle.size, particle.size};
        // Read from right to left: the square is centred on its origin, turned about that centre,
        // then moved to the particle's place in the node.
        quad.transform = nodeToWorld * AffineTransform::translation(position.x, position.y) *
                         AffineTransform::rotationDegrees(particle.rotation) *
                         AffineTransform::translation(-half, -half);
        quad.color = {toByte(particle.color.r, tint.r), toByte(particle.color.g, tint.g),
                      toByte(particle.color.b, tint.b), toByte(particle.color.a, opacity)};
        renderer.addQuad(quad);
    }
}

}  // namespace eng
