#pragma once

#include <string>

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace host {

// A scene's dynamic type, demangled and without its namespace ("" for no scene): the name that
// expect-scene steps and the bench table use.
std::string sceneTypeName(const eng::Scene* scene);
// What an expect-scene step compares with: while a transition runs, its incoming scene.
std::string expectedSceneName(const eng::Scene* running);
// A node's dynamic type, demangled and without its namespace.
std::string nodeTypeName(const eng::Node& node);

}  // namespace host
