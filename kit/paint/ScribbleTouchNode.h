#pragma once

#include "engine/event/EventListener.h"
#include "kit/paint/ScribbleNode.h"

// A painting node the finger paints on directly: a touch that starts on the visible canvas stamps
// there and is swallowed, and its moves paint the segments between touch points. Touch input is
// on from creation until disable().
class ScribbleTouchNode : public ScribbleNode {
public:
    static ScribbleTouchNode* create(const eng::Size& size);

    void enable() { setTouchInput(true); }
    void disable() { setTouchInput(false); }
    bool isTouchInputEnabled() const { return touchInput_; }

    void onEnter() override;
    void onExit() override;

protected:
    ScribbleTouchNode() = default;
    friend struct eng::Creation;

private:
    void setTouchInput(bool enabled);
    bool isShownAt(const eng::Vec2& worldPoint) const;

    bool touchInput_ = true;
    eng::RefPtr<eng::EventListenerTouchOneByOne> listener_;
};
