/*
 * Keeps one list of retained listeners and delivers events to them in priority order. A dispatch
 * takes a sorted, retained snapshot of the matching listeners, then checks before each call that
 * the listener may still receive. Handlers may add or remove listeners meanwhile: removal only
 * clears registered_ while dispatchDepth_ is above zero, and the outermost dispatch purges the
 * list at its end. Touches carry state between calls: a BEGAN collects claimers, and later moves
 * and the end go to those claimers alone until the touch is over.
 */
#include "engine/event/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/event/Touch.h"

namespace eng {
namespace {

// Sort key for the three bands of delivery: 0 for negative fixed priorities, 1 for scene-graph
// listeners, 2 for the other fixed ones.
int priorityGroup(const EventListener* listener) {
    if (listener->getSceneGraphTarget()) return 1;
    return listener->getFixedPriority() < 0 ? 0 : 2;
}

}  // namespace

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

void EventDispatcher::registerListener(EventListener* listener) {
    if (listener->registered_) {
        log("EventDispatcher: a listener can be added once only; ignored");
        return;
    }
    // The list owns this reference; purgeUnregistered() gives it back.
    listener->retain();
    listener->registered_ = true;
    listener->order_ = ++nextOrder_;
    listeners_.push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, EventTarget* target) {
    if (!listener || !target) return;
    // Checked before the fields are written, so a second add leaves the live registration as it
    // was.
    if (listener->registered_) {
        log("EventDispatcher: a listener can be added once only; ignored");
        return;
    }
    listener->target_ = target;
    listener->fixedPriority_ = 0;
    // A target that is not running yet starts its listener paused; resumeEventListenersForTarget()
    // lifts that.
    listener->paused_ = !target->isRunning();
    registerListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (!listener) return;
    if (fixedPriority == 0) {
        log("EventDispatcher: fixed priority 0 is kept for the scene graph; using 1");
        fixedPriority = 1;
    }
    listener->target_ = nullptr;
    listener->fixedPriority_ = fixedPriority;
    registerListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> callback,
                                                             EventTarget* owner) {
    EventListenerCustom* listener = addCustomEventListener(eventName, std::move(callback));
    // Only marks the listener for removeEventListenersForTarget(). target_ stays null, so
    // canReceive() does not ask whether the owner is running.
    listener->owner_ = owner;
    return listener;
}

void EventDispatcher::unregister(EventListener* listener) {
    if (!listener->registered_) return;
    listener->registered_ = false;
    // During a dispatch the entry stays in the list with its flag cleared, and the outermost
    // dispatch purges it.
    if (dispatchDepth_ == 0) purgeUnregistered();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener) unregister(listener);
}

void EventDispatcher::removeEventListenersForTarget(const EventTarget* target) {
    // The loop only clears flags, because purging inside it would erase from the vector being
    // walked.
    for (EventListener* listener : listeners_)
        if (listener->target_ == target || listener->owner_ == target) listener->registered_ = false;
    if (dispatchDepth_ == 0) purgeUnregistered();
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    for (EventListener* listener : listeners_) {
        if (listener->kind_ == EventListener::Kind::CUSTOM &&
            static_cast<EventListenerCustom*>(listener)->getEventName() == eventName)
            listener->registered_ = false;
    }
    if (dispatchDepth_ == 0) purgeUnregistered();
}

void EventDispatcher::removeAllEventListeners() {
    for (EventListener* listener : listeners_) listener->registered_ = false;
    // Called from a handler, this clears the flags and no more: the claimers stay held until the
    // touch ends, but are skipped as unregistered.
    if (dispatchDepth_ == 0) {
        purgeUnregistered();
        releaseClaimers();
        // With every listener gone the held touch has nobody left: the next touch starts afresh.
        touchHeld_ = false;
    }
}

void EventDispatcher::pauseEventListenersForTarget(const EventTarget* target) {
    // Matches target_ alone, so custom listeners that the target merely owns keep receiving.
    for (EventListener* listener : listeners_)
        if (listener->target_ == target) listener->paused_ = true;
}

void EventDispatcher::resumeEventListenersForTarget(const EventTarget* target) {
    for (EventListener* listener : listeners_)
        if (listener->target_ == target) listener->paused_ = false;
}

// Leaves out entries that were removed during a dispatch and still wait for the purge.
size_t EventDispatcher::listenerCount() const {
    return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(),
                                             [](const EventListener* l) { return l->registered_; }));
}

void EventDispatcher::purgeUnregistered() {
    // Releasing can delete a listener along with whatever its callbacks captured, so the list is
    // brought into its final state first and the references are dropped afterwards.
    std::vector<EventListener*> gone;
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [&gone](EventListener* l) {
                                        if (!l->registered_) gone.push_back(l);
                                        return !l->registered_;
                                    }),
                     listeners_.end());
    for (EventListener* listener : gone) {
        // Someone else may still retain the listener, so it must not keep pointers to targets that
        // can be destroyed before it.
        listener->target_ = nullptr;
        listener->owner_ = nullptr;
        listener->release();
    }
}

// Asked right before a handler is called, not when the snapshot is taken, because an earlier
// handler may have removed, disabled or paused this listener. A listener without a target needs no
// running node.
bool EventDispatcher::canReceive(const EventListener* listener) {
    if (!listener->registered_ || !listener->enabled_ || listener->paused_) return false;
    return !listener->target_ || listener->target_->isRunning();
}

// Returns a snapshot in delivery order with one reference added to each listener; the caller must
// release them all after its loop. Listeners added during the dispatch are not in it.
std::vector<EventListener*> EventDispatcher::orderedListeners(EventListener::Kind kind,
                                                              const std::string* eventName) const {
    std::vector<EventListener*> matches;
    bool anySceneGraph = false;
    for (EventListener* listener : listeners_) {
        if (!listener->registered_ || listener->kind_ != kind) continue;
        if (eventName && static_cast<EventListenerCustom*>(listener)->getEventName() != *eventName) continue;
        matches.push_back(listener);
        anySceneGraph = anySceneGraph || listener->target_;
    }
    std::unordered_map<const EventTarget*, int> rank;
    // The drawing order is fetched only when a scene-graph listener matched. If no drawing order
    // is set, the ranks stay empty and such listeners are all dropped below.
    if (anySceneGraph && drawingOrder_) {
        const std::vector<const EventTarget*> order = drawingOrder_();
        for (size_t i = 0; i < order.size(); ++i) rank[order[i]] = static_cast<int>(i);
    }
    // Scene-graph listeners whose target is not in the drawn tree cannot be reached.
    matches.erase(
        std::remove_if(matches.begin(), matches.end(),
                       [&rank](const EventListener* l) { return l->target_ && !rank.count(l->target_); }),
        matches.end());
    // For example, fixed priorities -5 and 2 with targets at ranks 3 and 7 give -5, rank 7, rank
    // 3, 2. On a tie the newest listener goes first in the scene graph, but the oldest goes first
    // among fixed ones.
    std::stable_sort(matches.begin(), matches.end(), [&rank](const EventListener* a, const EventListener* b) {
        const int ga = priorityGroup(a), gb = priorityGroup(b);
        if (ga != gb) return ga < gb;
        if (ga == 1) {
            const int ra = rank.at(a->target_), rb = rank.at(b->target_);
            if (ra != rb) return ra > rb;
            return a->order_ > b->order_;
        }
        if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
        return a->order_ < b->order_;
    });
    for (EventListener* listener : matches) listener->retain();
    return matches;
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!enabled_ || !event) return;
    if (event->getType() == Event::Type::TOUCH) {
        log("EventDispatcher: touches go through dispatchTouch");
        return;
    }
    // Raised before any handler runs, so that removals made by handlers only clear flags.
    ++dispatchDepth_;
    const bool custom = event->getType() == Event::Type::CUSTOM;
    const std::string* name = custom ? &static_cast<EventCustom*>(event)->getEventName() : nullptr;
    std::vector<EventListener*> ordered =
        orderedListeners(custom ? EventListener::Kind::CUSTOM : EventListener::Kind::KEYBOARD, name);
    for (EventListener* listener : ordered) {
        if (event->isStopped()) break;
        if (!canReceive(listener)) continue;
        event->setCurrentTarget(listener->target_);
        if (custom) {
            auto* customListener = static_cast<EventListenerCustom*>(listener);
            if (customListener->onEvent) customListener->onEvent(static_cast<EventCustom*>(event));
        } else {
            auto* keyListener = static_cast<EventListenerKeyboard*>(listener);
            auto* keyEvent = static_cast<EventKeyboard*>(event);
            const auto& handler =
                keyEvent->isPressed() ? keyListener->onKeyPressed : keyListener->onKeyReleased;
            if (handler) handler(keyEvent->getKeyCode(), event);
        }
    }
    for (EventListener* listener : ordered) listener->release();
    // An event sent from a handler runs at depth 2 and drops back to 1 here, so the purge waits
    // until the outer loop is done.
    if (--dispatchDepth_ == 0) purgeUnregistered();
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    // The event lives on the stack, so handlers must not keep a pointer to it after they return.
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchKey(KeyCode code, bool pressed) {
    EventKeyboard event(code, pressed);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchTouch(EventTouch::EventCode code, Touch* touch) {
    if (!enabled_ || !touch) return;
    // With no touch held, a BEGAN dropped here leaves touchHeld_ false, so the rest of that touch
    // is ignored even if the block is lifted midway.
    if (touchBlocked_) {
        // A touch that began before the block ends for its claimers as a cancel.
        if (code == EventTouch::EventCode::BEGAN || code == EventTouch::EventCode::MOVED) return;
        code = EventTouch::EventCode::CANCELLED;
    }
    ++dispatchDepth_;
    EventTouch event(code);
    if (code == EventTouch::EventCode::BEGAN) {
        dispatchTouchBegan(touch, event);
    } else {
        dispatchTouchToClaimers(code, touch, event);
    }
    if (--dispatchDepth_ == 0) purgeUnregistered();
}

// Asks listeners in order who wants the touch. Several can claim it: if A claims without
// swallowing and B claims and swallows, both are claimers and C is never asked.
void EventDispatcher::dispatchTouchBegan(Touch* touch, EventTouch& event) {
    if (touchHeld_) return;
    releaseClaimers();
    // Set even if nobody claims, so another BEGAN is ignored until this touch ends.
    touchHeld_ = true;
    std::vector<EventListener*> ordered = orderedListeners(EventListener::Kind::TOUCH_ONE_BY_ONE, nullptr);
    for (EventListener* base : ordered) {
        if (event.isStopped()) break;
        if (!canReceive(base)) continue;
        auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
        if (!listener->onTouchBegan) continue;
        event.setCurrentTarget(listener->getSceneGraphTarget());
        if (!listener->onTouchBegan(touch, &event)) continue;
        // The claim has its own reference, since the listener may be removed and purged between
        // this call and the end of the touch.
        listener->retain();
        claimers_.push_back(listener);
        if (listener->isSwallowTouches()) break;
    }
    for (EventListener* listener : ordered) listener->release();
}

void EventDispatcher::dispatchTouchToClaimers(EventTouch::EventCode code, Touch* touch, EventTouch& event) {
    if (!touchHeld_) return;
    // A handler may dispatch a touch end itself, which empties claimers_, so the loop walks a copy
    // with references of its own.
    const std::vector<EventListenerTouchOneByOne*> claimers = claimers_;
    for (EventListenerTouchOneByOne* listener : claimers) listener->retain();
    for (EventListenerTouchOneByOne* listener : claimers) {
        if (event.isStopped()) break;
        // A claimer switched off mid-touch has finished with it (it may have ended the touch
        // itself); the rest of the touch goes only to the others.
        if (!listener->isRegistered() || !listener->isEnabled()) continue;
        event.setCurrentTarget(listener->getSceneGraphTarget());
        switch (code) {
            case EventTouch::EventCode::MOVED:
                if (listener->onTouchMoved) listener->onTouchMoved(touch, &event);
                break;
            case EventTouch::EventCode::ENDED:
                if (listener->onTouchEnded) listener->onTouchEnded(touch, &event);
                break;
            case EventTouch::EventCode::CANCELLED:
                if (listener->onTouchCancelled) {
                    listener->onTouchCancelled(touch, &event);
                } else if (listener->onTouchEnded) {
                    listener->onTouchEnded(touch, &event);
                }
                break;
            case EventTouch::EventCode::BEGAN:
                break;
        }
    }
    for (EventListenerTouchOneByOne* listener : claimers) listener->release();
    // Runs even when the event was stopped or every claimer was skipped; otherwise touchHeld_
    // would stay set and block the next BEGAN.
    if (code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED) {
        releaseClaimers();
        touchHeld_ = false;
    }
}

void EventDispatcher::releaseClaimers() {
    std::vector<EventListenerTouchOneByOne*> claimers;
    // Emptied before the releases, so code run by a listener's deletion finds no stale claimers.
    claimers.swap(claimers_);
    for (EventListenerTouchOneByOne* listener : claimers) listener->release();
}

}  // namespace eng
