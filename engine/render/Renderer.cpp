#include "engine/render/Renderer.h"

// Interim body: keeps the queue so the scene core links; the compositor replaces it.
namespace eng {

struct Renderer::Impl {
    size_t pending = 0;
};

void Surface::clear(const Color4B&) {}

Renderer::Renderer() : impl_(new Impl) {}
Renderer::~Renderer() { delete impl_; }
void Renderer::pushTarget(Surface*, const AffineTransform&) {}
void Renderer::popTarget() {}
void Renderer::clearTarget(const Color4B&) {}
void Renderer::pushClip(const Rect&) {}
void Renderer::popClip() {}
void Renderer::addQuad(const QuadCommand&) { ++impl_->pending; }
void Renderer::render() { impl_->pending = 0; }
size_t Renderer::pendingCommands() const { return impl_->pending; }

}  // namespace eng
