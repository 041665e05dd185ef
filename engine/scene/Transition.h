#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Scene.h"

namespace eng {

// A scene that carries the change from the outgoing scene to the incoming one over a time.
// It calls the incoming scene's enter hook when it starts; when its time is up the outgoing
// scene leaves and the incoming one replaces it and finishes entering.
class TransitionScene : public Scene {
public:
    static TransitionScene* create(float duration, Scene* incoming);
    ~TransitionScene() override;
    bool initWithDuration(float duration, Scene* incoming);

    Scene* getIncomingScene() const { return in_; }
    Scene* getOutgoingScene() const { return out_; }
    float getDuration() const { return duration_; }
    // 0 .. 1 over the duration.
    float getProgress() const;

    void setOutgoingScene(Scene* outgoing);
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    // Ends the transition now.
    void finish();

protected:
    TransitionScene() = default;
    friend struct eng::Creation;
    // What the transition shows at its current progress; by default the incoming scene.
    virtual void drawScenes(Renderer& renderer, const AffineTransform& parentToWorld);

    Scene* in_ = nullptr;
    Scene* out_ = nullptr;
    float duration_ = 0;
    float elapsed_ = 0;
    bool finished_ = false;
};

// Fades to a colour over the first half, above the outgoing scene, and from it over the
// second half, above the incoming one.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* incoming, const Color3B& color = Color3B::BLACK);
    // The colour cover's opacity at the current progress, 0 .. 255.
    uint8_t getCoverOpacity() const;

protected:
    TransitionFade() = default;
    void drawScenes(Renderer& renderer, const AffineTransform& parentToWorld) override;

private:
    Color3B color_;
};

}  // namespace eng
