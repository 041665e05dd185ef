/*
 * Draws nodes off screen by moving each for a moment to the middle of the texture, visiting it
 * there and putting it back. The old placements are held in a list parallel to the nodes, tied to
 * them by index. When the texture cannot be made, the call ends before a node is changed.
 */
#include "Classes/util/ScreenCapture.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/RenderTexture.h"

namespace {

// What a capture changes on a node and puts back afterwards.
struct NodePlacement {
    float scaleX = 1;
    float scaleY = 1;
    bool ignoreAnchor = false;
    eng::Vec2 position;
    eng::Vec2 anchor;

    static NodePlacement of(const eng::Node* node) {
        return {node->getScaleX(), node->getScaleY(), node->isIgnoreAnchorPointForPosition(),
                node->getPosition(), node->getAnchorPoint()};
    }
    void restore(eng::Node* node) const {
        node->setScale(scaleX, scaleY);
        node->setIgnoreAnchorPointForPosition(ignoreAnchor);
        node->setPosition(position);
        node->setAnchorPoint(anchor);
    }
};

}  // namespace

eng::RenderTexture* captureNodes(const std::vector<eng::Node*>& nodes, const eng::Size& size) {
    eng::RenderTexture* texture =
        eng::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!texture) return nullptr;
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    // The larger ratio wins, so no border stays empty: a 960 x 640 view into 480 x 480 gives
    // max(0.5, 0.75) = 0.75, thus 720 x 480 with the sides cut.
    const float scale = std::max(size.width / visible.width, size.height / visible.height);

    std::vector<NodePlacement> saved;
    // All are saved before one is changed, so a node listed twice still gets its true placement
    // back.
    for (eng::Node* node : nodes) saved.push_back(NodePlacement::of(node));
    for (eng::Node* node : nodes) {
        node->setIgnoreAnchorPointForPosition(false);
        node->setScale(scale);
        node->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        node->setPosition(size.width / 2, size.height / 2);
    }

    eng::Renderer& renderer = eng::Director::getInstance().getRenderer();
    texture->begin(renderer);
    // With the identity as parent transform, the positions set above count in texture coordinates.
    for (eng::Node* node : nodes) node->visit(renderer, eng::AffineTransform::identity());
    texture->end(renderer);
    renderer.render();

    for (size_t i = 0; i < nodes.size(); ++i) saved[i].restore(nodes[i]);
    return texture;
}
