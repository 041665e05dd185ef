#pragma once

#include <string>

namespace eng {
class Scene;
}

namespace host {

// What expectations look at on the stage: the running scene, and while a transition runs both
// the scene it leaves and the scene it enters.
int countNodesOfType(const eng::Scene* running, const std::string& typeName);
// True when a node of this name is on the stage and it and every parent up to its scene are visible.
bool isNodeShownOnStage(const eng::Scene* running, const std::string& name);

}  // namespace host
