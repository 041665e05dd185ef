#pragma once

#include "engine/render/Renderer.h"

namespace eng {

// Composites one quad into `target`, touching only the pixels inside `clip`. A pixel belongs to
// the quad when its centre does; its colour is sampled at that centre.
void rasterizeQuad(Surface& target, const PixelBox& clip, const QuadCommand& quad,
                   const AffineTransform& worldToPixel);

}  // namespace eng
