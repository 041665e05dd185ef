/*
 * Passes the stages of a touch on a plain node to a callback, and turns a bone's display into a
 * node that can take such touches. The closures on the listener keep their own copy of the
 * callback but only a raw pointer to the node. The began closure decides by its return value
 * whether the touch is claimed; the others do no hit test of their own.
 */
#include "Classes/util/NodeTouch.h"

#include <optional>

#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"

namespace {

using TouchType = eng::ui::Widget::TouchEventType;

void notify(const NodeTouchCallback& callback, eng::Node* node, TouchType type) {
    if (callback) callback(node, type);
}

// A node's position and bounding box are given in its parent's space, so the touch is converted to
// that space; a node without a parent uses the stage location as it is.
eng::Vec2 locationInParent(const eng::Node* node, const eng::Touch* touch) {
    const eng::Node* parent = node->getParent();
    return parent ? parent->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
}

}  // namespace

void listenToNodeTouches(eng::Node* node, eng::EventDispatcher* dispatcher, bool movable,
                         const eng::Rect* limit, const NodeTouchCallback& callback) {
    if (!node || !dispatcher) {
        eng::log("UtilSet: a node touch needs a node and a dispatcher");
        return;
    }
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [node, callback](eng::Touch* touch, eng::Event*) {
        if (!node->isVisibleWithAncestors()) return false;
        if (!node->getBoundingBox().containsPoint(locationInParent(node, touch))) return false;
        notify(callback, node, TouchType::BEGAN);
        return true;
    };
    if (movable) {
        // Copied, because the caller's rect may be gone when a drag arrives later.
        const std::optional<eng::Rect> bounds = limit ? std::optional<eng::Rect>(*limit) : std::nullopt;
        listener->onTouchMoved = [node, callback, bounds](eng::Touch* touch, eng::Event*) {
            // A step that would leave the bounds is dropped whole, not cut at the edge: with x
            // limited to 0..100, a node at 95 stays there on a delta of 10, and the callback still
            // hears MOVED.
            const eng::Vec2 next = node->getPosition() + touch->getDelta();
            if (!bounds || bounds->containsPoint(next)) node->setPosition(next);
            notify(callback, node, TouchType::MOVED);
        };
    }
    listener->onTouchEnded = [node, callback](eng::Touch*, eng::Event*) {
        notify(callback, node, TouchType::ENDED);
    };
    listener->onTouchCancelled = [node, callback](eng::Touch*, eng::Event*) {
        notify(callback, node, TouchType::CANCELED);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
}

eng::Node* boneTouchTarget(eng::Armature* armature, const std::string& boneName, float share) {
    eng::Bone* bone = armature->getBone(boneName);
    eng::Node* display = bone ? bone->getDisplayRenderNode() : nullptr;
    if (!display) {
        eng::log("UtilSet: bone \"%s\" shows no display to touch", boneName.c_str());
        return nullptr;
    }
    display->setPosition(display->convertToWorldSpace(eng::Vec2::ZERO));
    const eng::Size size = display->getContentSize();
    const eng::BoneData* data = bone->getBoneData();
    // A display 100 wide with a bone scaleX of 2 and a share of 0.7 becomes 140 wide.
    display->setContentSize({share * size.width * data->scaleX, share * size.height * data->scaleY});
    // Displays do not enter the stage with their armature, and the dispatcher skips listeners of
    // nodes that are not running.
    if (!display->isRunning()) display->onEnter();
    return display;
}
