#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

namespace gametest {

// The first widget of that name in the subtree, depth first in child order; null when none.
template <typename T = eng::ui::Widget>
T* findWidget(eng::Node* node, const std::string& name) {
    if (!node) return nullptr;
    if (auto* widget = dynamic_cast<T*>(node); widget && widget->getName() == name) return widget;
    for (eng::Node* child : node->getChildren())
        if (T* found = findWidget<T>(child, name)) return found;
    return nullptr;
}

// The first node of that kind among the direct children; null when none.
template <typename T>
T* findChild(eng::Node* node) {
    if (!node) return nullptr;
    for (eng::Node* child : node->getChildren())
        if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
}

// Whether the node and every ancestor are visible.
inline bool isShown(const eng::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

}  // namespace gametest
