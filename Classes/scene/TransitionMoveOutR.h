#pragma once

#include "engine/scene/Action.h"
#include "engine/scene/Transition.h"

// The outgoing scene slides out to the right and uncovers the incoming one, which stays put.
class TransitionMoveOutR : public eng::TransitionScene {
public:
    // Null when the transition cannot be set up (no incoming scene).
    static TransitionMoveOutR* create(float duration, eng::Scene* scene);

    void onEnter() override;
    // The slide of the outgoing scene: one window width to the right over the whole duration.
    virtual eng::ActionInterval* action();
    // The eased form of a transition move: ease-out with rate 2.
    virtual eng::ActionInterval* easeActionWithAction(eng::ActionInterval* action);
    virtual void initScenes();

protected:
    TransitionMoveOutR() = default;
    friend struct eng::Creation;
    // The incoming scene below, the outgoing one over it.
    void drawScenes(eng::Renderer& renderer, const eng::AffineTransform& parentToWorld) override;
};
