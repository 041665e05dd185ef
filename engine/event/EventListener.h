#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/event/Event.h"
#include "engine/event/EventTarget.h"

namespace eng {

class Touch;

class EventListener : public Ref {
public:
    enum class Kind { TOUCH_ONE_BY_ONE, CUSTOM, KEYBOARD };

    Kind getKind() const { return kind_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Set by the dispatcher.
    EventTarget* getSceneGraphTarget() const { return target_; }
    // The target whose life the listener is tied to, or null.
    EventTarget* getOwner() const { return owner_; }
    int getFixedPriority() const { return fixedPriority_; }
    bool isRegistered() const { return registered_; }
    bool isPaused() const { return paused_; }

protected:
    explicit EventListener(Kind kind) : kind_(kind) {}

private:
    friend class EventDispatcher;

    Kind kind_;
    bool enabled_ = true;
    bool paused_ = false;
    bool registered_ = false;
    EventTarget* target_ = nullptr;
    EventTarget* owner_ = nullptr;
    int fixedPriority_ = 0;
    unsigned order_ = 0;
};

// Gets a touch from its start: returning true from onTouchBegan claims it, and then the
// moves and the end (or cancel) come to this listener. Without a cancel handler a cancelled
// touch goes to the end handler. A claimer disabled mid-touch hears nothing more of that touch,
// not even its end.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    EventListenerTouchOneByOne() : EventListener(Kind::TOUCH_ONE_BY_ONE) {}
    bool swallow_ = false;
};

class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName,
                                       std::function<void(EventCustom*)> callback);
    const std::string& getEventName() const { return eventName_; }
    std::function<void(EventCustom*)> onEvent;

private:
    explicit EventListenerCustom(std::string name)
        : EventListener(Kind::CUSTOM), eventName_(std::move(name)) {}
    std::string eventName_;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Kind::KEYBOARD) {}
};

}  // namespace eng
