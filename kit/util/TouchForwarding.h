#pragma once

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/scene/Director.h"

// Hands every stage of a touch to the node's own onTouchBegan, onTouchMoved and onTouchEnded (a
// cancelled touch ends like any other), through a swallowing listener in scene-graph order.
template <typename TouchedNode>
void forwardTouchesTo(TouchedNode* node) {
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [node](eng::Touch* touch, eng::Event* event) {
        return node->onTouchBegan(touch, event);
    };
    listener->onTouchMoved = [node](eng::Touch* touch, eng::Event* event) {
        node->onTouchMoved(touch, event);
    };
    listener->onTouchEnded = [node](eng::Touch* touch, eng::Event* event) {
        node->onTouchEnded(touch, event);
    };
    listener->onTouchCancelled = [node](eng::Touch* touch, eng::Event* event) {
        node->onTouchEnded(touch, event);
    };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, node);
}
