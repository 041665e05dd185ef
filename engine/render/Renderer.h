#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Surface.h"

namespace eng {

class Texture;

enum class BlendFactor {
    ZERO,
    ONE,
    SRC_COLOR,
    ONE_MINUS_SRC_COLOR,
    SRC_ALPHA,
    ONE_MINUS_SRC_ALPHA,
    DST_ALPHA,
    ONE_MINUS_DST_ALPHA,
    DST_COLOR,
    ONE_MINUS_DST_COLOR,
};

struct BlendFunc {
    BlendFactor src = BlendFactor::ONE;
    BlendFactor dst = BlendFactor::ONE_MINUS_SRC_ALPHA;

    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }

    static const BlendFunc ALPHA_PREMULTIPLIED;
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    static const BlendFunc ADDITIVE;
    static const BlendFunc DISABLE;
};

inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{BlendFactor::ONE, BlendFactor::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{BlendFactor::SRC_ALPHA,
                                                              BlendFactor::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ADDITIVE{BlendFactor::SRC_ALPHA, BlendFactor::ONE};
inline constexpr BlendFunc BlendFunc::DISABLE{BlendFactor::ONE, BlendFactor::ZERO};

// One textured (or, without a texture, solid) quad spanning (0,0)..size in node space.
struct QuadCommand {
    const Texture* texture = nullptr;
    Rect textureRect;  // in texture pixels, origin at the texture's top-left
    Size size;
    AffineTransform transform;       // node space -> world
    Color4B color = Color4B::WHITE;  // tint in rgb, opacity in a (straight)
    BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
    bool flipX = false;
    bool flipY = false;
    // Set by the renderer from the global z current when the quad is queued.
    float globalZ = 0;
};

// Queues draw commands during a visit and composites them into surfaces on render().
// Each command goes to the surface that was current when it was queued; clip rectangles
// (world coordinates) nest and apply to the commands queued inside them. The quads of one target
// are drawn in the order of their global z, those of equal global z in the order queued; a clear
// of the target or another target pushed in between draws what was queued before it first.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void pushTarget(Surface* surface, const AffineTransform& worldToPixel);
    void popTarget();
    // Clears the current target when the queue reaches this point.
    void clearTarget(const Color4B& straight);
    void pushClip(const Rect& worldRect);
    void popClip();
    // Quads queued from now on carry this global z (nodes set their own while they draw).
    void setGlobalZ(float globalZ) { globalZ_ = globalZ; }
    float getGlobalZ() const { return globalZ_; }
    void addQuad(const QuadCommand& command);
    void render();
    size_t pendingCommands() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    float globalZ_ = 0;
};

}  // namespace eng
