#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/RenderTexture.h"
#include "kit/paint/Scribble.h"

// A node showing a canvas that a Scribble paints into. Its content is the canvas, anchored at its
// middle like a sprite, so it can stand wherever a picture stands. Points given to paint are in
// world coordinates.
//
// The canvas's sprite is not a child of the node; the node passes its running state, cleanup,
// displayed opacity and colour on to it, so that actions on the sprite (fading a painting) run
// and stop with the node, and the node's own fades reach the painting.
class ScribbleNode : public eng::Node {
public:
    // Null (logged) when the size is not at least one pixel either way. Fractions round up.
    static ScribbleNode* create(const eng::Size& size);

    void useTarget(const std::string& path) { scribble_.setTarget(path); }
    void useBrush(const std::string& path, Scribble::BrushType type, float scale = 1.0f) {
        scribble_.setBrush(path, type, scale);
    }
    void setBrushSolid(bool solid, float value) { scribble_.setBrushSolid(solid, value); }
    void setBrushAlphaTestValue(float value) { scribble_.setBrushAlphaTestValue(value); }
    Scribble* getScribble() { return &scribble_; }

    void paint(const eng::Vec2& worldPoint);
    void paint(const eng::Vec2& worldFrom, const eng::Vec2& worldTo);

    eng::RenderTexture* getCanvas() const { return canvas_; }
    // Makes the canvas transparent again.
    void resetCanvas();
    // Fades the painting out while darkening it over `seconds`, then empties the canvas and shows
    // it again at full opacity in its own colours (white tint), ready for new strokes. A node off
    // the stage (a bone's display) runs for the length of the fade; a later call starts over.
    void fadeAndClear(float seconds);

    // World point -> canvas pixel coordinates (bottom-left origin).
    virtual eng::Vec2 worldToCanvas(const eng::Vec2& worldPoint) const;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(const eng::Color3B& parentColor) override;

protected:
    ScribbleNode() = default;
    friend struct eng::Creation;
    bool initWithSize(const eng::Size& size);

private:
    void finishClear();

    Scribble scribble_;
    eng::RenderTexture* canvas_ = nullptr;
    bool runsForClear_ = false;
};
