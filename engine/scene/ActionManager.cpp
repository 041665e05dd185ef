#include "engine/scene/ActionManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

namespace eng {

ActionManager::~ActionManager() {
    for (Entry& entry : entries_)
        if (!entry.removed) entry.action->release();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    for (const Entry& entry : entries_) {
        if (!entry.removed && entry.action == action) {
            log("ActionManager: an action cannot run twice at once; ignored");
            return;
        }
    }
    action->retain();
    entries_.push_back({action, target, paused, false, updating_});
    action->startWithTarget(target);
}

void ActionManager::markRemoved(Entry& entry) {
    if (entry.removed) return;
    entry.removed = true;
    // Stopping clears the action's target: a sequence whose callback removed the node sees
    // that and runs none of its later members in the same step.
    entry.action->stop();
    // The action's reference goes when the entry is purged, so that an action whose own step
    // removed it stays valid until that step returns.
    if (!updating_) purgeRemoved();
}

void ActionManager::removeAction(Action* action) {
    for (Entry& entry : entries_)
        if (!entry.removed && entry.action == action) markRemoved(entry);
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    for (Entry& entry : entries_) {
        if (!entry.removed && entry.target == target && entry.action->getTag() == tag) {
            markRemoved(entry);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    for (Entry& entry : entries_)
        if (entry.target == target) markRemoved(entry);
}

void ActionManager::removeAllActions() {
    for (Entry& entry : entries_) markRemoved(entry);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& entry : entries_)
        if (!entry.removed && entry.target == target && entry.action->getTag() == tag) return entry.action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [target](const Entry& e) {
        return !e.removed && e.target == target;
    }));
}

void ActionManager::pauseTarget(const Node* target) {
    for (Entry& entry : entries_)
        if (entry.target == target) entry.paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    for (Entry& entry : entries_)
        if (entry.target == target) entry.paused = false;
}

void ActionManager::update(float dt) {
    updating_ = true;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || entries_[i].paused || entries_[i].fresh) continue;
        Action* action = entries_[i].action;
        action->step(dt);
        // The step may have removed the action, or run callbacks that added entries.
        if (!entries_[i].removed && action->isDone()) {
            action->stop();
            entries_[i].removed = true;
        }
    }
    for (Entry& entry : entries_) entry.fresh = false;
    updating_ = false;
    purgeRemoved();
}

void ActionManager::purgeRemoved() {
    std::vector<Action*> released;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&released](const Entry& e) {
                                      if (e.removed) released.push_back(e.action);
                                      return e.removed;
                                  }),
                   entries_.end());
    // Releasing may destroy a node whose destructor removes more actions.
    for (Action* action : released) action->release();
}

}  // namespace eng
