#pragma once

#include <vector>

#include "engine/base/Geometry.h"

namespace eng {
class Node;
class RenderTexture;
}  // namespace eng

// The nodes, centred and scaled so that the visible area covers the texture, drawn in list order
// into a new render texture (autoreleased; null when it cannot be made). The nodes are left as
// they were.
eng::RenderTexture* captureNodes(const std::vector<eng::Node*>& nodes, const eng::Size& size);
