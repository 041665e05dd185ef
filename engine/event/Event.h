/*
 * Defines what the dispatcher hands to listeners: a base with a type tag, a stop flag and the
 * current target, and subclasses for custom, keyboard and touch events. Each subclass constructor
 * fixes the tag, which tells the dispatcher which static_cast is valid. A handler that calls
 * stopPropagation() keeps the event from the listeners after it.
 */
#pragma once

#include <string>

#include "engine/event/EventTarget.h"

namespace eng {

class Event {
public:
    enum class Type { TOUCH, CUSTOM, KEYBOARD };

    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;

    Type getType() const { return type_; }
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // The target of the listener now receiving the event (scene-graph listeners), else null.
    EventTarget* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(EventTarget* target) { currentTarget_ = target; }

private:
    Type type_;
    bool stopped_ = false;
    EventTarget* currentTarget_ = nullptr;
};

class EventCustom : public Event {
public:
    explicit EventCustom(std::string name) : Event(Type::CUSTOM), name_(std::move(name)) {}
    const std::string& getEventName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

private:
    std::string name_;
    // Borrowed: the event neither copies nor frees what this points to.
    void* userData_ = nullptr;
};

enum class KeyCode {
    KEY_NONE = 0,
    KEY_BACK = 6,
    // Equal to KEY_BACK, so handlers cannot tell the two apart and a switch cannot list both.
    KEY_ESCAPE = 6,
    KEY_BACKSPACE = 7,
    KEY_ENTER = 35,
    KEY_SPACE = 59,
};

class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode code, bool pressed) : Event(Type::KEYBOARD), code_(code), pressed_(pressed) {}
    KeyCode getKeyCode() const { return code_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode code_;
    bool pressed_;
};

class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };
    explicit EventTouch(EventCode code) : Event(Type::TOUCH), code_(code) {}
    EventCode getEventCode() const { return code_; }

private:
    EventCode code_;
};

}  // namespace eng
