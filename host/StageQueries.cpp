/*
 * Answers questions about the nodes on stage by walking the scene trees depth first. visit() takes
 * its starting points from scenesOnStage() and hands each node it reaches to the caller's action.
 */
#include "host/StageQueries.h"

#include <functional>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "host/SceneNames.h"

namespace host {
namespace {

// The transition node itself is not listed, only its scenes. A null running scene gives an empty
// list, so the queries answer 0 and false.
std::vector<const eng::Node*> scenesOnStage(const eng::Scene* running) {
    if (const auto* transition = dynamic_cast<const eng::TransitionScene*>(running)) {
        std::vector<const eng::Node*> scenes;
        for (const eng::Scene* scene : {transition->getOutgoingScene(), transition->getIncomingScene()})
            if (scene) scenes.push_back(scene);
        return scenes;
    }
    if (running) return {running};
    return {};
}

// Visits every node under the stage's scenes; `visibleOnly` skips hidden branches.
void visit(const eng::Scene* running, bool visibleOnly, const std::function<void(const eng::Node&)>& action) {
    // Held in a std::function so that the lambda can call itself through the captured reference.
    std::function<void(const eng::Node&)> walk = [&](const eng::Node& node) {
        // Returning here skips the children too, however visible they are themselves.
        if (visibleOnly && !node.isVisible()) return;
        action(node);
        for (const eng::Node* child : node.getChildren()) walk(*child);
    };
    for (const eng::Node* scene : scenesOnStage(running)) walk(*scene);
}

}  // namespace

int countNodesOfType(const eng::Scene* running, const std::string& typeName) {
    int count = 0;
    // Hidden nodes are counted as well.
    visit(running, false, [&](const eng::Node& node) {
        if (nodeTypeName(node) == typeName) ++count;
    });
    return count;
}

bool isNodeShownOnStage(const eng::Scene* running, const std::string& name) {
    bool shown = false;
    visit(running, true, [&](const eng::Node& node) {
        if (node.getName() == name) shown = true;
    });
    return shown;
}

}  // namespace host
