#pragma once

#include <cstddef>
#include <vector>

namespace eng {

class Action;
class Node;

// Steps the running actions of every target once per tick. An action added during a tick
// takes its first step on the next one; a paused target's actions do not advance. Removing
// an action stops it at once, even from within its own step.
class ActionManager {
public:
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(float dt);

private:
    struct Entry {
        Action* action = nullptr;
        Node* target = nullptr;
        bool paused = false;
        bool removed = false;
        bool fresh = true;
    };

    void markRemoved(Entry& entry);
    void purgeRemoved();

    std::vector<Entry> entries_;
    bool updating_ = false;
};

}  // namespace eng
