#pragma once

#include <string>
#include <vector>

namespace eng {
class Node;
}

namespace eng::ui {

class Widget;

// Lookups in a widget tree that take a null root.
class Helper {
public:
    // The root itself or the first widget of that name below it, depth first in child order;
    // null when there is none or the root is null.
    static Widget* seekWidgetByName(Widget* root, const std::string& name);
    // The children a layout file gives the node: for a scroll view those of its inner container
    // (a scroll view's own getChildren hides the node's, so a walk through a Node* would meet
    // only the container), for any other node its own. Empty for a null node.
    static const std::vector<Node*>& childrenOf(const Node* node);
};

}  // namespace eng::ui
