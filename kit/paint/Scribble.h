#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/RenderTexture.h"

// Paints a target picture into a canvas through a brush picture: every stamp of the brush takes
// the target's pixels under it, weighted by how much the brush covers there, and blends them into
// the canvas by the brush type.
//
// Canvas points are pixels of the canvas, (0, 0) at its bottom-left corner, y up. The target is
// centred on the canvas at its own size; the brush is centred on the stamped point at its size
// times the brush scale.
//
// Per canvas pixel under a stamp, with the brush texel b and the target texel t:
// - a brush texel whose alpha is not above the alpha-test value is skipped, the canvas keeps its
//   pixel (so that a replacing blend does not wipe the canvas around the brush's shape);
// - brush weight: solid brush, the solidity value; otherwise b's alpha times the value;
// - target weight: solid target, the solidity value where t has any alpha; otherwise t's alpha
//   times the value;
// - the source pixel is t's colour at (brush weight x target weight) opacity, blended into the
//   canvas by the brush type's blend function.
class Scribble {
public:
    enum BrushType {
        // Lays the target down: source one, destination zero; with a solid target source one,
        // destination one minus source alpha.
        BRUSH_REVEAL = 0,
        // Builds the target up over the canvas: source alpha, one minus source alpha.
        BRUSH_BLEND = 2,
        // Keeps the canvas only as much as the stamp is opaque: zero, source alpha.
        BRUSH_ERASE = 3,
    };

    // Through the texture cache; a picture that cannot be loaded is logged and leaves no target
    // (stamps paint nothing until a target is set).
    void setTarget(const std::string& path);
    // A picture that cannot be loaded, or an unknown type, is logged and leaves no brush.
    void setBrush(const std::string& path, BrushType type, float scale);
    void setBrushSolid(bool solid, float value);
    void setTargetSolid(bool solid, float value);
    // Brush texels with an alpha (0 .. 1) not above this value are skipped.
    void setBrushAlphaTestValue(float value) { alphaTest_ = value; }

    eng::Texture* getTarget() const { return target_.get(); }
    eng::Texture* getBrush() const { return brush_.get(); }
    BrushType getBrushType() const { return brushType_; }
    float getBrushScale() const { return brushScale_; }
    eng::BlendFunc getBlendFunc() const;

    // One stamp centred on `point`.
    void paint(eng::RenderTexture* canvas, const eng::Vec2& point) const;
    // Stamps one canvas pixel apart from `from` to `to`, both included, so the stroke has no gaps.
    void paint(eng::RenderTexture* canvas, const eng::Vec2& from, const eng::Vec2& to) const;

private:
    struct Solidity {
        bool solid = false;
        float value = 1.0f;
    };

    // Where one stamp lies on the canvas: the brush's top-left corner, and the canvas pixel of the
    // target's bottom-left pixel.
    struct Placement {
        eng::Vec2 brushTopLeft;
        int targetLeft = 0;
        int targetBottom = 0;
    };

    void stamp(eng::Surface& canvas, const eng::Vec2& point) const;
    void stampRow(eng::Surface& canvas, int y, int x0, int x1, const Placement& place) const;
    // The premultiplied source pixel for a canvas pixel, or false when the brush skips it.
    bool sourcePixel(int x, int y, const Placement& place, uint8_t* out) const;
    bool canPaint(const eng::RenderTexture* canvas) const;

    eng::RefPtr<eng::Texture> target_;
    eng::RefPtr<eng::Texture> brush_;
    BrushType brushType_ = BRUSH_REVEAL;
    float brushScale_ = 1.0f;
    Solidity brushSolidity_;
    Solidity targetSolidity_;
    float alphaTest_ = 0.0f;
};
