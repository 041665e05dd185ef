#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/event/Event.h"
#include "engine/event/EventListener.h"
#include "engine/event/EventTarget.h"

namespace eng {

class Touch;

// Delivers touches, custom events and keys. Scene-graph listeners come in front-to-back
// drawing order (the node drawn last first); fixed listeners by their number, negative ones
// before the scene graph and positive ones after.
class EventDispatcher {
public:
    ~EventDispatcher();

    void addEventListenerWithSceneGraphPriority(EventListener* listener, EventTarget* target);
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);
    // The same, tied to `owner`'s life: removed with the owner's listeners, when it is cleaned up
    // or destroyed, so an event sent later never reaches a callback that captured it. Delivery
    // does not wait for the owner to be on the stage.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback,
                                                EventTarget* owner);
    void removeEventListener(EventListener* listener);
    // The target's scene-graph listeners and the custom listeners it owns.
    void removeEventListenersForTarget(const EventTarget* target);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(const EventTarget* target);
    void resumeEventListenersForTarget(const EventTarget* target);

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);
    void dispatchKey(KeyCode code, bool pressed);

    // One touch at a time: a began while another touch is held is ignored.
    void dispatchTouch(EventTouch::EventCode code, Touch* touch);
    bool isTouchHeld() const { return !claimers_.empty() || touchHeld_; }

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // While set, touches are dropped (scene transitions).
    void setTouchBlocked(bool blocked) { touchBlocked_ = blocked; }
    bool isTouchBlocked() const { return touchBlocked_; }

    // The targets of the drawn tree, back to front: scene-graph listeners rank by it, and one
    // whose target is not in it cannot be reached.
    using DrawingOrder = std::function<std::vector<const EventTarget*>()>;
    void setDrawingOrder(const DrawingOrder& order) { drawingOrder_ = order; }

    size_t listenerCount() const;

private:
    void registerListener(EventListener* listener);
    void unregister(EventListener* listener);
    std::vector<EventListener*> orderedListeners(EventListener::Kind kind,
                                                 const std::string* eventName) const;
    static bool canReceive(const EventListener* listener);
    void purgeUnregistered();
    void dispatchTouchBegan(Touch* touch, EventTouch& event);
    void dispatchTouchToClaimers(EventTouch::EventCode code, Touch* touch, EventTouch& event);
    void releaseClaimers();

    std::vector<EventListener*> listeners_;
    std::vector<EventListenerTouchOneByOne*> claimers_;
    DrawingOrder drawingOrder_;
    int dispatchDepth_ = 0;
    unsigned nextOrder_ = 0;
    bool enabled_ = true;
    bool touchBlocked_ = false;
    bool touchHeld_ = false;
};

}  // namespace eng
