#include "host/SceneNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/scene/Transition.h"

namespace host {
namespace {

std::string demangle(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

// Drops the qualifiers in front of the class name, but not those inside template arguments.
std::string withoutNamespace(const std::string& name) {
    const size_t templateStart = name.find('<');
    const size_t lastQualifier = name.rfind("::", templateStart);
    return lastQualifier == std::string::npos ? name : name.substr(lastQualifier + 2);
}

}  // namespace

std::string nodeTypeName(const eng::Node& node) {
    return withoutNamespace(demangle(typeid(node).name()));
}

// The game's screens are plain scenes holding one layer of the screen's own type: name them by it.
std::string sceneTypeName(const eng::Scene* scene) {
    if (!scene) return "";
    if (typeid(*scene) == typeid(eng::Scene) && !scene->getChildren().empty()) {
        const eng::Node& screen = *scene->getChildren().front();
        return withoutNamespace(demangle(typeid(screen).name()));
    }
    return withoutNamespace(demangle(typeid(*scene).name()));
}

std::string expectedSceneName(const eng::Scene* running) {
    if (const auto* transition = dynamic_cast<const eng::TransitionScene*>(running))
        return sceneTypeName(transition->getIncomingScene());
    return sceneTypeName(running);
}

}  // namespace host
