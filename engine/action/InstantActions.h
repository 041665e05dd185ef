/*
 * Declares actions that do their whole work in update, without a duration to set. Each is made
 * through a static create, since the constructors are private, and clone and reverse return new
 * actions, leaving the original as it was.
 */
#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "engine/scene/Action.h"

namespace eng {

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
    Show* clone() const override;
    ActionInstant* reverse() const override;

private:
    Show() = default;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
    Hide* clone() const override;
    ActionInstant* reverse() const override;

private:
    Hide() = default;
};

// Its own reverse, as a second toggle undoes the first.
class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    void update(float t) override;
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override;

private:
    ToggleVisibility() = default;
};

// Takes its node out of its parent, with cleanup unless asked otherwise.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;
    RemoveSelf* clone() const override;

private:
    RemoveSelf() = default;

    bool cleanup_ = true;
};

// The position is fixed at create; where the node stood before is not remembered.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    void update(float t) override;
    Place* clone() const override;
    Place* reverse() const override;

private:
    Place() = default;

    Vec2 position_;
};

// Holds the callback by value, so whatever it captures by reference or pointer must live as long
// as the action or a clone may run.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> callback);
    void update(float t) override;
    CallFunc* clone() const override;
    CallFunc* reverse() const override;

private:
    CallFunc() = default;

    std::function<void()> callback_;
};

}  // namespace eng
