#pragma once

#include <concepts>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Action.h"

namespace eng {

// Runs its members one after another. Each member starts when the one before it ends, so a
// "To" member measures from where the previous one left the node; members that take no time
// run at their moment, in order, within the same step.
class Sequence : public ActionInterval {
public:
    template <std::convertible_to<FiniteTimeAction*>... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    // Null members are logged and left out.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;
    // The reversed members in reverse order; null when a member has no reverse.
    Sequence* reverse() const override;

private:
    Sequence() = default;
    void finishMember(size_t index);

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<float> starts_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs its members side by side; it lasts as long as its longest member.
class Spawn : public ActionInterval {
public:
    template <std::convertible_to<FiniteTimeAction*>... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    // Null members are logged and left out.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;
    // Shorter members are reversed so that they end with the longest one.
    Spawn* reverse() const override;

private:
    Spawn() = default;

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

// Runs its member `times` times in a row.
class Repeat : public ActionInterval {
public:
    // Null when there is no action.
    static Repeat* create(FiniteTimeAction* action, unsigned int times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;
    FiniteTimeAction* getInnerAction() const { return inner_; }

private:
    Repeat() = default;

    RefPtr<FiniteTimeAction> inner_;
    unsigned int times_ = 1;
    unsigned int completed_ = 0;
    bool innerRunning_ = false;
};

// Runs its member over and over until stopped; a round that ends mid-step carries the rest of
// the step into the next round.
class RepeatForever : public Action {
public:
    // Null when there is no action.
    static RepeatForever* create(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const;
    ActionInterval* getInnerAction() const { return inner_; }

private:
    RepeatForever() = default;

    RefPtr<ActionInterval> inner_;
};

}  // namespace eng
