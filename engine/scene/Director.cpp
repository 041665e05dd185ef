/*
 * Keeps the stack of scenes and drives one frame at a time through mainLoop(). Requests to
 * replace, push or pop a scene only join a queue; applyPendingChanges() works through it before
 * the scheduler runs, so scenes do not change under the code that asked. The queue and the stack
 * each hold a reference of their own to a scene, and much of the order below exists to keep a
 * scene alive until its hooks have returned. A transition sits on the stack like a scene until
 * finishTransition() puts the incoming scene in its slot.
 */
#include "engine/scene/Director.h"

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/image/Image.h"
#include "engine/render/View.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"

namespace eng {
namespace {

// Lists a subtree in the order Node::visit() draws it: children with negative z, the node itself,
// then the rest. A node with children at z 2, -1 and 0 gives -1, the node, 0, 2. Sorting first is
// what lets a single index split the children into the two groups. Unlike visit(), it does not
// leave out invisible nodes.
void appendInDrawingOrder(Node* node, std::vector<const EventTarget*>& order) {
    node->sortAllChildren();
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        appendInDrawingOrder(children[i], order);
    order.push_back(node);
    for (; i < children.size(); ++i) appendInDrawingOrder(children[i], order);
}

}  // namespace

Director& Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach it.
    static Director* director = new Director();
    return *director;
}

Director::Director() {
    scheduler_.addSystemUpdate([this](float dt) { actionManager_.update(dt); });
    scheduler_.addSystemUpdate([](float) { TextureCache::getInstance().deliverPendingLoads(); });
    // The list is built anew on each call, so it follows the tree as it stands then; with no scene
    // on the stack it is empty.
    eventDispatcher_.setDrawingOrder([this] {
        std::vector<const EventTarget*> order;
        if (Scene* scene = getRunningScene()) appendInDrawingOrder(scene, order);
        return order;
    });
}

// Takes ownership: the view held before is destroyed here, so pointers from getView() do not
// outlive this call.
void Director::setView(View* view) {
    view_.reset(view);
}

// Without a view, layout code still gets a usable size, 640 x 960.
Size Director::getVisibleSize() const {
    return view_ ? view_->getVisibleSize() : Size{640, 960};
}

bool Director::isInTransition() const {
    return dynamic_cast<TransitionScene*>(getRunningScene()) != nullptr;
}

void Director::runWithScene(Scene* scene) {
    if (!stack_.empty() || !pending_.empty())
        log("Director::runWithScene: a scene already runs; replacing it");
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director::replaceScene: null scene ignored");
        return;
    }
    // This reference belongs to the queue and is given up in applyPendingChanges(), or in reset()
    // if the change is never applied.
    scene->retain();
    // Of two replacements asked for in one frame the later one wins; the earlier never enters.
    if (!pending_.empty() && pending_.back().op == SceneOp::REPLACE) {
        // Just the newest entry can be overwritten: after replace A, push B, replace C, all three
        // stay, because they apply in order. The new scene was retained above, so asking twice for
        // the same one does not destroy it here.
        pending_.back().scene->release();
        pending_.back().scene = scene;
        return;
    }
    pending_.push_back({SceneOp::REPLACE, scene});
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        log("Director::pushScene: null scene ignored");
        return;
    }
    scene->retain();
    pending_.push_back({SceneOp::PUSH, scene});
}

void Director::popScene() {
    pending_.push_back({SceneOp::POP, nullptr});
}

void Director::mainLoop(float dt) {
    // Tested before animating_, so that a director whose animation is stopped can still end.
    if (endRequested_) {
        purge();
        return;
    }
    if (!animating_) return;
    applyPendingChanges();
    scheduler_.update(dt);
    if (renderEnabled_) drawScene();
    AutoreleasePool::getInstance().clear();
    ++totalFrames_;
}

void Director::drawScene() {
    if (!view_) return;
    Surface& framebuffer = view_->framebuffer();
    renderer_.pushTarget(&framebuffer, view_->worldToFrame());
    renderer_.clearTarget(Color4B::BLACK);
    // Scenes are visited in world coordinates, hence the identity; the step from world to frame
    // was given to pushTarget().
    if (Scene* scene = getRunningScene()) scene->visit(renderer_, AffineTransform::identity());
    if (notificationNode_) notificationNode_->visit(renderer_, AffineTransform::identity());
    renderer_.popTarget();
    renderer_.render();
}

bool Director::saveScreenshot(const std::string& path) const {
    if (!view_) {
        log("Director: no view to take a screenshot of for \"%s\"", path.c_str());
        return false;
    }
    const Surface& frame = view_->framebuffer();
    Image image;
    if (!image.initWithRawData(frame.pixels.data(), frame.pixels.size(), frame.width, frame.height, true))
        return false;
    return image.saveToFile(path, true);
}

void Director::setNotificationNode(Node* node) {
    // Retained before the old node is released, so that passing the current node again does not
    // destroy it; it then exits and enters once more. The node has no parent to pass the hooks on,
    // so they are called from here.
    if (node) node->retain();
    if (notificationNode_) {
        notificationNode_->onExit();
        notificationNode_->release();
    }
    notificationNode_ = node;
    if (notificationNode_) {
        notificationNode_->onEnter();
        notificationNode_->onEnterTransitionDidFinish();
    }
}

void Director::applyPendingChanges() {
    std::vector<PendingChange> changes;
    // Hooks run below may ask for further scene changes. Those land in the emptied pending_ and
    // wait for the next frame, and the vector being walked does not grow.
    changes.swap(pending_);
    for (const PendingChange& change : changes) {
        switch (change.op) {
            case SceneOp::REPLACE:
                applyReplace(change.scene);
                break;
            case SceneOp::PUSH:
                applyPush(change.scene);
                break;
            case SceneOp::POP:
                applyPop();
                break;
        }
        // The stack (or the transition) holds its own reference now.
        if (change.scene) change.scene->release();
    }
    updateTouchBlock();
}

void Director::enterScene(Scene* scene) {
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

// A scene that will come back, such as one covered by a push, leaves with cleanup false: its
// timers, actions and listeners are paused by onExit() but kept.
void Director::leaveScene(Scene* scene, bool cleanup) {
    scene->onExitTransitionDidStart();
    scene->onExit();
    if (cleanup) scene->cleanup();
}

// Called before each change is applied, so that the change deals with the incoming scene and not
// with a transition halfway through.
void Director::finishRunningTransition() {
    if (auto* transition = dynamic_cast<TransitionScene*>(getRunningScene())) transition->finish();
}

void Director::applyReplace(Scene* scene) {
    finishRunningTransition();
    auto* transition = dynamic_cast<TransitionScene*>(scene);
    Scene* outgoing = getRunningScene();
    // This is the stack's reference; the queue's own is released by the caller.
    scene->retain();
    if (transition) {
        // The transition takes the outgoing scene over and lets it go when it ends.
        transition->setOutgoingScene(outgoing);
        if (outgoing) {
            stack_.back() = scene;
            outgoing->release();
        } else {
            stack_.push_back(scene);
        }
        // Just the first half of entering: finishTransition() sends onEnterTransitionDidFinish()
        // to the incoming scene once it has taken this slot.
        scene->onEnter();
        return;
    }
    if (outgoing) {
        // The old scene leaves while it is still the running one. The stack is then updated before
        // enterScene(), so that the new scene's hooks already find it through getRunningScene().
        leaveScene(outgoing, true);
        stack_.back() = scene;
        outgoing->release();
    } else {
        stack_.push_back(scene);
    }
    enterScene(scene);
}

void Director::applyPush(Scene* scene) {
    finishRunningTransition();
    if (dynamic_cast<TransitionScene*>(scene)) {
        log("Director::pushScene: transitions are not pushed; the scene is pushed without one");
        // The queue still holds the transition at this point, which keeps it alive until its
        // incoming scene has been retained for the stack.
        scene = static_cast<TransitionScene*>(scene)->getIncomingScene();
        if (!scene) return;
    }
    if (Scene* covered = getRunningScene()) leaveScene(covered, false);
    scene->retain();
    stack_.push_back(scene);
    enterScene(scene);
}

void Director::applyPop() {
    finishRunningTransition();
    // A pop needs a scene to return to, so popping never empties the stack.
    if (stack_.size() < 2) {
        log("Director::popScene: no scene below the running one; ignored");
        return;
    }
    Scene* top = stack_.back();
    leaveScene(top, true);
    stack_.pop_back();
    top->release();
    // The scene below left without cleanup when it was covered, so entering it resumes what it had
    // running.
    enterScene(stack_.back());
}

void Director::finishTransition(TransitionScene* transition, Scene* incoming) {
    // Ignores a transition that is no longer on top, for example one that reports its end a second
    // time.
    if (stack_.empty() || stack_.back() != transition) return;
    // This reference becomes the stack's when the incoming scene takes the transition's place.
    if (incoming) incoming->retain();
    transition->onExit();
    transition->cleanup();
    if (incoming) {
        stack_.back() = incoming;
    } else {
        stack_.pop_back();
    }
    transition->release();
    // Runs after the slot has changed hands and before the last hook, so that the incoming scene
    // finds touches unblocked and isInTransition() false.
    updateTouchBlock();
    if (incoming) incoming->onEnterTransitionDidFinish();
}

void Director::updateTouchBlock() {
    eventDispatcher_.setTouchBlocked(isInTransition());
}

void Director::purge() {
    // reset() clears ended_, so the flag has to be set after it.
    reset();
    ended_ = true;
}

void Director::reset() {
    // POP entries carry no scene; the others still own the reference taken when they were queued.
    for (PendingChange& change : pending_)
        if (change.scene) change.scene->release();
    pending_.clear();
    finishRunningTransition();
    while (!stack_.empty()) {
        Scene* scene = stack_.back();
        stack_.pop_back();
        if (scene->isRunning()) leaveScene(scene, true);
        scene->release();
    }
    setNotificationNode(nullptr);
    AutoreleasePool::getInstance().clear();
    actionManager_.removeAllActions();
    scheduler_.unscheduleAll();
    eventDispatcher_.removeAllEventListeners();
    eventDispatcher_.setTouchBlocked(false);
    TextureCache::getInstance().unbindAllImageAsync();
    endRequested_ = false;
    ended_ = false;
    animating_ = true;
    totalFrames_ = 0;
}

}  // namespace eng
