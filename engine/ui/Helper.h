#pragma once

#include <concepts>
#include <string>
#include <vector>

#include "engine/ui/Widget.h"

namespace eng::ui {

// Lookups in a widget tree that take a null root.
class Helper {
public:
    // The root itself or the first widget of that name below it, depth first in child order;
    // null when there is none or the root is null.
    static Widget* seekWidgetByName(Widget* root, const std::string& name);

    // The same widget as a T, or null when there is none or it is of another kind. A non-empty
    // callback becomes the found widget's touch callback; nothing is bound to a widget of
    // another kind.
    template <std::derived_from<Widget> T = Widget>
    static T* findWidgetByName(Widget* root, const std::string& name,
                               const Widget::TouchCallback& callback = nullptr) {
        T* widget = dynamic_cast<T*>(seekWidgetByName(root, name));
        if (widget && callback) widget->addTouchEventListener(callback);
        return widget;
    }

    // The children a layout file gives the node: for a scroll view those of its inner container
    // (a scroll view's own getChildren hides the node's, so a walk through a Node* would meet
    // only the container), for any other node its own. Empty for a null node.
    static const std::vector<Node*>& childrenOf(const Node* node);
};

}  // namespace eng::ui
