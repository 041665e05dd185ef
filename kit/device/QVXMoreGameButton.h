#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Scene.h"

// The publisher's more-games button: a square titled "MORE" at the middle of the left or right
// screen edge that takes taps on itself, logs them and calls its click function.
class QVXMoreGameButton : public eng::LayerColor {
public:
    static constexpr float kSide = 96;
    static constexpr float kEdgeDistance = 16;

    static QVXMoreGameButton* create(bool onLeftEdge);
    bool initOnEdge(bool onLeftEdge);

    // Adds the button to `parent`: over a scene layer's content and UI layer (but under overlays
    // such as dialogs), or under all its children when `behindContent`.
    void showButton(eng::Node* parent, bool behindContent);
    void setClickCallback(std::function<void()> callback) { clickCallback_ = std::move(callback); }

    // Whether the button's own click sound is on; the desktop form only reports it.
    static void enableAudioEffect(bool enabled);
    static bool isAudioEffectEnabled();

    void onEnter() override;
    void onExit() override;

private:
    QVXMoreGameButton() = default;
    friend struct eng::Creation;

    bool isTouchInside(const eng::Vec2& worldPoint) const;
    void click();

    std::function<void()> clickCallback_;
    eng::RefPtr<eng::EventListenerTouchOneByOne> touchListener_;
};
