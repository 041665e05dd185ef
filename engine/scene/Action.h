#pragma once

#include "engine/base/Ref.h"

namespace eng {

class Node;

// An action changes its target over time. The manager starts it when it is run and steps it
// once per tick from the next tick on, until it is done.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const { return true; }
    // dt: seconds since the last step.
    virtual void step(float dt);
    // t: progress from 0 to 1.
    virtual void update(float t);
    // A fresh copy that can run on its own (repeats and sequences restart their members).
    virtual Action* clone() const = 0;

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    // Hands a freshly made action to the autorelease pool, as every factory does.
    template <typename T>
    static T* autoreleased(T* action) {
        action->autorelease();
        return action;
    }

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
};

// An action with a duration in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    FiniteTimeAction* clone() const override = 0;
    // The reverse where the action has one; null otherwise.
    virtual FiniteTimeAction* reverse() const { return nullptr; }

protected:
    float duration_ = 0;
};

// Takes no time: update(1) on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    ActionInstant* clone() const override = 0;

private:
    bool done_ = false;
};

// Runs over its duration. The first step after starting applies progress 0; each later step
// adds its dt.
class ActionInterval : public FiniteTimeAction {
public:
    // Fixed steps of 1/60 s add up in float to a hair under whole durations (sixty of them to
    // 0.9999997): within this margin the time counts as arrived, so that an action ends on the
    // frame its duration says and not one later.
    static constexpr float kTimeMargin = 1e-4f;

    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return elapsed_; }
    ActionInterval* clone() const override = 0;

protected:
    float elapsed_ = 0;
    bool firstTick_ = true;
};

}  // namespace eng
