/*
 * Places the nodes that logics leave in the scene and fades them out again.
 */
#include "kit/tools/LogicResults.h"

#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/armature/Armature.h"
#include "engine/base/Log.h"
#include "kit/tools/ToolManager.h"

void LogicResults::fadeAway(eng::Node* node) {
    // Stops earlier actions first, so that none of them works against the fade or changes the node
    // during it.
    node->stopAllActions();
    node->runAction(eng::Sequence::create(eng::FadeOut::create(kFadeSeconds), eng::RemoveSelf::create()));
}

bool LogicResults::addAtWorldPoint(eng::Node* node, const eng::Vec2& world, const eng::Armature* model) {
    eng::Node* parent = ToolManager::getInstance()->getParent();
    if (!parent) {
        eng::log("ToolManager: not registered under a layer; a logic's result is not shown");
        return false;
    }
    // A child's position is in its parent's space, so the world point is converted first.
    node->setPosition(parent->convertToNodeSpace(world));
    parent->addChild(node, model ? model->getLocalZOrder() : 0);
    return true;
}
