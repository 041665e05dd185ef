#pragma once

namespace eng {

// What a scene-graph listener is bound to (a node of the scene). The dispatcher needs no more
// of it than whether it is running; its place in drawing order comes from the drawn tree, which
// the dispatcher is given (EventDispatcher::setDrawingOrder).
class EventTarget {
public:
    virtual bool isRunning() const = 0;

protected:
    EventTarget() = default;
    EventTarget(const EventTarget&) = default;
    EventTarget& operator=(const EventTarget&) = default;
    ~EventTarget() = default;
};

}  // namespace eng
