#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <variant>

#include "engine/base/Log.h"
#include "engine/image/PixelMath.h"
#include "engine/render/QuadRasterizer.h"
#include "engine/render/Texture.h"

namespace eng {
namespace {

struct PushTargetCommand {
    Surface* surface;
    AffineTransform worldToPixel;
};
struct PopTargetCommand {};
struct ClearCommand {
    Color4B color;
};
struct PushClipCommand {
    Rect worldRect;
};
struct PopClipCommand {};

using Command = std::variant<PushTargetCommand, PopTargetCommand, ClearCommand, PushClipCommand,
                             PopClipCommand, QuadCommand>;

// A target being drawn: its surface, how world coordinates land on it, and its clip boxes (the
// innermost last). A new target starts unclipped.
// A quad waiting for its target's queue to be drawn, with the clip it was queued under.
struct PendingQuad {
    const QuadCommand* command;
    PixelBox clip;
};

struct TargetState {
    Surface* surface;
    AffineTransform worldToPixel;
    std::vector<PixelBox> clips;
    std::vector<PendingQuad> pending;

    PixelBox currentClip() const { return clips.empty() ? surface->bounds() : clips.back(); }
};

PixelBox worldRectToPixels(const Rect& rect, const AffineTransform& worldToPixel) {
    const Rect box = worldToPixel.apply(rect);
    const auto edge = [](float v) {
        return static_cast<int>(std::clamp(std::floor(v + 0.5f), -1.0e9f, 1.0e9f));
    };
    return {edge(box.getMinX()), edge(box.getMinY()), edge(box.getMaxX()), edge(box.getMaxY())};
}

void fillBox(Surface& surface, const PixelBox& box, const Color4B& straight) {
    const uint8_t value[4] = {mulDiv255(straight.r, straight.a), mulDiv255(straight.g, straight.a),
                              mulDiv255(straight.b, straight.a), straight.a};
    for (int y = box.y0; y < box.y1; ++y) {
        uint8_t* row = surface.row(y);
        for (int x = box.x0; x < box.x1; ++x) std::memcpy(row + x * 4, value, 4);
    }
}

// Target rows blended together: a band of a full-screen target stays well inside a core's cache.
constexpr int kBandRows = 64;

}  // namespace

struct Renderer::Impl {
    std::vector<Command> queue;
    std::vector<TargetState> targets;
    bool reportedMissingTarget = false;
    std::vector<QuadRasterizer> prepared;

    TargetState* current() { return targets.empty() ? nullptr : &targets.back(); }

    // A nested target may be drawn into after the outer one has shown it: the outer quads go first.
    void execute(const PushTargetCommand& c) {
        if (TargetState* outer = current()) drawPending(*outer);
        targets.push_back({c.surface, c.worldToPixel, {}, {}});
    }

    void execute(const PopTargetCommand&) {
        if (targets.empty()) {
            log("Renderer: popTarget without a pushed target");
            return;
        }
        drawPending(targets.back());
        targets.pop_back();
    }

    void execute(const ClearCommand& c) {
        TargetState* target = current();
        if (!target) return reportMissingTarget("clear");
        drawPending(*target);
        if (target->clips.empty()) {
            target->surface->clear(c.color);
        } else {
            fillBox(*target->surface, target->currentClip(), c.color);
        }
    }

    void execute(const PushClipCommand& c) {
        TargetState* target = current();
        if (!target) return reportMissingTarget("clip");
        const PixelBox box = worldRectToPixels(c.worldRect, target->worldToPixel);
        target->clips.push_back(box.intersection(target->currentClip()));
    }

    void execute(const PopClipCommand&) {
        TargetState* target = current();
        if (!target || target->clips.empty()) {
            log("Renderer: popClip without a pushed clip");
            return;
        }
        target->clips.pop_back();
    }

    void execute(const QuadCommand& c) {
        TargetState* target = current();
        if (!target) return reportMissingTarget("quad");
        target->pending.push_back({&c, target->currentClip()});
    }

    // The target's quads in global z order, those of one global z in queue order. They go band
    // by band down the target, every quad in each band, so that the target rows a band holds stay
    // in the cache while the quads are blended into them; each pixel still receives them in order.
    void drawPending(TargetState& target) {
        if (target.pending.empty()) return;
        std::stable_sort(target.pending.begin(), target.pending.end(),
                         [](const PendingQuad& a, const PendingQuad& b) {
                             return a.command->globalZ < b.command->globalZ;
                         });
        Surface& surface = *target.surface;
        for (const PendingQuad& pending : target.pending) {
            const QuadCommand& command = *pending.command;
            // A quad that reads the target itself must see every earlier quad finished.
            if (command.texture && &command.texture->getSurface() == &surface) drawPrepared(surface);
            QuadRasterizer quad;
            if (quad.prepare(surface, pending.clip, command, target.worldToPixel)) prepared.push_back(quad);
        }
        target.pending.clear();
        drawPrepared(surface);
    }

    void drawPrepared(Surface& surface) {
        int y0 = surface.height, y1 = 0;
        for (const QuadRasterizer& quad : prepared) {
            y0 = std::min(y0, quad.firstRow());
            y1 = std::max(y1, quad.endRow());
        }
        for (int band = y0; band < y1; band += kBandRows) {
            for (const QuadRasterizer& quad : prepared) quad.drawRows(surface, band, band + kBandRows);
        }
        prepared.clear();
    }

    void reportMissingTarget(const char* what) {
        if (reportedMissingTarget) return;
        reportedMissingTarget = true;
        log("Renderer: a %s was queued with no target and is dropped", what);
    }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

void Renderer::pushTarget(Surface* surface, const AffineTransform& worldToPixel) {
    if (!surface) {
        log("Renderer: pushTarget without a surface");
        return;
    }
    impl_->queue.emplace_back(PushTargetCommand{surface, worldToPixel});
}

void Renderer::popTarget() {
    impl_->queue.emplace_back(PopTargetCommand{});
}
void Renderer::clearTarget(const Color4B& straight) {
    impl_->queue.emplace_back(ClearCommand{straight});
}
void Renderer::pushClip(const Rect& worldRect) {
    impl_->queue.emplace_back(PushClipCommand{worldRect});
}
void Renderer::popClip() {
    impl_->queue.emplace_back(PopClipCommand{});
}
void Renderer::addQuad(const QuadCommand& command) {
    impl_->queue.emplace_back(command);
    std::get<QuadCommand>(impl_->queue.back()).globalZ = globalZ_;
}

void Renderer::render() {
    // Targets and clips stay pushed across calls: a caller may render halfway through a visit.
    std::vector<Command> queue;
    queue.swap(impl_->queue);
    for (const Command& command : queue) std::visit([this](const auto& c) { impl_->execute(c); }, command);
    if (TargetState* target = impl_->current()) impl_->drawPending(*target);
}

size_t Renderer::pendingCommands() const {
    return impl_->queue.size();
}

}  // namespace eng
